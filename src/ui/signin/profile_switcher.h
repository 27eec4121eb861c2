#pragma once

#include "services/state/user_profile.h"

#include <QPushButton>
#include <QString>

#include <functional>

class QLineEdit;

namespace torvane {

// The header's current-account button: opens the sheet that switches between the cloud
// accounts saved on this desktop, adds one (two at most) or forgets them all. No account
// password is kept, so switching to an account whose session is not the one signed in asks for
// its password again through `signInRequired`.
class ProfileSwitcher : public QPushButton
{
    Q_OBJECT

public:
    explicit ProfileSwitcher(QWidget *parent = nullptr);

    // What a failed add shows, picked from the error text; offline always says so.
    static QString addFailureMessage(const QString &error, bool online);

    // Asked from the worker after a failed add; tests hand in their own.
    void setOnlineCheck(std::function<bool()> check) { m_onlineCheck = std::move(check); }

    void showAccountSwitcher();
    void showAddAccount();
    void switchProfile(const UserProfile &profile);
    void addAccount(const QString &email, const QString &password);
    void clearCache();

signals:
    // The signed-in account changed; the screen reloads its list.
    void accountChanged();
    // The chosen account has no live session here: ask for its password.
    void signInRequired(const QString &email);

private:
    void refresh();
    void closeSheets();
    QWidget *m_addSheet = nullptr;
    std::function<bool()> m_onlineCheck;
};

} // namespace torvane
