#pragma once

#include "core/row.h"
#include "services/organization/team_member_draft.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane {

// The "Add User" page: role, name, employee (for the Employee Manager role), expiry, the four
// access choices and the expense group and account. The key is made by the service when the
// member is stored and handed to `added` to be shown once.
class TeamMemberForm : public QWidget
{
    Q_OBJECT

public:
    TeamMemberForm(QString kbzId, Row organization, QWidget *parent = nullptr);

    // Keeps the chosen role while the list still has it, else takes the first.
    void setRoles(const RowList &roles);
    void setEmployees(const RowList &employees);
    void chooseRole(const QString &role);
    void chooseEmployee(const Row &employee);
    void setExpiry(const std::optional<QDate> &expiry);
    void setExpenseGroup(const QString &group);
    void setExpenseAccount(const QString &account);
    void clearForm();
    void submit();

    TeamMemberDraft draft() const;
    QString chosenRole() const { return m_role; }
    QLineEdit *nameField() const { return m_name; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *choiceChip(int index) const { return m_chips.value(index); }

signals:
    void added(const QString &name, const QString &key);

private:
    QWidget *memberCard();
    QWidget *detailsCard();
    QWidget *permissionsCard();
    void openRoleSheet();
    void openEmployeeSheet();
    void openExpirySheet();
    void openGroupSheet();
    void openAccountSheet();
    void loadExpenseAccounts(const QString &group);
    void refresh();

    QString m_kbzId;
    Row m_organization;
    RowList m_roles;
    RowList m_employees;
    QStringList m_expenseAccounts;
    QString m_role;
    std::optional<Row> m_employee;
    std::optional<QDate> m_expiry;
    QString m_expenseGroup;
    QString m_expenseAccount;
    bool m_submitting = false;
    QPushButton *m_roleButton = nullptr;
    QLabel *m_noRoles = nullptr;
    QLineEdit *m_name = nullptr;
    QWidget *m_employeeRow = nullptr;
    QPushButton *m_employeeButton = nullptr;
    QLabel *m_noEmployees = nullptr;
    QPushButton *m_expiryButton = nullptr;
    QList<QPushButton *> m_chips;
    QWidget *m_expenseRows = nullptr;
    QPushButton *m_groupButton = nullptr;
    QPushButton *m_accountButton = nullptr;
    QPushButton *m_add = nullptr;
};

} // namespace torvane
