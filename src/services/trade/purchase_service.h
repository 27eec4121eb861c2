#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// Purchase vouchers of the signed-in user: header, items, bill sundries, inward stock
// movements with their stock lines, missing bill-sundry accounts, the "PURCHASE" voucher and
// the balances it moves. Every save, edit and delete is one all-or-nothing unit.
class PurchaseService
{
public:
    // {success, purchase_id, message "Purchase saved successfully", total_amount} or
    // {success false, message}.
    static Row savePurchase(const RowList &billSundries, const Row &organization,
        const QString &gstNature, const RowList &items, const QString &materialCentre,
        const QString &notes, const QString &party, const QString &sourceTag,
        const QDateTime &voucherDate, const QString &voucherNumber,
        const std::optional<QString> &editingPurchaseId = std::nullopt,
        const Row &transportDetails = {});
    static Row updatePurchase(const RowList &billSundries, const Row &organization,
        const QString &gstNature, const RowList &items, const QString &materialCentre,
        const QString &notes, const QString &party, const QString &purchaseId,
        const Row &transportDetails, const QDateTime &voucherDate, const QString &voucherNumber);

    // The user's purchases with `purchase_items` and `purchase_bill_sundry`, by voucher number
    // in natural order ("PUV_9" before "PUV_10").
    static RowList loadPurchases();
    // One purchase of the user with `items`, `purchase_items`, and its bill sundries under both
    // `bill_sundry_items` and `billSundryItems`; nothing when there is none or the read fails.
    static std::optional<Row> getPurchaseById(const QString &purchaseId);
    // Removes the purchase with everything it posted; true when it was the user's.
    static bool deletePurchase(const QString &purchaseId);

    // "PUV_" in front of the trimmed number unless it already has it.
    static QString storedNumber(const QString &voucherNumber);
    // "CGST Input (9.0%)" -> "CGST Input (9%)".
    static QString ledgerNameOf(const QString &label);
};

} // namespace torvane
