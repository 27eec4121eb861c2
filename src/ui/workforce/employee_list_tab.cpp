#include "ui/workforce/employee_list_tab.h"

#include "core/number_text.h"
#include "ui/masters/master_widgets.h"
#include "ui/tables/table_chip.h"

namespace torvane {

namespace {

const QColor kPurple(0x6A, 0x0D, 0xAD);

TableColumnConfig chipColumn(const QString &label, const QString &key, const QString &text,
    const QColor &color, std::function<void(const Row &)> open)
{
    TableColumnConfig column {label, key, 2};
    column.cellBuilder = TableChip::cell(text, color, std::move(open));
    return column;
}

} // namespace

QString EmployeeListTab::rupees(const QVariant &amount)
{
    return NumberText::rupees(amount.toDouble());
}

ExistingTabConfig EmployeeListTab::config(const RowList &shown, bool loading,
    const std::optional<QString> &deletingId, const Actions &actions)
{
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
    name.textColor = kPurple;
    name.fontWeight = QFont::DemiBold;
    name.useTableTextColor = false;

    TableColumnConfig balance {QStringLiteral("Balance"), QStringLiteral("balance"), 2, true};
    balance.formatter = [](const QVariant &value) { return rupees(value); };
    balance.fontWeight = QFont::DemiBold;
    balance.useTableTextColor = false;
    balance.cellColor = [](const Row &row) -> std::optional<QColor> {
        return row.value("balance").toDouble() < 0 ? QColor(0xB7, 0x1C, 0x1C)
                                                   : QColor(0x1B, 0x5E, 0x20);
    };

    TableColumnConfig status {QStringLiteral("Status"), QStringLiteral("status"), 2};
    status.formatter = [](const QVariant &value) { return value.toString().toUpper(); };
    status.chip = true;
    status.useTableTextColor = false;
    status.cellColor = [](const Row &row) -> std::optional<QColor> {
        return row.value("status") == QLatin1String("active") ? QColor(0x1B, 0x5E, 0x20)
                                                              : QColor(0x75, 0x75, 0x75);
    };

    c.columns = {name,
        chipColumn(QStringLiteral("Contact"), QStringLiteral("contact"),
            QStringLiteral("Contact Info"), kPurple, actions.showContact),
        chipColumn(QStringLiteral("Detail"), QStringLiteral("contact"),
            QStringLiteral("Employment"), QColor(0xEF, 0x6C, 0x00), actions.showEmployment),
        chipColumn(QStringLiteral("Salary"), QStringLiteral("salary"),
            QStringLiteral("Salary Info"), QColor(0x2E, 0x7D, 0x32), actions.showSalary),
        balance, status};
    return c;
}

} // namespace torvane
