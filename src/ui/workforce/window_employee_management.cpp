/*
 * Runs the employee screen, with a form for adding and editing on the first tab and a searchable
 * list on the second. Reads and writes go through runAsync, whose callbacks update the members and
 * then call refreshList(), which rebuilds the list's whole configuration from them. A stored
 * editing id decides whether the next save updates an employee or adds one. Successful saves and
 * deletions reload the employees before they report success, so the message comes after the reload
 * attempt.
 */
#include "ui/workforce/window_employee_management.h"

#include "core/clock.h"
#include "services/ledger/account_service.h"
#include "services/masters/contractor_service.h"
#include "services/masters/employee_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/master_widgets.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/confirmation_sheet.h"
#include "ui/tables/centralized_existing_tab.h"
#include "ui/tables/centralized_tab_bar_view.h"
#include "ui/workforce/employee_detail_sheets.h"
#include "ui/workforce/employee_form.h"
#include "ui/workforce/employee_list_tab.h"
#include "ui/workforce/window_salary_panel_widget.h"

#include <QVBoxLayout>

namespace torvane {

// The tab builders capture this and read the members when they run, which is why m_tabs can be
// created before m_form. The form itself is built at once and not on demand, because the loads
// started below deliver contractors and group names into it.
WindowEmployeeManagement::WindowEmployeeManagement(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowEmployeeManagement");
    // The list is built when its tab is first shown, with the employees loaded by then.
    m_tabs = new CentralizedTabBarView(
        {{QStringLiteral("Add Employee"), QIcon(), [this]() -> QWidget * { return m_form; }},
            {QStringLiteral("Employee List"), QIcon(),
                [this]() -> QWidget * {
                    // The member must be set before refreshList(), which returns early while it is
                    // null.
                    m_list = new CentralizedExistingTab(ExistingTabConfig {});
                    refreshList();
                    return m_list;
                }}},
        CentralizedTabBarView::Pages::KeptOnceShown);
    m_form = new EmployeeForm(m_organization);
    m_tabs->keepBuilt(0, m_form);
    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Dud - Employee Management"),
            .collapsibleSidebar = true,
            .narrowLayout = false},
        m_tabs, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    connect(m_form, &EmployeeForm::saveRequested, this, [this] { saveEmployee(); });
    connect(
        m_form, &EmployeeForm::contractorsRefreshRequested, this, [this] { loadContractors(); });
    // Without a surrounding navigator there is no screen to go back to, and cancelling does
    // nothing.
    connect(m_form, &EmployeeForm::cancelRequested, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    refreshList();
    // The three loads do not wait for one another. Each fills different data, so the order in
    // which they finish does not matter.
    loadEmployees();
    loadContractors();
    loadGroupAccounts();
}

void WindowEmployeeManagement::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowEmployeeManagement"), [](const DestinationArgs &args) {
            return new WindowEmployeeManagement(args.organization);
        });
}

int WindowEmployeeManagement::currentTab() const
{
    return m_tabs->currentIndex();
}

// The delays of this screen follow the navigator's clock when there is one and the system clock
// otherwise. The const_cast is needed because this method is const while the lookup is given a
// non-const widget.
Clock *WindowEmployeeManagement::clock() const
{
    Navigator *navigator = Navigator::of(const_cast<WindowEmployeeManagement *>(this));
    return navigator ? navigator->clock() : Clock::system();
}

// Filters a fresh copy on each call and leaves m_employees whole, so clearing the search brings
// all rows back without another load.
RowList WindowEmployeeManagement::filteredEmployees() const
{
    return MasterWidgets::rowsHolding(m_employees, m_search,
        {QStringLiteral("name"), QStringLiteral("email"), QStringLiteral("role")});
}

