#pragma once

#include "cloud/client/auth_session.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane {

// The cloud sign-in sheet: e-mail and password, "Login" or "Add Account" when already signed in.
// A successful sign-in is handed to `onSignedIn` (which saves the profile and reloads).
class SignInDialog : public QWidget
{
    Q_OBJECT

public:
    using SignedIn = std::function<void(const cloud::AuthResult &, const QString &email)>;
    SignInDialog(bool signedInAtOpening, SignedIn onSignedIn, QWidget *parent = nullptr);

private:
    void login();

    SignedIn m_onSignedIn;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_login = nullptr;
};

} // namespace torvane
