/*
 * Manages which accountants may access one organization's data and which access levels can be
 * given to them. The tab keeps two lists, accountants and levels, and redraws the table, both
 * level selectors and the level cards from them in one rebuild step. Granting, inviting, revoking
 * and creating a level each run through the service in the background, report the outcome in a
 * message and a signal, and on success load the lists again instead of editing them in place. The
 * constructor shows the predefined levels but fetches nothing, so load() has to be called for
 * accountants to appear.
 */
#include "access_control_tab.h"

#include "services/organization/ca_access_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/scrolled_page.h"
#include "ui/foundation/sheet_header.h"
#include "ui/masters/master_glyph_icon.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/section_body_container.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>

namespace torvane {

namespace {

// Starting text of the invitation message. It is read with fromLatin1(), so it has to stay plain
// ASCII; a typographic quote or a dash added here would show up garbled.
constexpr const char *kInvitation = "I would like to grant you access to my accounting data on "
                                    "Zamko. Please accept the invitation to get started.";

// Carries both lists out of one background call, so the accountants and the custom levels arrive
// together and are drawn in a single rebuild.
struct AccessControlData
{
    RowList accountants;
    RowList customLevels;
};

// The field is created without a parent. It gets its owner when it is added to a layout that is
// already installed on a widget.
QLineEdit *placeholderField(const QString &placeholder, const QString &objectName)
{
    auto *field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setObjectName(objectName);
    return field;
}

} // namespace

// The levels are filled before anything is built, so the selectors and cards have content even if
// load() later fails.
AccessControlTab::AccessControlTab(QString kbzId, QWidget *parent)
    : QWidget(parent)
    , m_kbzId(std::move(kbzId))
    , m_levels(CaAccessService::predefinedLevels())
{
    setObjectName(QStringLiteral("accessControlTab"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);

    auto *users = new QWidget;
    auto *usersColumn = new QVBoxLayout(users);
    usersColumn->setContentsMargins(0, 0, 0, 0);
    auto *headerRow = new QHBoxLayout;
    m_header = new GlyphLabel(users);
    m_header->setObjectName(QStringLiteral("authorizedCasHeader"));
    headerRow->addWidget(m_header, 1);
    m_addButton = new QPushButton(users);
    m_addButton->setObjectName(QStringLiteral("addCaAccessButton"));
    m_inviteButton = new QPushButton(users);
    m_inviteButton->setObjectName(QStringLiteral("inviteCaButton"));
    connect(m_addButton, &QPushButton::clicked, this, &AccessControlTab::openAddForm);
    connect(m_inviteButton, &QPushButton::clicked, this, &AccessControlTab::openInviteForm);
    headerRow->addWidget(m_addButton);
    headerRow->addWidget(m_inviteButton);
    usersColumn->addLayout(headerRow);
    // Creates both forms and their level selectors. It must run before rebuild(), which fills
    // those selectors, and before showFormButtons(), which asks both forms whether they are
    // visible.
    usersColumn->addWidget(formArea());
    m_table = new CentralizedDataTable;
    m_table->setObjectName(QStringLiteral("authorizedCasTable"));
    usersColumn->addWidget(m_table);
    column->addWidget(new SectionBodyContainer(QStringLiteral("User Management"), {}, {users}));

    auto *levels = new QWidget;
    m_levelCards = new QVBoxLayout(levels);
    m_levelCards->setContentsMargins(0, 0, 0, 0);
    auto *createLevel = new QPushButton(QStringLiteral("Create Custom Level"));
    createLevel->setObjectName(QStringLiteral("createCustomLevelButton"));
    connect(createLevel, &QPushButton::clicked, this, [this] { showCustomLevelSheet(); });
    auto *guide = new QPushButton(QStringLiteral("Access Guide"));
    guide->setObjectName(QStringLiteral("accessGuideButton"));
    connect(guide, &QPushButton::clicked, this, &AccessControlTab::saveGuide);
    auto *levelButtons = new QWidget;
    auto *levelRow = new QHBoxLayout(levelButtons);
    levelRow->setContentsMargins(0, 0, 0, 0);
    levelRow->addWidget(createLevel);
    levelRow->addWidget(guide);
    levelRow->addStretch(1);
    column->addWidget(new SectionBodyContainer(
        QStringLiteral("CA Access Level Management"), {}, {levels, levelButtons}));
    column->addStretch(1);

    setScrolledContent(this, content);
    rebuild();
    showFormButtons();
}

// These strings are both the checkbox captions and the values saved with a custom level. Rewording
// one changes what new levels store, while levels already saved keep the old wording.
QStringList AccessControlTab::customPermissions()
{
    return {"View Financial Data", "Generate Reports", "Tax Filing", "GST Returns",
        "TDS Management", "Audit Reports", "Data Export", "Bank Reconciliation",
        "Invoice Generation", "Expense Management", "Compliance Check", "Document Upload",
        "Client Communication"};
}

// Builds the add form and the invite form one above the other, both hidden. They share the same
// area, and the open methods see to it that showing one hides the other.
QWidget *AccessControlTab::formArea()
{
    auto *area = new QWidget;
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);

    m_addForm = new QWidget(area);
    auto *grid = new QGridLayout(m_addForm);
    m_name = placeholderField(QStringLiteral("CA Name"), QStringLiteral("caNameField"));
    m_email = placeholderField(QStringLiteral("CA Email Address"), QStringLiteral("caEmailField"));
    m_firm = placeholderField(QStringLiteral("CA Firm Name"), QStringLiteral("caFirmField"));
    m_phone = placeholderField(QStringLiteral("Phone Number"), QStringLiteral("caPhoneField"));
    m_zcaKey = placeholderField(QStringLiteral("ZCA Key"), QStringLiteral("caKeyField"));
    // Masks the key on screen only; text() still returns what was typed, and grantAccess() passes
    // that on.
    m_zcaKey->setEchoMode(QLineEdit::Password);
    m_level = new QComboBox(m_addForm);
    m_level->setObjectName(QStringLiteral("caLevelSelect"));
    auto *grant = new QPushButton(QStringLiteral("Grant Access"), m_addForm);
    grant->setObjectName(QStringLiteral("grantAccessButton"));
    connect(grant, &QPushButton::clicked, this, &AccessControlTab::grantAccess);
    grid->addWidget(m_name, 0, 0);
    grid->addWidget(m_email, 0, 1);
    grid->addWidget(m_firm, 1, 0);
    grid->addWidget(m_phone, 1, 1);
    grid->addWidget(m_zcaKey, 2, 0);
    grid->addWidget(m_level, 2, 1);
    grid->addWidget(grant, 3, 1, Qt::AlignRight);
    // An explicit hide() is needed, since a child widget would otherwise appear together with its
    // parent when the tab is shown.
    m_addForm->hide();
    column->addWidget(m_addForm);

    m_inviteForm = new QWidget(area);
    auto *invite = new QGridLayout(m_inviteForm);
    m_inviteEmail
        = placeholderField(QStringLiteral("CA Email Address"), QStringLiteral("inviteEmailField"));
    m_inviteKey = placeholderField(QStringLiteral("ZCA Key"), QStringLiteral("inviteKeyField"));
    m_inviteKey->setEchoMode(QLineEdit::Password);
    m_inviteLevel = new QComboBox(m_inviteForm);
    m_inviteLevel->setObjectName(QStringLiteral("inviteLevelSelect"));
    m_inviteMessage = new QTextEdit(m_inviteForm);
    m_inviteMessage->setObjectName(QStringLiteral("inviteMessageField"));
    m_inviteMessage->setFixedHeight(70);
    auto *send = new QPushButton(QStringLiteral("Send Invitation"), m_inviteForm);
    send->setObjectName(QStringLiteral("sendInvitationButton"));
    connect(send, &QPushButton::clicked, this, &AccessControlTab::sendInvitation);
    invite->addWidget(m_inviteEmail, 0, 0);
    invite->addWidget(m_inviteKey, 0, 1);
    invite->addWidget(m_inviteLevel, 1, 0, 1, 2);
    invite->addWidget(m_inviteMessage, 2, 0, 1, 2);
    invite->addWidget(send, 3, 1, Qt::AlignRight);
    m_inviteForm->hide();
    column->addWidget(m_inviteForm);
    return area;
}

// Works as a toggle: a click while the form is closed opens it, a second click closes it. The
// fields are emptied in both directions, so input left from an earlier attempt never reappears.
void AccessControlTab::openAddForm()
{
    // Has to be read before any visibility changes. isVisible() also depends on the ancestors, so
    // a form on a tab that is not on screen counts as closed.
    const bool open = !m_addForm->isVisible();
    m_inviteForm->hide();
    for (QLineEdit *field : {m_name, m_email, m_firm, m_phone, m_zcaKey})
        field->clear();
    m_level->setCurrentIndex(0);
    m_addForm->setVisible(open);
    showFormButtons();
}

// Same toggle as openAddForm(), for the invitation. Hiding the add form here leaves whatever was
// typed in it; those fields are emptied the next time openAddForm() runs.
void AccessControlTab::openInviteForm()
{
    const bool open = !m_inviteForm->isVisible();
    m_addForm->hide();
    m_inviteEmail->clear();
    m_inviteKey->clear();
    m_inviteLevel->setCurrentIndex(0);
    // Puts the standard text back each time, dropping edits made to the previous message.
    m_inviteMessage->setPlainText(QString::fromLatin1(kInvitation));
    m_inviteForm->setVisible(open);
    showFormButtons();
}

// Derives both button captions from the forms' actual visibility instead of a separate flag. It
// therefore has to be called after each hide or show, or a button would go on saying "Adding CA"
// over a closed form.
void AccessControlTab::showFormButtons()
{
    const auto paint
        = [](QPushButton *button, bool open, const QString &openText, const QString &closedText) {
              button->setText(open ? QStringLiteral("✓ ") + openText : closedText);
              button->setProperty("look", "formToggle");
              AppStyleSheet::setState(button, "on", open);
          };
    paint(m_addButton, m_addForm->isVisible(), QStringLiteral("Adding CA"),
        QStringLiteral("Add CA Access"));
    paint(m_inviteButton, m_inviteForm->isVisible(), QStringLiteral("Inviting CA"),
        QStringLiteral("Invite CA"));
}

// Builds the whole table description anew from m_accountants, including the widget shown when
// there are no rows. rebuild() calls it each time, so it must not depend on an earlier
// configuration.
CentralizedDataTable::Config AccessControlTab::accountantsConfig()
{
    CentralizedDataTable::Config config;
    config.showIndexColumn = false;
    // Each pair is a column heading and the row key it reads. The order is the display order, and
    // the status pair has to stay at the end because the chip settings below are applied to the
    // last column.
    for (const auto &[label, key] : {std::pair {"Name", "name"}, std::pair {"Email", "email"},
             std::pair {"Access Level", "access_level"}, std::pair {"Permissions", "permissions"},
             std::pair {"Last Login", "lastLogin"}, std::pair {"Status", "status"}}) {
        TableColumnConfig column;
        column.label = QString::fromLatin1(label);
        column.key = QString::fromLatin1(key);
        config.columns.append(column);
    }
    config.columns.last().chip = true;
    config.columns.last().cellRole = [](const Row &row) {
        // Only the active status is drawn as positive. Every other value, a pending or missing one
        // included, falls through to the warning colour.
        return std::optional(row.value("status") == QLatin1String(CaAccessService::kActive)
                ? AppTheme::Role::Positive
                : AppTheme::Role::Warning);
    };
    // Iterates over copies on purpose: the display key "lastLogin" is added to the table's rows
    // without altering m_accountants. A missing or null "last_login" becomes "Never".
    for (Row row : m_accountants) {
        row.insert("lastLogin",
            row.value("last_login").isNull() ? QStringLiteral("Never")
                                             : row.value("last_login").toString());
        config.rows.append(row);
    }
    config.actions = {
        {masterGlyphIcon(QStringLiteral("✎"), AppTheme::Role::OnFill), AppTheme::Role::LinkFill,
            [this](const Row &) {
                MessageComponent::warning(this, QStringLiteral("Editing access is not available"));
            },
            QStringLiteral("Edit")},
        {masterGlyphIcon(QStringLiteral("🗑"), AppTheme::Role::OnFill),
            AppTheme::Role::NegativeFill, [this](const Row &row) { confirmRevoke(row); },
            QStringLiteral("Delete")},
    };
    auto *empty = new QWidget;
    empty->setObjectName(QStringLiteral("noCasAuthorized"));
    auto *column = new QVBoxLayout(empty);
    auto *text = new GlyphLabel(QStringLiteral("No CAs Authorized Yet\nGrant access to your CA for "
                                               "seamless cloud-based accounting management"),
        empty);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    auto *buttons = new QHBoxLayout;
    auto *addYours = new QPushButton(QStringLiteral("Add Your CA"), empty);
    auto *invite = new QPushButton(QStringLiteral("Send CA Invite"), empty);
    // openAddForm() is a toggle, so without this check the button would close a form that is
    // already open and throw away its input. The invite button below is guarded for the same
    // reason.
    connect(addYours, &QPushButton::clicked, this, [this] {
        if (!m_addForm->isVisible())
            openAddForm();
    });
    connect(invite, &QPushButton::clicked, this, [this] {
        if (!m_inviteForm->isVisible())
            openInviteForm();
    });
    buttons->addStretch(1);
    buttons->addWidget(addYours);
    buttons->addWidget(invite);
    buttons->addStretch(1);
    column->addLayout(buttons);
    config.emptyWidget = empty;
    return config;
}

// Keeps the order of m_levels, so index 0 in the selectors, the one the open methods reset to, is
// the first predefined level.
QStringList AccessControlTab::levelNames() const
{
    QStringList names;
    for (const Row &level : m_levels)
        names << level.value("name").toString();
    return names;
}

// The first level with a matching name wins. As the predefined levels come first, a custom level
// that reuses one of their names yields the predefined permissions. An unknown name gives an empty
// list.
QStringList AccessControlTab::permissionsOf(const QString &level) const
{
    for (const Row &row : m_levels) {
        if (row.value("name").toString() == level)
            return row.value("permissions").toStringList();
    }
    return {};
}

void AccessControlTab::load()
{
    // The id is copied so that the background function works on its own value and does not reach
    // into the widget.
    const QString kbzId = m_kbzId;
    runAsync(
        this,
        [kbzId] {
            return AccessControlData {
                CaAccessService::getAccountants(kbzId), CaAccessService::getCustomLevels(kbzId)};
        },
        [this](const AsyncResult<AccessControlData> &result) {
            // On failure the previous lists stay as they were. The rebuild and the loaded() signal
            // follow in either case, so loaded() means the attempt has ended, not that it
            // succeeded.
            if (result.ok()) {
                m_accountants = result.value().accountants;
                // Starts again from the predefined levels instead of appending to m_levels,
                // otherwise every reload would add the custom levels once more. Their place at the
                // front matters to rebuild() and permissionsOf().
                m_levels = CaAccessService::predefinedLevels() + result.value().customLevels;
            }
            rebuild();
            emit loaded();
        });
}

// Redraws everything that depends on m_accountants or m_levels. Call it after changing either
// list; nothing else updates the header count, the table, the selectors or the cards.
void AccessControlTab::rebuild()
{
    m_header->setText(QStringLiteral("Authorized CAs (%1)").arg(m_accountants.size()));
    m_table->setConfig(accountantsConfig());
    for (QComboBox *box : {m_level, m_inviteLevel}) {
        // The choice is remembered by name because clear() drops it and positions may shift after
        // a reload.
        const QString current = box->currentText();
        box->clear();
        box->addItems(levelNames());
        // findText() returns -1 when the remembered level no longer exists, and max() turns that
        // into 0, the first level. A name found at position 5 stays selected at 5.
        box->setCurrentIndex(std::max(0, static_cast<int>(box->findText(current))));
    }
    // Old cards are removed first, since the loop adds a full set each time.
    clearLayout(m_levelCards);
    // The kind is decided by position: indexes 0 to 3 are labelled "Standard", 4 and up "Custom".
    // Changing the number of predefined levels means changing this 4 as well.
    for (int i = 0; i < m_levels.size(); ++i)
        m_levelCards->addWidget(levelCard(m_levels[i], i >= 4));
}

void AccessControlTab::saveGuide()
{
    // The levels are copied into the background function, so a reload that replaces m_levels in
    // the meantime does not affect the guide being written.
    runAsync(
        this, [levels = m_levels] { return CaAccessService::exportLevelGuide(levels); },
        [this](const AsyncResult<QString> &result) {
            if (result.ok())
                MessageComponent::success(
                    this, QStringLiteral("Access level guide saved to %1").arg(result.value()));
            else
                MessageComponent::error(this,
                    QStringLiteral("Could not save the access level guide: %1")
                        .arg(result.error()));
            emit guideSaved(result.ok());
        });
}

QWidget *AccessControlTab::levelCard(const Row &level, bool custom)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("levelCard"));
    card->setProperty("look", "outlineNote");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    auto *name = new GlyphLabel(level.value("name").toString(), card);
    // Plain text is forced because custom names and descriptions are typed by users; a label left
    // to detect the format would render something like <b>Tax</b> as markup instead of showing it
    // literally.
    name->setTextFormat(Qt::PlainText);
    name->setProperty("bold", true);
    head->addWidget(name);
    auto *kind
        = new GlyphLabel(custom ? QStringLiteral("Custom") : QStringLiteral("Standard"), card);
    kind->setProperty("ink", custom ? "indigo" : "brand");
    head->addWidget(kind);
    head->addStretch(1);
    column->addLayout(head);
    auto *description = new GlyphLabel(level.value("description").toString(), card);
    description->setTextFormat(Qt::PlainText);
    description->setWordWrap(true);
    column->addWidget(description);
    auto *permissions = new GlyphLabel(QStringLiteral("Included Permissions: ")
            + level.value("permissions").toStringList().join(", "),
        card);
    permissions->setTextFormat(Qt::PlainText);
    permissions->setWordWrap(true);
    permissions->setProperty("look", "italicText");
    column->addWidget(permissions);
    return card;
}