// May be called at any time: before the list tab is built it does nothing, and the builder calls
// it again once the list exists. The handlers are created anew for each configuration and capture
// only this, so they work on the current members. Typing in the search stores the text and comes
// back here to filter again.
void WindowEmployeeManagement::refreshList()
{
    if (!m_list)
        return;
    EmployeeListTab::Actions actions;
    actions.select = [this](const Row &row) { selectEmployee(row); };
    actions.edit = [this](const Row &row) { editEmployee(row); };
    actions.remove = [this](const Row &row) { deleteEmployee(row); };
    actions.showContact = [this](const Row &row) { EmployeeDetailSheets::showContact(this, row); };
    actions.showEmployment
        = [this](const Row &row) { EmployeeDetailSheets::showEmployment(this, row); };
    actions.showSalary = [this](const Row &row) { EmployeeDetailSheets::showSalary(this, row); };
    actions.refresh = [this] { loadEmployees(); };
    actions.search = [this](const QString &text) {
        m_search = text;
        refreshList();
    };
    m_list->setConfig(
        EmployeeListTab::config(filteredEmployees(), m_loading, m_deletingId, actions));
}

// The continuation runs after a failed load too. In that case an error is shown and the previous
// employees stay in the list. The order is fixed: list redrawn, continuation, then
// employeesLoaded, so whoever receives the signal finds the continuation's work done.
void WindowEmployeeManagement::loadEmployees(std::function<void()> then)
{
    m_loading = true;
    refreshList();
    runAsync(
        this, [] { return EmployeeService::loadEmployees(); },
        [this, then = std::move(then)](const AsyncResult<RowList> &result) {
            m_loading = false;
            if (result.ok())
                m_employees = result.value();
            else
                MessageComponent::error(
                    this, QStringLiteral("Error loading employees: %1").arg(result.error()));
            refreshList();
            if (then)
                then();
            emit employeesLoaded();
        });
}

// Without a data path nothing is read and the form keeps the contractors it has, but the signal is
// still emitted so that a waiting caller can go on. A failed read hands the form an empty list
// without a message.
void WindowEmployeeManagement::loadContractors()
{
    if (m_organization.value(QStringLiteral("dataPath")).toString().isEmpty()) {
        emit contractorsLoaded();
        return;
    }
    runAsync(
        this, [] { return ContractorService::getContractors(); },
        [this](const AsyncResult<RowList> &result) {
            m_form->setContractors(result.valueOr({}));
            emit contractorsLoaded();
        });
}

// A failed read leaves the form with no group names and shows no error. Unlike the contractors,
// this read does not depend on the data path.
void WindowEmployeeManagement::loadGroupAccounts()
{
    runAsync(
        this, [] { return AccountService::loadGroupAccounts(); },
        [this](const AsyncResult<RowList> &result) {
            QStringList names;
            for (const Row &row : result.valueOr({}))
                names << row.value(QStringLiteral("group_name")).toString();
            m_form->setGroupNames(names);
        });
}

// Works as a toggle on the id: choosing employee 7 opens the salary panel, and choosing 7 again
// while still selected only clears the selection. Choosing another employee replaces the selection
// and opens a panel for that one.
void WindowEmployeeManagement::selectEmployee(const Row &employee)
{
    const QVariant id = employee.value(QStringLiteral("id"));
    if (m_selected && m_selected->value(QStringLiteral("id")) == id) {
        m_selected.reset();
        return;
    }
    m_selected = employee;
    showSalaryPanel(employee);
}

void WindowEmployeeManagement::showSalaryPanel(const Row &employee)
{
    // The callback looks up m_panel when it runs, since the sheet is opened only after this widget
    // exists. It must also clear the selection, or the next click on the same employee would
    // merely deselect and open nothing.
    auto *panel = new WindowSalaryPanelWidget(employee, [this] {
        if (m_panel)
            m_panel->finish({});
        m_selected.reset();
    });
    // Nine tenths of the window height, so a window 1000 pixels high gives a panel of at least
    // 900.
    panel->setMinimumHeight(int(window()->height() * 0.9));
    m_panel = BottomSheet::open(this, panel,
        {.dismissible = false,
            .background = AppTheme::Role::Card,
            .maxWidth = 1600,
            .cornerRadius = 12});
}

void WindowEmployeeManagement::editEmployee(const Row &employee)
{
    // From here on a save updates this employee. The id stays set through a failed save, so a
    // retry updates the same record, and is cleared after a successful one.
    m_editingId = employee.value(QStringLiteral("id"));
    m_tabs->setCurrentIndex(0);
    // The form is filled only after the tab change and a short delay. The row is captured by value
    // because the caller's reference may no longer be valid by then.
    clock()->after(kEditDelayMs, this, [this, employee] {
        m_form->load(employee);
        MessageComponent::info(this,
            QStringLiteral("Editing employee: %1")
                .arg(employee.value(QStringLiteral("name")).toString()));
        emit editLoaded();
    });
}

