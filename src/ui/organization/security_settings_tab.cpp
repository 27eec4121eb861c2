/*
 * Lets the user see the masked password fields of an organization, open the password change and
 * set three login and search switches. The constructor builds both cards, and the owner rows and
 * stored switch values are filled in afterwards through setOwners() and load(). A click on a
 * switch saves at once and ends in finishSave(), which puts the switch back if the save failed.
 * resetToDefaults() has its own ending because it covers all three switches. An empty m_kbzId
 * stands for no open organization and keeps each of these paths from reaching the service.
 */
#include "security_settings_tab.h"

#include "services/base/organization_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/signin/new_password_sheet.h"
#include "ui/tables/section_body_container.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace torvane {

namespace {

// No password is held by the screen, so every password field shows the same mask.
constexpr const char *kMasked = "••••••••";

// Builds a caption above a field that can be selected and copied but not edited. The object name
// goes on the field, not on the box, so a lookup by name finds the QLineEdit itself.
QWidget *readOnlyField(const QString &label, const QString &text, const QString &objectName)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlyphLabel(label, box));
    auto *field = new QLineEdit(text, box);
    field->setObjectName(objectName);
    field->setReadOnly(true);
    layout->addWidget(field);
    return box;
}

// Equal stretch gives both halves the same share of the width, which keeps the columns aligned
// from one row to the next.
QWidget *fieldPair(QWidget *left, QWidget *right)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left, 1);
    layout->addWidget(right, 1);
    return row;
}

} // namespace

// Both texts are moved into the members before the cards are built, as passwordCard() reads the
// name from there. protectionCard() creates the three switches that load() uses without a null
// check, so it has to run here. The stored settings are not read yet; that takes a call to load().
SecuritySettingsTab::SecuritySettingsTab(QString kbzId, QString organizationName, QWidget *parent)
    : QWidget(parent)
    , m_kbzId(std::move(kbzId))
    , m_organizationName(std::move(organizationName))
{
    setObjectName(QStringLiteral("securitySettingsTab"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *intro
        = new GlyphLabel(QStringLiteral("Centralized Password Management\nManage and secure "
                                        "all organization passwords in one central location."),
            content);
    column->addWidget(
        new SectionBodyContainer(QStringLiteral("Organization Password Center"), {}, {intro}));
    column->addWidget(passwordCard());
    column->addWidget(protectionCard());
    column->addStretch(1);
    setScrolledContent(this, content);
}

QWidget *SecuritySettingsTab::passwordCard()
{
    auto *rows = new QWidget;
    auto *layout = new QVBoxLayout(rows);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fieldPair(readOnlyField(QStringLiteral("Organization Name"),
                                    m_organizationName, QStringLiteral("organizationNameField")),
        readOnlyField(QStringLiteral("Organization Password"), QString::fromUtf8(kMasked),
            QStringLiteral("organizationPasswordField"))));
    // A layout of its own for the owners, so setOwners() can clear and refill it without touching
    // the organization's fields above or the button below.
    m_ownerRows = new QVBoxLayout;
    layout->addLayout(m_ownerRows);
    auto *change = new QPushButton(QStringLiteral("Change Password"), rows);
    change->setObjectName(QStringLiteral("changePasswordButton"));
    change->setProperty("look", "solidButton");
    change->setProperty("fill", "warning");
    connect(change, &QPushButton::clicked, this, [this] {
        // Checked at the click, before a sheet is built, so no password can be entered without an
        // organization to change it for.
        if (m_kbzId.isEmpty()) {
            MessageComponent::warning(
                this, QStringLiteral("No organization is open: nothing was changed"));
            return;
        }
        // The sheet gets a small row made from the id and name held here, not the full
        // organization record.
        const Row organization {{"kbz_id", m_kbzId}, {"company_name", m_organizationName}};
        BottomSheet::open(this, new NewPasswordSheet(organization, nullptr));
    });
    layout->addWidget(change, 0, Qt::AlignHCenter);
    // Shows the "No owners found" pair until the real owners are set. It must follow the creation
    // of m_ownerRows, or the guard in setOwners() would return at once.
    setOwners({});
    return new SectionBodyContainer(QStringLiteral("Password Management"), {}, {rows});
}

// Replaces all owner rows, so it can be called again whenever the list changes. Only the name is
// read from each row; the password field shows the fixed mask.
void SecuritySettingsTab::setOwners(const RowList &owners)
{
    if (!m_ownerRows)
        return;
    clearLayout(m_ownerRows);
    if (owners.isEmpty()) {
        m_ownerRows->addWidget(fieldPair(
            readOnlyField(QStringLiteral("Owner Name"), QStringLiteral("No owners found"),
                QStringLiteral("ownerNameField0")),
            readOnlyField(QStringLiteral("Owner Password"), QStringLiteral("No password available"),
                QStringLiteral("ownerPasswordField0"))));
        return;
    }
    for (int i = 0; i < owners.size(); ++i) {
        // Numbers start at 1 in both captions and object names: the first owner gives "Owner Name
        // 1" and the field "ownerNameField1".
        const QString n = QString::number(i + 1);
        m_ownerRows->addWidget(fieldPair(
            readOnlyField(QStringLiteral("Owner Name ") + n,
                owners[i].value("owner_name").toString(), QStringLiteral("ownerNameField") + n),
            readOnlyField(QStringLiteral("Owner Password ") + n, QString::fromUtf8(kMasked),
                QStringLiteral("ownerPasswordField") + n)));
    }
}

// Adds one row to the given layout and returns its checkbox, which the caller keeps and connects.
// The texts take the spare width, so the checkboxes line up at the right.
QCheckBox *SecuritySettingsTab::addSwitch(
    QVBoxLayout *layout, const QString &title, const QString &subtitle, const QString &objectName)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *heading = new GlyphLabel(title, row);
    heading->setProperty("bold", true);
    texts->addWidget(heading);
    auto *under = new GlyphLabel(subtitle, row);
    under->setProperty("look", "muted");
    texts->addWidget(under);
    line->addLayout(texts, 1);
    auto *toggle = new QCheckBox(row);
    toggle->setObjectName(objectName);
    // On is the starting state, the same value load() uses for a setting that is missing. No slot
    // is connected yet, so this saves nothing.
    toggle->setChecked(true);
    line->addWidget(toggle);
    layout->addWidget(row);
    return toggle;
}

