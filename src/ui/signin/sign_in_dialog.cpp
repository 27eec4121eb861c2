/*
 * Builds the e-mail and password form and signs in through SupabaseService. The Login button and
 * Return in the password field both lead to login(), which checks the input, asks
 * ProfileSwitchRules whether the account may be added, and then sends the request through
 * runAsync. Refusals and errors appear in the one error label and leave the sheet open. A
 * signed-in user goes to the callback first, and then the surrounding BottomSheet finishes with
 * true.
 */
#include "sign_in_dialog.h"

#include "auth_password_reset_sheet.h"
#include "profile_switch_rules.h"
#include "sign_in_error_message.h"

#include "cloud/client/supabase_service.h"
#include "services/state/app_state.h"
#include "services/state/multi_user_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

// signedInAtOpening only picks the title and subtitle; the sign-in itself runs the same way in
// both cases. onSignedIn may be empty, as login() tests it before the call.
SignInDialog::SignInDialog(bool signedInAtOpening, SignedIn onSignedIn, QWidget *parent)
    : QWidget(parent)
    , m_onSignedIn(std::move(onSignedIn))
{
    setObjectName(QStringLiteral("signInDialog"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new GlyphLabel(
        signedInAtOpening ? QStringLiteral("Add Account") : QStringLiteral("Login"), this);
    title->setObjectName(QStringLiteral("signInTitle"));
    title->setProperty("look", "signinHeadline");
    auto *subtitle
        = new GlyphLabel(signedInAtOpening ? QStringLiteral("Add another organization account")
                                           : QStringLiteral("Access your organizations"),
            this);
    m_error = new GlyphLabel(this);
    m_error->setObjectName(QStringLiteral("signInError"));
    m_error->setWordWrap(true);
    m_error->setProperty("look", "signinError");
    m_error->setProperty("edged", true);
    // Stays hidden until login() has something to report, so the empty label takes no room in the
    // layout.
    m_error->hide();
    m_email = new QLineEdit(this);
    m_email->setObjectName(QStringLiteral("emailField"));
    m_email->setPlaceholderText(QStringLiteral("Email"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setPlaceholderText(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    auto *buttons = new QHBoxLayout;
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_login = new QPushButton(QStringLiteral("Login"), this);
    m_login->setObjectName(QStringLiteral("loginButton"));
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_login, 1);
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addWidget(m_error);
    layout->addWidget(m_email);
    layout->addWidget(m_password);
    layout->addLayout(buttons);
    auto *forgot = new QPushButton(QStringLiteral("Forgot Password?"), this);
    forgot->setObjectName(QStringLiteral("forgotAccountPassword"));
    forgot->setFlat(true);
    layout->addWidget(forgot, 0, Qt::AlignHCenter);
    connect(forgot, &QPushButton::clicked, this, [this] {
        // What was typed here is not carried over.
        BottomSheet *sheet = BottomSheet::of(this);
        // The widget behind the sheet is looked up before finish, because the reset sheet has to
        // open there and not on the dialog being closed. Outside a sheet, the dialog's own parent
        // serves.
        QWidget *context = sheet ? sheet->parentWidget() : parentWidget();
        if (sheet)
            sheet->finish({});
        BottomSheet::open(context, new AuthPasswordResetSheet);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // An empty result sets a cancel apart from the true that follows a sign-in.
        if (auto *sheet = BottomSheet::of(this))
            sheet->finish({});
    });
    connect(m_login, &QPushButton::clicked, this, &SignInDialog::login);
    connect(m_password, &QLineEdit::returnPressed, this, &SignInDialog::login);
}

void SignInDialog::login()
{
    const QString email = m_email->text().trimmed();
    const QString password = m_password->text().trimmed();
    if (email.isEmpty() || password.isEmpty()) {
        m_error->setText(QStringLiteral("Please enter both email and password"));
        m_error->show();
        return;
    }
    // A value here is the refusal text to show; no value means the account may be added. The test
    // comes before the request, so a refused address causes no sign-in.
    if (const auto refusal
        = ProfileSwitchRules::refuseAdd(AppState::multiUser()->profiles(), email)) {
        m_error->setText(*refusal);
        m_error->show();
        return;
    }
    // Drops the message of an earlier attempt. Both buttons are then locked until the answer
    // arrives, which unlocks them on success and failure alike.
    m_error->hide();
    m_cancel->setEnabled(false);
    m_login->setEnabled(false);
    // The job holds its own copies of both strings, so it does not read the widgets while it runs.
    runAsync(
        this, [email, password] { return SupabaseService::signInWithEmail(email, password); },
        [this, email](const AsyncResult<cloud::AuthResult> &result) {
            m_cancel->setEnabled(true);
            m_login->setEnabled(true);
            if (!result.ok()) {
                m_error->setText(SignInErrorMessage::forError(result.error()));
                m_error->show();
                return;
            }
            if (!result.value().user)
                return;
            // The field is emptied before the callback runs, and the callback runs before the
            // sheet is told to finish.
            m_password->clear();
            if (m_onSignedIn)
                m_onSignedIn(result.value(), email);
            if (auto *sheet = BottomSheet::of(this))
                sheet->finish(true);
        });
}

} // namespace torvane
