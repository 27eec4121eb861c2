#pragma once

#include "core/row.h"
#include "ui/foundation/bottom_sheet.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace torvane {

class Clock;
class CentralizedExistingTab;
class CentralizedTabBarView;
class EmployeeForm;
class WorkingScreenFrame;

// The employee master: tab 0 adds or edits an employee (a ledger account of type "Employee"),
// tab 1 lists them with their ledger balances; a tapped row opens its salary panel.
class WindowEmployeeManagement : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kEditDelayMs = 300;
    static constexpr int kSaveHoldMs = 800;

    explicit WindowEmployeeManagement(const Row &organization, QWidget *parent = nullptr);
    // Under "WindowEmployeeManagement", opened with the organization.
    static void registerDestination();

    WorkingScreenFrame *frame() const { return m_frame; }
    CentralizedTabBarView *tabs() const { return m_tabs; }
    EmployeeForm *form() const { return m_form; }
    // The list's page, once its tab has been shown.
    CentralizedExistingTab *listTab() const { return m_list; }
    int currentTab() const;
    const RowList &employees() const { return m_employees; }
    RowList filteredEmployees() const;
    std::optional<QVariant> editingId() const { return m_editingId; }
    std::optional<Row> selectedEmployee() const { return m_selected; }
    BottomSheet *salaryPanel() const { return m_panel; }

    void loadEmployees(std::function<void()> then = {});
    void loadContractors();
    void loadGroupAccounts();
    void selectEmployee(const Row &employee);
    void editEmployee(const Row &employee);
    void deleteEmployee(const Row &employee);
    void saveEmployee();

signals:
    void employeesLoaded();
    void contractorsLoaded();
    void editLoaded();
    void saveFinished(bool saved);
    // The delete ended: true when the employee was removed; false when refused or failed.
    void deleteFinished(bool deleted);

private:
    void refreshList();
    void showSalaryPanel(const Row &employee);
    void performDelete(const Row &employee);
    void finishSave(bool saved);
    Clock *clock() const;

    Row m_organization;
    WorkingScreenFrame *m_frame;
    CentralizedTabBarView *m_tabs;
    EmployeeForm *m_form = nullptr;
    CentralizedExistingTab *m_list = nullptr;
    RowList m_employees;
    bool m_loading = true;
    QString m_search;
    std::optional<Row> m_selected;
    std::optional<QVariant> m_editingId;
    std::optional<QString> m_deletingId;
    QPointer<BottomSheet> m_panel;
};

} // namespace torvane
