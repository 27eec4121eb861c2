#pragma once

#include "core/row.h"
#include "ui/tables/centralized_existing_tab.h"

#include <functional>
#include <optional>

namespace torvane {

// The "Employee List" tab's table: the name, the three chips that open the detail sheets, the
// ledger balance and the status.
class EmployeeListTab
{
public:
    struct Actions
    {
        std::function<void(const Row &)> select;
        std::function<void(const Row &)> edit;
        std::function<void(const Row &)> remove;
        std::function<void(const Row &)> showContact;
        std::function<void(const Row &)> showEmployment;
        std::function<void(const Row &)> showSalary;
        std::function<void()> refresh;
        std::function<void(const QString &)> search;
    };

    static ExistingTabConfig config(const RowList &shown, bool loading,
        const std::optional<QString> &deletingId, const Actions &actions);
    // "₹" and the amount with two decimals, no grouping: "₹-500.00".
    static QString rupees(const QVariant &amount);
};

} // namespace torvane