QWidget *SecuritySettingsTab::protectionCard()
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    m_orgSwitch = addSwitch(layout, QStringLiteral("Require Organization Password On Login Screen"),
        QStringLiteral("Force users to enter organization password during login"),
        QStringLiteral("organizationPasswordSwitch"));
    m_ownerSwitch = addSwitch(layout, QStringLiteral("Require Owner Password On Login Screen"),
        QStringLiteral("Force users to enter owner password during login"),
        QStringLiteral("ownerPasswordSwitch"));
    m_searchSwitch
        = addSwitch(layout, QStringLiteral("Allow Users To Search Your Profile Globally"),
            QStringLiteral("Make your organization discoverable in global search"),
            QStringLiteral("searchSwitch"));
    // The switches are connected through clicked, which Qt sends for user actions but not for
    // setChecked(). So load(), a rollback and a reset can set them without starting another save;
    // with toggled each of these would write again.
    connect(m_orgSwitch, &QCheckBox::clicked, this, [this] {
        onRequirementChanged(m_orgSwitch, QStringLiteral("Organization password requirement"));
    });
    connect(m_ownerSwitch, &QCheckBox::clicked, this, [this] {
        onRequirementChanged(m_ownerSwitch, QStringLiteral("Owner password requirement"));
    });
    connect(m_searchSwitch, &QCheckBox::clicked, this, &SecuritySettingsTab::onSearchChanged);
    auto *save = new QPushButton(QStringLiteral("Save Settings"), body);
    save->setObjectName(QStringLiteral("saveSettingsButton"));
    connect(save, &QPushButton::clicked, this, [this] {
        // There is nothing left to write here, since a click on a switch has already started its
        // own save.
        MessageComponent::info(this, QStringLiteral("Settings are saved as you change them"));
    });
    auto *reset = new QPushButton(QStringLiteral("Reset to Defaults"), body);
    reset->setObjectName(QStringLiteral("resetSettingsButton"));
    connect(reset, &QPushButton::clicked, this, &SecuritySettingsTab::resetToDefaults);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(reset);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    return new SectionBodyContainer(QStringLiteral("Data Protection"), {}, {body});
}

