#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// Sales vouchers of the signed-in user: header, items, bill sundries, one stock movement per
// item, the "SALE" voucher and the balances it moves. Every save, edit and delete is one
// all-or-nothing unit; nothing here raises.
class SalesService
{
public:
    // {success, sale_id, message "Sale saved successfully", total_amount} or
    // {success false, error, message "Failed to save sale"}.
    static Row saveSale(const QString &party, const RowList &billSundries, const Row &organization,
        const Row &eInvoice, const Row &eWayBill, const QString &gstNature, const RowList &items,
        const QString &materialCentre, const QString &notes, const Row &transport,
        const QDateTime &voucherDate, const QString &voucherNumber,
        const std::optional<QString> &editingSaleId = std::nullopt);

    // Every sale with `sale_items` and `bill_sundry_items`, by voucher date, then as entered.
    static RowList loadExistingSales();
    // The same sales without their lines, only id, voucher_number, voucher_date, account,
    // total_amount and created_at: one read, for figures over many sales.
    static RowList loadSaleHeaders();
    // One sale with `items` and `bill_sundry_items`, or nothing.
    static std::optional<Row> getSaleById(const QString &saleId);
    static bool voucherExists(const QString &voucherNumber);
    // Whether a sale of the user other than `exceptSaleId` bears the number; raises when the
    // check cannot be made, so a caller never takes an unanswered check for a free number.
    static bool voucherNumberTaken(
        const QString &voucherNumber, const std::optional<QString> &exceptSaleId = std::nullopt);
    // Whether the user has a sale with this id; raises when the check cannot be made.
    static bool saleExists(const QString &saleId);
    // Removes the sale's vouchers and takes their lines back out of the stored balances.
    static void deleteTransactionEntriesBySaleId(const QString &saleId);
    // Removes the sale with its vouchers, items, bill sundries and stock movements; true when
    // it was the user's sale and everything went.
    static bool deleteSale(const QString &saleId);

    // The number itself when no voucher of the user bears it, else "<base>_<ms>", and after
    // ten taken candidates "<base>_<8 characters of a UUID>".
    static QString generateUniqueVoucherNumber(const QString &base, const QString &userId);
};

} // namespace torvane