void AccessControlTab::grantAccess()
{
    // Name and email are required. If either is empty the click does nothing, and the form stays
    // open without a message.
    if (m_name->text().isEmpty() || m_email->text().isEmpty())
        return;
    // Filled by position, so the values must follow the field order of Grant; the last one, the
    // invitation message, is left empty here. The permissions go in as one text, for example "Tax
    // Filing, Data Export", taken from the selected level at this moment.
    CaAccessService::Grant grant {m_kbzId, m_name->text(), m_email->text(), m_firm->text(),
        m_phone->text(), m_zcaKey->text(), m_level->currentText(),
        permissionsOf(m_level->currentText()).join(QStringLiteral(", ")), {}};
    runAsync(
        this, [grant] { return CaAccessService::grantAccess(grant); },
        [this, name = grant.name](const AsyncResult<Row> &result) {
            // A failure leaves the form open with its input intact, so the user can correct it and
            // try again.
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Access not granted: ") + result.error());
                emit changed(false);
                return;
            }
            m_addForm->hide();
            showFormButtons();
            MessageComponent::success(this, QStringLiteral("Access granted to %1").arg(name));
            // load() begins another background fetch, so a listener that needs the refreshed rows
            // should wait for loaded() and not rely on changed().
            load();
            emit changed(true);
        });
}

