/*
 * Asks for an e-mail address and two passwords and passes them to the callback given at
 * construction. The sheet does no creating itself: the create button reports the texts, and the
 * owner of the sheet steers it through setBusy(). While busy, the button is disabled and further
 * requests are ignored. Cancel closes the surrounding bottom sheet with an empty result.
 */
#include "organization_credentials_sheet.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace torvane {

OrganizationCredentialsSheet::OrganizationCredentialsSheet(
    const QString &email, CreateFn onCreate, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("organizationCredentialsSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 24);
    auto *title = new GlyphLabel(QStringLiteral("🔒  Organization Credentials"), this);
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    auto *line = new GlyphLabel(QStringLiteral("Enter your credentials to continue"), this);
    line->setProperty("look", "muted");
    column->addWidget(title);
    column->addWidget(line);

    m_email = new CentralizedTextField({.label = "Duroriro Email",
        .hint = "Enter business email",
        .inputHints = Qt::ImhEmailCharactersOnly,
        .objectName = "credentialsEmail"});
    // Only a starting value: the field stays editable, and the callback gets whatever it holds at
    // the click.
    m_email->setText(email);
    // This is the password of the organization's own account here, never the mailbox's.
    m_accountPassword = new CentralizedTextField({.label = "Email Password",
        .hint = "Password for this Duroriro account (not your mailbox password)",
        .objectName = "credentialsPassword"});
    m_accountPassword->lineEdit()->setEchoMode(QLineEdit::Password);
    m_organizationPassword = new CentralizedTextField({.label = "8-Digit Organization Password",
        .hint = "Enter 8-digit password",
        .inputHints = Qt::ImhDigitsOnly,
        .objectName = "credentialsOrganizationPassword"});
    QLineEdit *digits = m_organizationPassword->lineEdit();
    digits->setEchoMode(QLineEdit::Password);
    digits->setMaxLength(8);
    // Allows zero to eight digits so that the text is acceptable at each stage of typing. The
    // exact length is not checked in this sheet; the callback receives the text as it stands.
    digits->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), digits));
    // The fields were made without a parent; adding them to the layout makes this sheet their
    // owner.
    for (QWidget *field : {m_email, m_accountPassword, m_organizationPassword})
        column->addWidget(field);

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("credentialsCancel"));
    m_create = new QPushButton(QStringLiteral("Create Organization"), this);
    m_create->setObjectName(QStringLiteral("credentialsCreate"));
    m_create->setProperty("look", "onboardingPrimary");
    m_create->setProperty("size", "small");
    // The stretch factors 1 and 2 aim at giving the create button twice the width of Cancel.
    buttons->addWidget(cancel, 1);
    buttons->addWidget(m_create, 2);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The lookup may find no surrounding sheet, for instance when the widget is used on its
        // own; Cancel then does nothing.
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(QVariant());
    });
    connect(m_create, &QPushButton::clicked, this, [this, onCreate = std::move(onCreate)] {
        // The flag changes only in setBusy(), so whoever handles the callback must call it to
        // block a second request.
        if (m_busy)
            return;
        onCreate(m_email->text(), m_accountPassword->text(), m_organizationPassword->text());
    });
}

// Switches between waiting and input. Going busy empties both passwords but keeps the e-mail, so
// after setBusy(false) the user has to type only the passwords again.
void OrganizationCredentialsSheet::setBusy(bool busy)
{
    m_busy = busy;
    m_create->setEnabled(!busy);
    m_create->setText(busy ? QStringLiteral("Creating...") : QStringLiteral("Create Organization"));
    if (busy) {
        // The passwords are on their way to be hashed; they need not stay on screen.
        m_accountPassword->setText(QString());
        m_organizationPassword->setText(QString());
    }
}

} // namespace torvane