void SecuritySettingsTab::load()
{
    // Without an organization the switches stay as they are, and settingsLoaded is not sent.
    if (m_kbzId.isEmpty())
        return;
    runAsync(
        this, [] { return OrganizationService::getOrganizationSecuritySettings(); },
        [this](const AsyncResult<Row> &result) {
            const Row settings = result.valueOr({});
            // A missing key counts as on: a row that holds only is_searchable = false gives on, on
            // and off.
            const auto flag
                = [&settings](const char *key) { return settings.value(key, true).toBool(); };
            m_orgSwitch->setChecked(flag("require_org_password"));
            m_ownerSwitch->setChecked(flag("require_owner_password"));
            m_searchSwitch->setChecked(flag("is_searchable"));
            emit settingsLoaded();
        });
}

void SecuritySettingsTab::onRequirementChanged(QCheckBox *changed, const QString &what)
{
    // The service takes both requirements in one call, so the switch that was not clicked is sent
    // too. Turning the owner's off while the organization's is on sends true and false.
    const bool org = m_orgSwitch->isChecked();
    const bool owner = m_ownerSwitch->isChecked();
    const bool hasOrganization = !m_kbzId.isEmpty();
    runAsync(
        this,
        [=] {
            // With no organization the && stops before the service call, and the false is then
            // handled like a failed save.
            return hasOrganization
                && OrganizationService::updateOrganizationSecuritySettings(org, owner);
        },
        [this, changed, what, value = changed->isChecked()](const AsyncResult<bool> &result) {
            finishSave(changed, what, value, result.valueOr(false));
        });
}

// Separate from onRequirementChanged() because the search setting has its own service call, which
// takes this one value.
void SecuritySettingsTab::onSearchChanged()
{
    const bool searchable = m_searchSwitch->isChecked();
    const bool hasOrganization = !m_kbzId.isEmpty();
    runAsync(
        this,
        [=] {
            return hasOrganization && OrganizationService::updateGlobalSearchSetting(searchable);
        },
        [this, searchable](const AsyncResult<bool> &result) {
            finishSave(
                m_searchSwitch, QStringLiteral("Global search"), searchable, result.valueOr(false));
        });
}

// Every switch on, as an account without saved settings has them; saved at once like a switch.
void SecuritySettingsTab::resetToDefaults()
{
    // Taken before the switches are set, as it is the only record of their state if the reset
    // fails.
    const std::array<bool, 3> before {
        m_orgSwitch->isChecked(), m_ownerSwitch->isChecked(), m_searchSwitch->isChecked()};
    for (QCheckBox *box : {m_orgSwitch, m_ownerSwitch, m_searchSwitch})
        box->setChecked(true);
    const bool hasOrganization = !m_kbzId.isEmpty();
    runAsync(
        this,
        [hasOrganization] {
            // The steps run in order and stop at the first false: if the requirements are not
            // saved, the search setting is not tried. If only the last step fails, the
            // requirements are already stored as on.
            return hasOrganization
                && OrganizationService::updateOrganizationSecuritySettings(true, true)
                && OrganizationService::updateGlobalSearchSetting(true);
        },
        [this, before](const AsyncResult<bool> &result) {
            const bool ok = result.valueOr(false);
            if (ok) {
                MessageComponent::success(
                    this, QStringLiteral("Security settings reset to defaults"));
            } else {
                // Part of it may have been saved: the switches then show what the store holds.
                m_orgSwitch->setChecked(before[0]);
                m_ownerSwitch->setChecked(before[1]);
                m_searchSwitch->setChecked(before[2]);
                MessageComponent::error(this, QStringLiteral("Failed to reset security settings"));
                load();
            }
            emit saveFinished(ok);
        });
}

// Common ending for a single switch. A false result covers a refused save, a failed task and a
// missing organization alike.
void SecuritySettingsTab::finishSave(QCheckBox *changed, const QString &what, bool value, bool ok)
{
    if (!ok) {
        // Goes back to the opposite of the value that was to be saved, which is where the switch
        // stood before the click. As this is no click, it does not start a save.
        changed->setChecked(!value);
        MessageComponent::error(this, QStringLiteral("Failed to update setting"));
    } else {
        MessageComponent::success(
            this, what + (value ? QStringLiteral(" enabled") : QStringLiteral(" disabled")));
    }
    emit saveFinished(ok);
}

} // namespace torvane
