#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace torvane {

// What the voucher view panel reads of a saved sale or purchase, with the fallbacks of each key,
// and the figures of its Billing Information in paise.
class SalesPurchaseInvoiceData
{
public:
    // A voucher is a purchase when the map given to the panel has `purchase_items`, `items`
    // or `party`; otherwise a sale.
    static bool isPurchase(const Row &voucher);
    // "Invoice Details" as label and value pairs, in order.
    static QList<std::pair<QString, QString>> voucherFields(const Row &data, bool purchase);
    static QVariantList itemsOf(const Row &data, bool purchase);
    static QVariantList billSundriesOf(const Row &data);
    static Money itemAmount(const QVariantList &items);
    static Money billSundryAmount(const Row &data);
    static Money discountAmount(const Row &data);
    // A purchase's stored total when it has one, else items + bill sundries − discount.
    static Money totalAmount(const Row &data, bool purchase);
    // "05 Apr 2025" for an ISO date; other texts as they are; "N/A" for none.
    static QString formatDate(const QVariant &value);
};

} // namespace torvane
