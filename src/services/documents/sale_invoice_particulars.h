#pragma once

#include "core/row.h"

namespace torvane {

// What a sale's tax invoice prints that the sale row and its lines need not hold themselves,
// read from the signed-in user's books: the customer's address, GSTIN and state from the
// party's account, and each line's HSN code from its product. A value the sale holds is kept;
// without a session nothing is read. A failed read raises its CloudError, so an invoice is never
// printed short of a particular because the books could not be reached.
class SaleInvoiceParticulars
{
public:
    // `sale` by its column names (SaleDocumentKeys::canonical): billing_address1,
    // billing_gst_no and billing_state from the account of `account_id`, else of the account
    // named `account`; place_of_supply from billing_state when it has none.
    static Row withParty(const Row &sale);
    // hsn_code of each line from the product of its `product_id`, else of its `product_name`.
    static RowList withHsnCodes(const RowList &items);
};

} // namespace torvane
