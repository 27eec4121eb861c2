#pragma once

#include "core/row.h"

namespace torvane {

// Flags go out in their column's own type: 1/0 where the column is an integer, true/false
// where it is a boolean.
// The chart every new organization starts with: 15 parent groups, 24 groups and 76 ledger
// accounts, linked by name (a group names its parent in `parent_group`, an account its group in
// `group_account`). Other services find several of these rows by their exact names, so the
// names are data. Each list is the column values of the cloud rows, user_id excluded.
class DefaultChartOfAccounts
{
public:
    static RowList parentGroups(); // parent_group_name, root_category, account_type, flags
    static RowList groups();
    static RowList accounts();
};

} // namespace torvane
