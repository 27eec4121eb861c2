/*
 * Builds the form for a social account and gathers its fields into a SocialAccount. The add button
 * only emits saveRequested(), so the receiver has to call validate() and, if it returns true, read
 * account(). validate() also updates the error labels below the required fields, while account()
 * checks nothing. The platform is not typed: it is kept in m_platform, and setPlatform() keeps
 * that and the button text in step.
 */
#include "ui/organization/add_social_account_sheet.h"

#include "core/password_security.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"
#include "ui/pickers/social_platform_selection_bottom_sheet.h"
#include "ui/pickers/social_platforms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

AddSocialAccountSheet::AddSocialAccountSheet(QWidget *parent)
    : QWidget(parent)
    , m_platformButton(new QPushButton)
{
    setObjectName(QStringLiteral("addSocialAccountSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 12, 24, 24);
    addSheetHandle(column);
    column->addLayout(makeSheetHeader(
        this, QStringLiteral("➕ Add Social Account"), QStringLiteral("addAccountClose")));
    column->addWidget(new GlyphLabel(QStringLiteral("Kept on this page only, until you close it")));
    column->addWidget(new GlyphLabel(QStringLiteral("Platform *")));
    m_platformButton->setObjectName(QStringLiteral("platformSelector"));
    // The picker is given the current platform and answers through the callback, so m_platform
    // changes only when a choice is reported.
    connect(m_platformButton, &QPushButton::clicked, this, [this] {
        SocialPlatformSelectionBottomSheet::show(
            this, [this](const QString &name) { setPlatform(name); }, m_platform);
    });
    column->addWidget(m_platformButton);
    // Gives the button its first text, taken from the initial value of m_platform.
    setPlatform(m_platform);
    column->addWidget(new GlyphLabel(QStringLiteral("<b>Account Details</b>")));
    m_accountName
        = field(column, QStringLiteral("Account Name *"), QStringLiteral("accountNameField"));
    m_accountNameError = errorLabel(column, QStringLiteral("accountNameError"));
    m_username = field(column, QStringLiteral("Username *"), QStringLiteral("usernameField"));
    m_usernameError = errorLabel(column, QStringLiteral("usernameError"));
    column->addWidget(new GlyphLabel(QStringLiteral("Password *")));
    auto *passwordRow = new QHBoxLayout;
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setEchoMode(QLineEdit::Password);
    auto *generate = new QPushButton(QStringLiteral("🎲"));
    generate->setObjectName(QStringLiteral("generatePasswordButton"));
    generate->setToolTip(QStringLiteral("Generate Password"));
    // Replaces whatever was typed. The echo mode stays as it is, so the new password appears as
    // dots until the eye is pressed.
    connect(generate, &QPushButton::clicked, this,
        [this] { m_password->setText(PasswordSecurity::generateSecurePassword()); });
    auto *eye = new QPushButton(QStringLiteral("👁"));
    eye->setObjectName(QStringLiteral("passwordEye"));
    // The eye is a local variable, so its pointer is captured by value. The flag holds the state
    // before the click, and the mode and icon then change to the opposite one.
    connect(eye, &QPushButton::clicked, this, [this, eye] {
        const bool shown = m_password->echoMode() == QLineEdit::Normal;
        m_password->setEchoMode(shown ? QLineEdit::Password : QLineEdit::Normal);
        eye->setText(shown ? QStringLiteral("👁") : QStringLiteral("🙈"));
    });
    passwordRow->addWidget(m_password, 1);
    passwordRow->addWidget(generate);
    passwordRow->addWidget(eye);
    column->addLayout(passwordRow);
    m_passwordError = errorLabel(column, QStringLiteral("passwordError"));
    column->addWidget(new GlyphLabel(QStringLiteral("<b>Contact Information (Optional)</b>")));
    m_email = field(column, QStringLiteral("Email"), QStringLiteral("emailField"));
    m_phone = field(column, QStringLiteral("Phone Number"), QStringLiteral("phoneField"));
    m_recovery
        = field(column, QStringLiteral("Recovery Email"), QStringLiteral("recoveryEmailField"));
    m_profileUrl = field(column, QStringLiteral("Profile URL"), QStringLiteral("profileUrlField"));
    m_notes = field(column, QStringLiteral("Notes"), QStringLiteral("notesField"));
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("addAccountCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The sheet is looked up at click time, since this widget can only be inside one after its
        // constructor has run. Without a sheet the button does nothing.
        if (auto *sheet = BottomSheet::of(this))
            sheet->finish({});
    });
    auto *add = new QPushButton(QStringLiteral("➕ Add Account"));
    add->setObjectName(QStringLiteral("addAccountConfirm"));
    add->setProperty("look", "primary");
    add->setProperty("tone", "link");
    connect(add, &QPushButton::clicked, this, &AddSocialAccountSheet::saveRequested);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(add, 2);
    column->addLayout(buttons);
}

// Adds a label with a line edit below it. The edit gets its parent from the column, which is
// already installed on this widget.
QLineEdit *AddSocialAccountSheet::field(
    QVBoxLayout *column, const QString &label, const QString &objectName)
{
    column->addWidget(new GlyphLabel(label));
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    column->addWidget(edit);
    return edit;
}

QLabel *AddSocialAccountSheet::errorLabel(QVBoxLayout *column, const QString &objectName)
{
    auto *label = new GlyphLabel;
    label->setObjectName(objectName);
    label->setProperty("look", "error");
    // Hidden explicitly, so that showing the sheet does not show the label with it; Qt leaves such
    // children hidden until validate() makes them visible.
    label->hide();
    column->addWidget(label);
    return label;
}

// The only place that should change m_platform, because the button shows a copy of the name. The
// constructor passes m_platform itself, which is harmless: assigning a string to itself leaves it
// unchanged.
void AddSocialAccountSheet::setPlatform(const QString &platform)
{
    m_platform = platform;
    m_platformButton->setText(SocialPlatforms::getPlatformIcon(platform) + QLatin1Char(' ')
        + platform + QStringLiteral("  ▾"));
}

// Checks all three required fields without stopping at the first empty one, so a single press
// marks everything that is left to fill in. A message goes away at the next call, not while the
// user types. The optional contact fields are not looked at.
bool AddSocialAccountSheet::validate()
{
    bool ok = true;
    // Each tuple ties a field to its error label and message. The list needs one common type,
    // which works because the literals of different lengths all become const char pointers.
    for (const auto &[edit, error, text] :
        {std::tuple {m_accountName, m_accountNameError, "Account name is required"},
            std::tuple {m_username, m_usernameError, "Username is required"},
            std::tuple {m_password, m_passwordError, "Password is required"}}) {
        const bool empty = edit->text().isEmpty();
        error->setText(empty ? QString::fromLatin1(text) : QString());
        error->setVisible(empty);
        ok = ok && !empty;
    }
    return ok;
}

// The values are matched to the members of SocialAccount by position, and nearly all are plain
// strings, so a swap would still compile: keep this order in line with the struct. The texts go in
// exactly as typed, the password included, and optional fields left blank become empty strings.
SocialAccount AddSocialAccountSheet::account() const
{
    return SocialAccount {m_platform, m_accountName->text(), m_username->text(), m_password->text(),
        m_email->text(), m_phone->text(), m_recovery->text(), m_profileUrl->text(),
        m_notes->text()};
}

} // namespace torvane
