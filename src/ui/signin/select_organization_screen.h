#pragma once

#include "cloud/client/auth_session.h"
#include "core/row.h"

#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace torvane {

class WebSignUpPoller;

// The cloud sign-in and organization selection page that follows the splash: signs in through
// the restored session (never a stored password), lists the account's organizations as cards
// or a list, and opens one through the password sheet.
class SelectOrganizationScreen : public QWidget
{
    Q_OBJECT

public:
    explicit SelectOrganizationScreen(QWidget *parent = nullptr);

    const RowList &organizations() const { return m_organizations; }
    bool isLoading() const { return m_isLoading; }
    int knownOrganizationCount() const { return m_knownOrganizationCount; }

    void loadCompanies();
    void openOrganization(int index);
    void showCloudLoginDialog();
    void handleLogout();
    void showCreateOrganizationSheet();
    // Pushes the creation wizard; the list reloads when it goes.
    void openCreationWizard();
    WebSignUpPoller *webSignUpPoller() const { return m_poller; }
    // Saves the signed-in account as the active profile; tokens only, never the password.
    static void saveUserProfile(const cloud::AuthResult &result, const QString &email);

private:
    enum class View { Cards, List };

    void showOrganizations();
    void showEmptyState();
    void showSignedInState();
    void performLogout();

    RowList m_organizations;
    bool m_isLoading = true;
    int m_knownOrganizationCount = 0;
    quint64 m_loadGeneration = 0;
    View m_view = View::Cards;
    QStackedWidget *m_body = nullptr;
    QWidget *m_listPage = nullptr;
    QGridLayout *m_grid = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyText = nullptr;
    QLabel *m_accountLabel = nullptr;
    QPushButton *m_loginButton = nullptr;
    QPushButton *m_logoutButton = nullptr;
    QPushButton *m_addAccountButton = nullptr;
    QLabel *m_loadingLabel = nullptr;
    WebSignUpPoller *m_poller = nullptr;
};

} // namespace torvane
