#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace torvane {

class CentralizedTextField;

// The sheet that collects the organization's cloud account (e-mail and password) and its
// 8-digit organization password. "Create Organization" hands the three texts to `onCreate`
// and marks the sheet busy; the wizard closes the sheet when the creation has ended.
class OrganizationCredentialsSheet : public QWidget
{
    Q_OBJECT

public:
    using CreateFn = std::function<void(
        const QString &email, const QString &accountPassword, const QString &organizationPassword)>;

    OrganizationCredentialsSheet(
        const QString &email, CreateFn onCreate, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

private:
    CentralizedTextField *m_email;
    CentralizedTextField *m_accountPassword;
    CentralizedTextField *m_organizationPassword;
    QPushButton *m_create;
    bool m_busy = false;
};

} // namespace torvane
