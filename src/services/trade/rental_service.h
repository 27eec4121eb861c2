#pragma once

#include "core/models/product_model.h"
#include "core/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// Rental agreements of the signed-in user: the `rentals` row, stock out and back, and the
// "RENTAL", "RENTAL_DEPOSIT" and "RENTAL_RECEIPT" vouchers with the balances they move. Each
// operation is one all-or-nothing unit and answers {success, message}; nothing raises.
class RentalService
{
public:
    static Row createRentalTransaction(const Row &rental, const std::optional<QString> &party,
        const std::optional<ProductModel> &product, double quantity);
    static Row createRentalReceipt(const QString &overdueTime, const QString &party,
        const QString &productName, double productQuantity, const QString &remarks, qint64 rentalId,
        double damageCharges, double depositAmount, double finalAmount, double totalAmount,
        double overdueCharge, const QDateTime &returnDate, const QString &returnTime,
        const QString &voucherNo);
    // Removes the rental, its receipts and vouchers (balances follow), and puts stock back
    // only while the rental is still out.
    static Row deleteRental(const QString &voucherNo);
    // Writes `changes` into the rental numbered `voucherNo`; while it is still out, its stock-out
    // and vouchers are posted afresh from the new values.
    static Row updateRental(const QString &voucherNo, const Row &changes);
    // "RNTL-" and one more than the greatest stored number; the listed count plus one when the
    // numbers cannot be read.
    static QString nextVoucherNumber(int listedRentals);
    // False also when the read fails: the creation checks again.
    static bool voucherNumberExists(const QString &voucherNo);
    // The deposit voucher's accounts, amounts and narration under the `deposit_` keys; empty
    // when the rental has none.
    static Row getDepositDetails(const QVariant &rentalId);
    static RowList getRentals();
};

} // namespace torvane