void AccessControlTab::sendInvitation()
{
    // Only the email is required, as an invitation carries no name, firm or phone; those positions
    // are passed empty below.
    if (m_inviteEmail->text().isEmpty())
        return;
    CaAccessService::Grant grant {m_kbzId, {}, m_inviteEmail->text(), {}, {}, m_inviteKey->text(),
        m_inviteLevel->currentText(),
        permissionsOf(m_inviteLevel->currentText()).join(QStringLiteral(", ")),
        m_inviteMessage->toPlainText()};
    runAsync(
        this, [grant] { return CaAccessService::inviteAccountant(grant); },
        [this, email = grant.email](const AsyncResult<Row> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Invitation not kept: ") + result.error());
                emit changed(false);
                return;
            }
            // The form is hidden before the buttons are repainted, because showFormButtons() reads
            // the visibility to choose the caption.
            m_inviteForm->hide();
            showFormButtons();
            MessageComponent::warning(this,
                QStringLiteral("Invitation for %1 kept as pending: sending mail is not available, "
                               "so it was not sent")
                    .arg(email));
            load();
            emit changed(true);
        });
}

// Asks first and revokes only from the callback handed to the confirmation sheet. The id and the
// display name are copied out of the row because that callback runs after this method has
// returned, when the reference may no longer be valid.
void AccessControlTab::confirmRevoke(const Row &accountant)
{
    const qint64 id = accountant.value("id").toLongLong();
    // An accountant stored without a name, as can happen after an invitation, is shown by email
    // instead.
    const QString name = accountant.value("name").toString().isEmpty()
        ? accountant.value("email").toString()
        : accountant.value("name").toString();
    ConfirmationSheet::showDelete(this, QStringLiteral("Revoke CA Access"),
        QStringLiteral("Are you sure you want to revoke access for %1?").arg(name),
        [this, id, name] {
            runAsync(
                this, [id] { return CaAccessService::revokeAccess(id); },
                [this, name](const AsyncResult<bool> &result) {
                    // A call that failed and one that answered false are treated alike: both count
                    // as not revoked.
                    const bool ok = result.valueOr(false);
                    if (ok)
                        MessageComponent::error(
                            this, QStringLiteral("Access revoked for %1").arg(name));
                    else
                        MessageComponent::error(
                            this, QStringLiteral("Failed to revoke access for %1").arg(name));
                    // Reloads after a failure too, so the table again shows what the service
                    // holds, for instance when the entry had already been removed elsewhere.
                    load();
                    emit changed(ok);
                });
        });
}

