/*
 * Replaces an organization's password with eight digits typed into a DigitBoxRow. Filling the last
 * box submits nothing; only the button calls updatePassword, which hands copies of the
 * organization and the digits to the recovery service through runAsync. A failure leaves the sheet
 * open for another try, while success finishes both sheets and reports on the widget behind them.
 */
#include "new_password_sheet.h"

#include "services/signin/organization_password_recovery.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/signin/digit_box_row.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {
// Sets both the number of boxes and the length updatePassword insists on, so the two can't drift
// apart.
constexpr int kDigits = 8;
}

NewPasswordSheet::NewPasswordSheet(Row organization, BottomSheet *passwordSheet, QWidget *parent)
    : QWidget(parent)
    , m_organization(std::move(organization))
    , m_passwordSheet(passwordSheet)
{
    setObjectName(QStringLiteral("newPasswordSheet"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 12);
    auto *title = new GlyphLabel(QStringLiteral("Set New Password"));
    title->setProperty("look", "signinTitle");
    layout->addWidget(title);
    // Read from the member, since the parameter has been moved from by now.
    const QString name = m_organization.value(QStringLiteral("company_name")).toString();
    auto *subtitle = new GlyphLabel(name.isEmpty() ? QStringLiteral("Organization") : name);
    subtitle->setObjectName(QStringLiteral("newPasswordOrganization"));
    layout->addWidget(subtitle);
    auto *row = new DigitBoxRow(kDigits, QStringLiteral("newDigit"), this);
    m_fields = row->boxes();
    layout->addWidget(row);
    m_update = new QPushButton(QStringLiteral("Update Password"));
    m_update->setObjectName(QStringLiteral("updatePasswordButton"));
    connect(m_update, &QPushButton::clicked, this, &NewPasswordSheet::updatePassword);
    layout->addWidget(m_update);
}

void NewPasswordSheet::updatePassword()
{
    QString digits;
    for (QLineEdit *field : std::as_const(m_fields))
        digits += field->text();
    // An incomplete code is ignored without a message: seven filled boxes give a length of 7, and
    // the click has no effect.
    if (digits.size() != kDigits || m_busy)
        return;
    m_busy = true;
    m_update->setEnabled(false);
    const Row organization = m_organization;
    runAsync(
        this,
        [organization, digits] {
            OrganizationPasswordRecovery::setNewPassword(organization, digits);
        },
        [this](const AsyncResult<void> &result) {
            // Released before the result is looked at, so the button works again after an error;
            // the digits stay in their boxes.
            m_busy = false;
            m_update->setEnabled(true);
            if (!result.ok()) {
                MessageComponent::error(this, QStringLiteral("Error: ") + result.error());
                return;
            }
            BottomSheet *own = BottomSheet::of(this);
            // Taken before anything closes, since the success message needs a widget that outlasts
            // this sheet. The QPointer covers the case that finishing the sheets destroys that
            // widget too, and then the message is skipped.
            QPointer<QWidget> context = own ? own->parentWidget() : nullptr;
            // The password sheet the recovery started from closes with this one.
            if (m_passwordSheet)
                m_passwordSheet->finish(QVariant());
            if (own)
                own->finish(QVariant());
            if (context)
                MessageComponent::success(context,
                    QStringLiteral("Password updated successfully. Please try logging in again."));
        });
}

} // namespace torvane
