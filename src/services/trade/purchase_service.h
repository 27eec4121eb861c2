#pragma once

#include "core/row.h"
#include "services/trade/trade_sundry_accounts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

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

    // The signed-in user's purchases, each with its item rows under both `items` and
    // `purchase_items` and its bill sundries under both `billSundryItems` and
    // `bill_sundry_items`; by the day of `voucher_date` (a missing or unreadable date counts as
    // 1 Jan 1970), oldest first, then by voucher number in natural order ("PUV_9" before
    // "PUV_10"). Empty when nobody is signed in or the read fails.
    static RowList loadExistingPurchase();
    // The select lists of a narrower read, for figures over many purchases; `purchase` names
    // `id`, `voucher_date` and `voucher_number`, which the lines and the order need.
    struct PurchaseColumns
    {
        QString purchase;
        QString items;
        QString sundries;
    };
    static RowList loadExistingPurchase(const PurchaseColumns &columns);
    // Where each purchase of a list goes in that order, from their `voucher_date` and
    // `voucher_number` texts, equal ones as given; nothing when the list stands in order.
    static std::optional<QList<qsizetype>> listingOrder(
        const QStringList &dates, const QStringList &numbers);
    // One purchase of the user with `items`, `purchase_items`, and its bill sundries under both
    // `bill_sundry_items` and `billSundryItems`; nothing when there is none or the read fails.
    static std::optional<Row> getPurchaseById(const QString &purchaseId);
    // Removes the purchase with everything it posted: {success, message "Purchase deleted
    // successfully"} or {success false, error}.
    static Row deletePurchase(const QString &purchaseId);
    // Whether another of the user's purchases than `excludePurchaseId` carries the number in its
    // stored form; false when the check fails.
    static bool voucherExists(const QString &voucherNumber,
        const std::optional<QString> &excludePurchaseId = std::nullopt);

    // "PUV_" in front of the trimmed number unless it already has it.
    static QString storedNumber(const QString &voucherNumber);
    // "CGST Input (9.0%)" -> "CGST Input (9%)".
    static QString ledgerNameOf(const QString &label);
    // Where a bill-sundry account made by a purchase belongs when its name names a GST kind
    // ("CGST Input (9%)"): the group, gst_nature and gst_type of a tax account
    // (TradeSundryAccounts); empty for any other sundry.
    static Row taxColumns(const QString &accountName);

    static constexpr const char *kSundryCreator = TradeSundryAccounts::kCreator;
};

} // namespace torvane
