/*
 * Copies a sale row and fills its column names from other spellings of the same values, so that
 * code reading the result needs to know just one key for each.
 */
#include "services/documents/sale_document_keys.h"

#include "services/documents/document_parts.h"

namespace torvane {

Row SaleDocumentKeys::canonical(const Row &sale)
{
    static const QList<std::pair<QString, QStringList>> columns {
        {"voucher_number", {"voucherNumber", "voucher_no", "voucherNo"}},
        {"voucher_date", {"voucherDate"}},
        {"account", {"party", "accountName"}},
        {"billing_state", {"billingState"}},
        // Where the goods go: the billing party's state, else the party's own.
        {"place_of_supply",
            {"placeOfSupply", "billing_state", "billingState", "party_state", "partyState"}},
        {"billing_address1", {"billingAddress1", "billing_address"}},
        {"billing_gst_no", {"billingGSTNo", "billing_gstin"}},
        {"shipping_address", {"shippingAddress"}},
        {"shipping_address1", {"shippingAddress1"}},
        {"bill_sundry_items", {"billSundryItems", "bill_sundries", "billSundries"}},
        {"total_amount", {"totalAmount"}},
    };
    Row out = sale;
    // Lookups read the given sale, not the copy being filled, so no entry depends on an earlier
    // one. An empty string counts as missing but a number 0 does not: an empty voucher_number
    // beside a voucherNo of S-12 becomes S-12, while a total_amount of 0 stays.
    for (const auto &[column, others] : columns) {
        const QVariant own = DocumentParts::firstOf(sale, {column});
        if (own.isValid() && !(own.typeId() == QMetaType::QString && own.toString().isEmpty()))
            continue;
        const QVariant other = DocumentParts::firstOf(sale, others);
        if (other.isValid())
            out.insert(column, other);
    }
    return out;
}

} // namespace torvane
