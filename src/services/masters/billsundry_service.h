#pragma once

#include "core/row.h"

namespace torvane {

// The signed-in owner's bill-sundry accounts for the sales and purchase screens.
class BillsundryService
{
public:
    // Whole `accounts` rows of type "BillSundry", Z to A by name, each with `name`, `type`
    // ("addition" when unset) and `isPositive` added; empty when signed out or on any error.
    static RowList getBillSundries();

    static Row sundryMap(const Row &account);
};

} // namespace torvane