// Deletion passes two gates: the ledger check, which looks the employee up by name, and the user's
// confirmation. A failed check counts as a refusal, so nothing is deleted when it is unknown
// whether entries exist. The row is marked through m_deletingId only while the check runs, and the
// mark is gone before the confirmation opens.
void WindowEmployeeManagement::deleteEmployee(const Row &employee)
{
    const QString name = employee.value(QStringLiteral("name")).toString();
    m_deletingId = employee.value(QStringLiteral("id")).toString();
    refreshList();
    runAsync(
        this, [name] { return EmployeeService::hasLedgerEntries(name); },
        [this, employee, name](const AsyncResult<bool> &result) {
            m_deletingId.reset();
            refreshList();
            if (!result.ok()) {
                MessageComponent::error(this,
                    QStringLiteral("Error checking employee transactions: %1").arg(result.error()));
                emit deleteFinished(false);
                return;
            }
            if (result.value()) {
                MessageComponent::warning(this,
                    QStringLiteral("Cannot delete %1. This employee has existing transactions in "
                                   "the ledger.")
                        .arg(name));
                emit deleteFinished(false);
                return;
            }
            ConfirmationSheet::showDelete(this, QStringLiteral("Delete Employee"),
                QStringLiteral("Are you sure you want to delete %1? This action cannot be undone.")
                    .arg(name),
                [this, employee] { performDelete(employee); });
        });
}

// Deletes by id, while the name serves only the message. Success is reported from the reload's
// continuation, which also runs when that reload fails, since the deletion itself has already gone
// through by then.
void WindowEmployeeManagement::performDelete(const Row &employee)
{
    const qint64 id = employee.value(QStringLiteral("id")).toLongLong();
    const QString name = employee.value(QStringLiteral("name")).toString();
    runAsync(
        this, [id] { EmployeeService::deleteEmployee(id); },
        [this, name](const AsyncResult<void> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error deleting employee: %1").arg(result.error()));
                emit deleteFinished(false);
                return;
            }
            loadEmployees([this, name] {
                MessageComponent::success(
                    this, QStringLiteral("Employee %1 deleted successfully").arg(name));
                emit deleteFinished(true);
            });
        });
}

void WindowEmployeeManagement::saveEmployee()
{
    if (m_form->isSaving())
        return;
    const EmployeeDraft draft = m_form->draft();
    // A name of blanks alone counts as missing. The test comes before startSaving(), so a refused
    // draft leaves the form ready for another press and needs no finishSave().
    if (draft.name.trimmed().isEmpty()) {
        MessageComponent::error(this, QStringLiteral("Employee name is required"));
        emit saveFinished(false);
        return;
    }
    m_form->startSaving();
    // An empty optional asks for a new employee, a filled one for an update. The id and the draft
    // are copied into the job, so later changes to the form do not reach it.
    const std::optional<qint64> editing
        = m_editingId ? std::optional<qint64>(m_editingId->toLongLong()) : std::nullopt;
    runAsync(
        this, [draft, editing] { EmployeeService::saveEmployee(draft, editing); },
        [this, updated = editing.has_value()](const AsyncResult<void> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error saving employee: %1").arg(result.error()));
                finishSave(false);
                return;
            }
            m_form->showSaved();
            loadEmployees([this, updated] {
                // The id is cleared together with the form; if it stayed, the next new employee
                // would overwrite the one just edited. The wording of the message therefore relies
                // on the captured flag and not on m_editingId.
                m_editingId.reset();
                m_form->clear();
                m_tabs->setCurrentIndex(1);
                MessageComponent::success(this,
                    updated ? QStringLiteral("Employee updated successfully")
                            : QStringLiteral("Employee added successfully"));
                finishSave(true);
            });
        });
}

// Both outcomes of a started save end here. The signal goes out without waiting for the hold time,
// so a receiver should not expect the form to accept another save yet.
void WindowEmployeeManagement::finishSave(bool saved)
{
    // The button stays disabled a moment longer, so a second press cannot save twice.
    clock()->after(kSaveHoldMs, this, [this] { m_form->stopSaving(); });
    emit saveFinished(saved);
}

} // namespace torvane
