#pragma once

#include "core/models/social_account.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace torvane {

// The add-account sheet of the profile's Accounts tab: the platform (from the platform picker),
// the three required details with a generated password on demand, and optional contact details.
// "Add Account" checks only that the required fields are not empty and then emits the account.
class AddSocialAccountSheet : public QWidget
{
    Q_OBJECT

public:
    explicit AddSocialAccountSheet(QWidget *parent = nullptr);

    // Shows the message under each empty required field; true when none is empty.
    bool validate();
    SocialAccount account() const;
    QString platform() const { return m_platform; }
    void setPlatform(const QString &platform);

signals:
    void saveRequested();

private:
    QLineEdit *field(QVBoxLayout *column, const QString &label, const QString &objectName);
    QLabel *errorLabel(QVBoxLayout *column, const QString &objectName);

    QString m_platform = QStringLiteral("Instagram");
    QPushButton *m_platformButton;
    QLineEdit *m_accountName;
    QLineEdit *m_username;
    QLineEdit *m_password;
    QLineEdit *m_email;
    QLineEdit *m_phone;
    QLineEdit *m_recovery;
    QLineEdit *m_profileUrl;
    QLineEdit *m_notes;
    QLabel *m_accountNameError;
    QLabel *m_usernameError;
    QLabel *m_passwordError;
};

} // namespace torvane
