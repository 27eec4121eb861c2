/*
 * Turns a list of employee rows into the configuration an existing-records table is drawn from.
 * One function sets the texts, hands the caller's callbacks to the table and describes the
 * columns, with small lambdas that format a value or pick a colour from its row. No state is kept
 * between calls, so a change in the rows, the loading flag or the id being deleted shows only
 * through a newly built configuration.
 */
#include "ui/workforce/employee_list_tab.h"

#include "ui/foundation/app_theme.h"
#include "ui/masters/master_widgets.h"
#include "ui/tables/table_chip.h"

namespace torvane {

namespace {

// The caption is fixed for the whole column and is not read from the row; the key only names the
// column's field.
TableColumnConfig chipColumn(const QString &label, const QString &key, const QString &text,
    AppTheme::Role color, std::function<void(const Row &)> open)
{
    TableColumnConfig column {label, key, 2};
    column.cellBuilder = TableChip::cell(text, color, std::move(open));
    return column;
}

} // namespace

QString EmployeeListTab::rupees(const QVariant &amount)
{
    // A missing or non-numeric amount converts to 0 and shows as "₹0.00"; 1234.5 shows as
    // "₹1234.50".
    return QStringLiteral("₹") + QString::number(amount.toDouble(), 'f', 2);
}

ExistingTabConfig EmployeeListTab::config(const RowList &shown, bool loading,
    const std::optional<QString> &deletingId, const Actions &actions)
{
    using Role = AppTheme::Role;
    ExistingTabConfig c;
    c.title = QStringLiteral("Employee Management");
    c.subtitle = QStringLiteral("Manage and track all your employees");
    c.rows = shown;
    c.onRowTap = actions.select;
    c.actions = MasterWidgets::editDeleteActions(actions.edit, actions.remove);
    c.loadingRowId = deletingId;
    c.isLoading = loading;
    c.onRefresh = actions.refresh;
    c.searchHint = QStringLiteral("Search employees by name, email, or role...");
    c.onSearch = actions.search;

    TableColumnConfig name {QStringLiteral("Name"), QStringLiteral("name"), 3};
    name.formatter = [](const QVariant &value) {
        return value.toString().isEmpty() ? QStringLiteral("N/A") : value.toString();
    };
    name.textRole = Role::PurpleAccent;
    name.fontWeight = QFont::DemiBold;
    name.useTableTextColor = false;

    TableColumnConfig balance {QStringLiteral("Balance"), QStringLiteral("balance"), 2, true};
    balance.formatter = [](const QVariant &value) { return rupees(value); };
    balance.fontWeight = QFont::DemiBold;
    balance.useTableTextColor = false;
    // Reads the raw number from the row, not the formatted text. Zero counts as positive, so a
    // settled balance takes the Positive colour.
    balance.cellRole = [](const Row &row) -> std::optional<AppTheme::Role> {
        return row.value("balance").toDouble() < 0 ? Role::Negative : Role::Positive;
    };

    TableColumnConfig status {QStringLiteral("Status"), QStringLiteral("status"), 2};
    status.formatter = [](const QVariant &value) { return value.toString().toUpper(); };
    status.chip = true;
    status.useTableTextColor = false;
    status.cellRole = [](const Row &row) -> std::optional<AppTheme::Role> {
        // The comparison is case-sensitive and uses the stored value, while the formatter's upper
        // case affects only what is shown: "active" reads "ACTIVE" in the Positive colour, and
        // another value is muted.
        return row.value("status") == QLatin1String("active") ? Role::Positive : Role::MutedText;
    };

    c.columns = {name,
        chipColumn(QStringLiteral("Contact"), QStringLiteral("contact"),
            QStringLiteral("Contact Info"), Role::PurpleAccent, actions.showContact),
        chipColumn(QStringLiteral("Detail"), QStringLiteral("contact"),
            QStringLiteral("Employment"), Role::Warning, actions.showEmployment),
        chipColumn(QStringLiteral("Salary"), QStringLiteral("salary"),
            QStringLiteral("Salary Info"), Role::Positive, actions.showSalary),
        balance, status};
    return c;
}

} // namespace torvane
