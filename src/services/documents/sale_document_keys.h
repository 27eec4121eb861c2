#pragma once

#include "core/row.h"

namespace torvane {

// A sale row as the documents read it: by its column names. Screens that hand the sale under
// other spellings (billingAddress1, billingGSTNo, billSundryItems, ...) have those read here,
// once, as the columns they stand for; a column that holds a value keeps it.
class SaleDocumentKeys
{
public:
    static Row canonical(const Row &sale);
};

} // namespace torvane