// Builds the form for a custom level, opens it as a bottom sheet and returns the form's content
// widget, not the sheet itself.
QWidget *AccessControlTab::showCustomLevelSheet()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("customLevelSheet"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 20);
    column->addLayout(
        makeSheetHeader(content, QStringLiteral("Create Custom Access Level"), "customLevelClose"));
    auto *name = placeholderField(QStringLiteral("Access Level Name (e.g., Tax Specialist)"),
        QStringLiteral("levelNameField"));
    auto *description = placeholderField(
        QStringLiteral("Access Description"), QStringLiteral("levelDescriptionField"));
    column->addWidget(name);
    column->addWidget(description);
    column->addWidget(new GlyphLabel(QStringLiteral("Select Permissions:"), content));
    // Shared by the checkbox handlers and the create handler, all of which outlive this method, so
    // a local list would not do. Permissions are kept in the order they were ticked: "Tax Filing"
    // followed by "View Financial Data" is saved in that order, not in the order displayed.
    auto ticked = std::make_shared<QStringList>();
    for (const QString &permission : customPermissions()) {
        auto *box = new QCheckBox(permission, content);
        box->setObjectName(QStringLiteral("levelPermission"));
        connect(box, &QCheckBox::toggled, content, [ticked, permission](bool on) {
            if (on)
                ticked->append(permission);
            else
                ticked->removeAll(permission);
        });
        column->addWidget(box);
    }
    auto *create = new QPushButton(QStringLiteral("Create Access Level"), content);
    create->setObjectName(QStringLiteral("createAccessLevelButton"));
    column->addWidget(create, 0, Qt::AlignRight);
    // The sheet has to be opened before the create button is connected, because the handler
    // captures the pointer in order to close it.
    BottomSheet *sheet = BottomSheet::open(this, content);
    connect(create, &QPushButton::clicked, this, [this, sheet, name, description, ticked] {
        // A level needs a name and at least one permission; otherwise the click is ignored and the
        // sheet stays open. The description may be empty.
        if (name->text().isEmpty() || ticked->isEmpty())
            return;
        // The inputs belong to the sheet, so their values are copied before finish() closes it.
        // The background function then uses only these copies.
        const QString kbzId = m_kbzId;
        const QString levelName = name->text();
        const QString text = description->text();
        const QStringList permissions = *ticked;
        sheet->finish(true);
        runAsync(
            this,
            [=] { return CaAccessService::addCustomLevel(kbzId, levelName, text, permissions); },
            [this, levelName](const AsyncResult<Row> &result) {
                // The sheet is already closed by now, so a failure is reported on the tab and the
                // level has to be entered again.
                if (!result.ok()) {
                    MessageComponent::error(
                        this, QStringLiteral("Level not created: ") + result.error());
                    emit changed(false);
                    return;
                }
                MessageComponent::success(this,
                    QStringLiteral("Custom access level \"%1\" created successfully")
                        .arg(levelName));
                load();
                emit changed(true);
            });
    });
    return content;
}

} // namespace torvane
