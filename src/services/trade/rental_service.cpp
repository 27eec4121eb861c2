/*
 * Creates, returns, edits, deletes and reads the signed-in user's rentals, and keeps stock and
 * ledger vouchers in step with them. Each write checks its input, then runs its database work in
 * one atomic unit and turns any exception into a result row with a message. Creating and editing
 * share one posting routine for stock-out, rental voucher and deposit voucher. The rental id
 * stored on each voucher is what later removes or looks up those postings. A completed status
 * marks a rental whose stock is back, and returning, editing and deleting all branch on it.
 */
#include "rental_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/zamko_logger.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/voucher_writer.h"
#include "services/stock/centralized_stock_service.h"
#include "services/trade/rental_figures.h"

#include <stdexcept>

namespace torvane {

using cloud::Order;

namespace {

// One entry of a voucher. The lines built here fill either the debit or the credit and leave the
// other at zero.
struct Line
{
    QString account;
    Money debit;
    Money credit;
    QString narration;
};

// Writes one voucher with its entries. `total` goes on both the debit and the credit side of the
// header and is not compared with `lines`, so the caller must pass lines whose debits and credits
// each add up to it.
void postVoucher(const QString &type, const QString &number, const QString &date, Money total,
    const QString &narration, const QVariant &rentalId, const QList<Line> &lines,
    const QString &userId)
{
    VoucherDraft draft;
    draft.voucherType = type;
    draft.voucherNo = number;
    draft.transactionDate = date;
    draft.longNarration = narration;
    draft.totalDebit = total;
    draft.totalCredit = total;
    // removeVouchersOf and getDepositDetails find the voucher again through this id; a voucher
    // posted without it would outlive its rental.
    draft.rentalId = rentalId;
    draft.moveBalances = true;
    for (const Line &l : lines)
        draft.entries.append({{VoucherColumns::account, l.account},
            {VoucherColumns::debitAmount, l.debit.toDouble()},
            {VoucherColumns::creditAmount, l.credit.toDouble()},
            {VoucherColumns::shortNarration, l.narration}});
    VoucherWriter::create(draft, userId);
}

// Keeps a decimal mark on whole amounts for the narration: 50 gives "50.0" and 12.5 stays "12.5".
// Exponent forms are left as they are.
QString shortDecimal(double value)
{
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

Row result(bool success, const QString &message)
{
    return {{QStringLiteral("success"), success}, {QStringLiteral("message"), message}};
}

// The stock-out, the RENTAL voucher and, where one was taken, the deposit voucher of a stored
// rental row.
void postRental(const Row &rental, const QVariant &rentalId, const std::optional<QString> &party,
    const std::optional<QString> &product, double quantity, const QString &userId)
{
    const QString voucherNo = rental.value(QStringLiteral("voucher_no")).toString();
    const double rent = rental.value(QStringLiteral("rent_amount")).toDouble();
    // Both callers reject a quantity that is not above 0 when there is a product, which the
    // division below relies on. A rent of 600 for 3 pieces is recorded at 200 each.
    if (product) {
        CentralizedStockService::addRentalTransaction(*product, *product, voucherNo, voucherNo,
            QStringLiteral("Rental: %1 - %2")
                .arg(voucherNo, rental.value(QStringLiteral("account_name")).toString()),
            quantity, rent / quantity);
    }
    // Without a party there is no account to debit, so neither voucher is posted; the stock-out
    // above still stands.
    if (!party)
        return;
    // The rent stands in only when the row has no `total_rental_amount` key at all, as for a
    // rental of a single period.
    const Money total
        = Money::fromDouble(rental.value(QStringLiteral("total_rental_amount"), rent).toDouble());
    const QString item = rental.value(QStringLiteral("product_name")).toString().isEmpty()
        ? QStringLiteral("Property")
        : rental.value(QStringLiteral("product_name")).toString();
    const QString date = rental.value(QStringLiteral("voucher_date")).toString();
    // The tenant owes the total and Rental Income earns it: a total of 1000 is a debit of 1000 on
    // the party and a credit of 1000 on the income account.
    postVoucher(QStringLiteral("RENTAL"), voucherNo, date, total,
        QStringLiteral("Rental transaction for %1 - Tenant: %2").arg(item, *party), rentalId,
        {{*party, total, Money(), QStringLiteral("Rental: %1").arg(item)},
            {QStringLiteral("Rental Income"), Money(), total,
                QStringLiteral("Rent from %1").arg(item)}},
        userId);
    const Money deposit
        = Money::fromDouble(rental.value(QStringLiteral("credit_amount")).toDouble());
    const QString depositAccount = rental.value(QStringLiteral("credit_account")).toString();
    // All three must hold: the deposit section is switched on, the amount is above zero and an
    // account is named to receive it. Otherwise the rental has no deposit voucher.
    if (rental.value(QStringLiteral("deposit_expanded")).toBool() && deposit > Money()
        && !depositAccount.isEmpty()) {
        // The entries run the other way round for the tenant: the receiving account is debited and
        // the party credited. After a total of 1000 and a deposit of 300 the party owes 700. The
        // "DEP-" prefix keeps the number apart from the rental's own.
        postVoucher(QStringLiteral("RENTAL_DEPOSIT"), QStringLiteral("DEP-") + voucherNo, date,
            deposit, QStringLiteral("Security deposit for rental %1 - %2").arg(voucherNo, item),
            rentalId,
            {{depositAccount, deposit, Money(), QStringLiteral("Security deposit received")},
                {*party, Money(), deposit, QStringLiteral("Security deposit from %1").arg(*party)}},
            userId);
    }
}

// Ignores case, so "completed" counts too. A rental without a status counts as still out.
bool isCompleted(const Row &rental)
{
    return rental.value(QStringLiteral("status"))
               .toString()
               .compare(QStringLiteral("Completed"), Qt::CaseInsensitive)
        == 0;
}

// Covers rental, deposit and receipt vouchers alike, since postVoucher stores the rental id on
// each. They go one by one through VoucherWriter, the same class that posted them, instead of by a
// bulk delete of the table rows.
void removeVouchersOf(const QVariant &rentalId, const QString &userId)
{
    for (const Row &v : SignedInOwner::from(VoucherColumns::transactions, userId)
                            .select(VoucherColumns::id)
                            .eq(VoucherColumns::rentalId, rentalId)
                            .execute())
        VoucherWriter::remove(v.value(VoucherColumns::id).toString(), userId);
}

} // namespace

// Input checks come first and need no database work; the row, the stock-out and the vouchers then
// follow in one unit. `product` and `quantity` drive the stock movement, while the amounts and the
// deposit are read from `rental`. Failures do not escape as exceptions: the caller has to look at
// `success`.
Row RentalService::createRentalTransaction(const Row &rental, const std::optional<QString> &party,
    const std::optional<ProductModel> &product, double quantity)
{
    try {
        // Trimmed here and used in this form for the duplicate check and the stored row, so
        // surrounding spaces cannot make a taken number look new.
        const QString voucherNo = rental.value(QStringLiteral("voucher_no")).toString().trimmed();
        if (voucherNo.isEmpty())
            throw std::runtime_error("Voucher number is required");
        if (rental.value(QStringLiteral("account_name")).toString().trimmed().isEmpty())
            throw std::runtime_error("Party name is required");
        const double rent = rental.value(QStringLiteral("rent_amount")).toDouble();
        if (!(rent > 0))
            throw std::runtime_error("Rent amount must be greater than 0");
        const QString userId = SignedInOwner::requireUserId();
        // Without a product the quantity is not looked at, as nothing leaves the stock.
        if (product && !(quantity > 0))
            throw std::runtime_error("Invalid quantity for stock update");
        // Same fallback and rounding as in postRental, so the amount reported back equals the one
        // posted.
        const Money total = Money::fromDouble(
            rental.value(QStringLiteral("total_rental_amount"), rent).toDouble());
        // An exception from any step ends the unit, so a stored rental without its stock-out or
        // vouchers cannot remain.
        db().atomically([&] {
            // Looks among this user's rentals only; two users may hold the same number.
            if (SignedInOwner::from(QStringLiteral("rentals"), userId)
                    .select(QStringLiteral("id"))
                    .eq(QStringLiteral("voucher_no"), voucherNo)
                    .count()
                > 0)
                throw std::runtime_error("Voucher number already exists!");
            // Works on a copy whose owner and number overwrite whatever the caller put there.
            Row row = rental;
            row.insert(QStringLiteral("user_id"), userId);
            row.insert(QStringLiteral("voucher_no"), voucherNo);
            row.insert(QStringLiteral("created_at"), DateFormat::isoLocalNow());
            row.insert(QStringLiteral("updated_at"), DateFormat::isoLocalNow());
            // The vouchers need the new row's id, so it is read back from the insert before
            // anything is posted.
            const QVariant rentalId = db().from(QStringLiteral("rentals"))
                                          .insert(row)
                                          .select(QStringLiteral("id"))
                                          .single()
                                          .value(QStringLiteral("id"));
            // Gets `row`, not `rental`, so the postings carry the trimmed voucher number.
            postRental(row, rentalId, party,
                product ? std::optional<QString>(product->productName) : std::nullopt, quantity,
                userId);
        });
        // Logged after the unit has finished, so a creation that failed leaves no log entry.
        ZamkoLogger::logCreate(QStringLiteral("Rental"), voucherNo, QStringLiteral("Manual"), {});
        return {{QStringLiteral("success"), true},
            {QStringLiteral("message"),
                QStringLiteral("Rental transaction completed successfully")},
            {QStringLiteral("voucher_no"), rental.value(QStringLiteral("voucher_no"))},
            {QStringLiteral("total_amount"), total.toDouble()}};
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error in rental transaction: %1").arg(error.what()));
        return result(
            false, QStringLiteral("Failed to create rental transaction: %1").arg(error.what()));
    }
}

// Takes a rental back: marks it completed, stores the receipt, returns the stock and posts the
// charges. Only the overdue and damage charges reach the ledger. `depositAmount` and `finalAmount`
// are just recorded on the receipt, and `totalAmount` also sets the rate of the stock movement.
Row RentalService::createRentalReceipt(const QString &overdueTime, const QString &party,
    const QString &productName, double productQuantity, const QString &remarks, qint64 rentalId,
    double damageCharges, double depositAmount, double finalAmount, double totalAmount,
    double overdueCharge, const QDateTime &returnDate, const QString &returnTime,
    const QString &voucherNo)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        // A charge below 0 would post lines that do not balance.
        if (damageCharges < 0 || overdueCharge < 0)
            throw std::runtime_error("Charges cannot be negative");
        db().atomically([&] {
            // Restricted to the user's own rows, so the id of someone else's rental ends in
            // "Rental not found".
            const auto rental = SignedInOwner::from(QStringLiteral("rentals"), userId)
                                    .select(QStringLiteral("id, status"))
                                    .eq(QStringLiteral("id"), rentalId)
                                    .maybeSingle();
            if (!rental)
                throw std::runtime_error("Rental not found");
            // A second return would put the stock back and post the charges again.
            if (isCompleted(*rental))
                throw std::runtime_error("Rental already returned");
            // Only while the status is still the one read, so a return that finished in
            // between is not taken twice.
            const QVariant status = rental->value(QStringLiteral("status"));
            auto completing = SignedInOwner::from(QStringLiteral("rentals"), userId)
                                  .update({{QStringLiteral("status"), QStringLiteral("Completed")}})
                                  .eq(QStringLiteral("id"), rentalId);
            // In SQL a comparison with NULL matches no row, so a rental stored without a status
            // needs the separate null test.
            if (status.isNull())
                completing.is(QStringLiteral("status"));
            else
                completing.eq(QStringLiteral("status"), status);
            // The update returns the rows it changed. None means that the status is no longer the
            // one read above, and the exception stops the unit before a receipt or posting is
            // written.
            if (completing.select(QStringLiteral("id")).execute().isEmpty())
                throw std::runtime_error("Rental already returned");
            db().from(QStringLiteral("rental_receipts"))
                .insert(Row {{QStringLiteral("user_id"), userId},
                    {QStringLiteral("rental_id"), rentalId},
                    {QStringLiteral("voucher_no"), voucherNo},
                    {QStringLiteral("return_date"), DateFormat::isoLocal(returnDate)},
                    {QStringLiteral("return_time"), returnTime},
                    {QStringLiteral("overdue_time"), overdueTime},
                    {QStringLiteral("overdue_charge"), overdueCharge},
                    {QStringLiteral("damage_charges"), damageCharges},
                    {QStringLiteral("original_rental_amount"), totalAmount},
                    {QStringLiteral("deposit_amount"), depositAmount},
                    {QStringLiteral("final_amount"), finalAmount},
                    {QStringLiteral("remarks"), remarks},
                    {QStringLiteral("status"), QStringLiteral("Completed")},
                    {QStringLiteral("created_at"), DateFormat::isoLocalNow()},
                    {QStringLiteral("created_by"),
                        SupabaseService::getCurrentUserEmail().value_or(QStringLiteral("user"))}})
                .execute();
            // A rental without goods, such as a property let by name only, has no stock to bring
            // back.
            if (!productName.isEmpty() && productQuantity > 0) {
                const QString reference = QStringLiteral("RETURN-") + voucherNo;
                // The negative quantity reverses the stock-out made by postRental. The rate
                // spreads the total over the pieces: 600 for 3 gives 200, and a total of 0 gives a
                // rate of 0.
                CentralizedStockService::addRentalTransaction(productName, productName, reference,
                    reference, QStringLiteral("Stock returned from rental %1").arg(voucherNo),
                    -productQuantity, totalAmount > 0 ? totalAmount / productQuantity : 0.0);
            }
            const Money overdue = Money::fromDouble(overdueCharge);
            const Money damage = Money::fromDouble(damageCharges);
            // A return without charges posts no voucher at all.
            if (overdue + damage > Money()) {
                // One debit for the sum faces a separate credit for each charge: overdue 200 and
                // damage 50 debit the party 250 and credit Rental Income 200 and 50. A charge of
                // zero gets no line.
                QList<Line> lines {
                    {party, overdue + damage, Money(), QStringLiteral("Rental receipt charges")}};
                if (overdue > Money())
                    lines.append({QStringLiteral("Rental Income"), Money(), overdue,
                        QStringLiteral("Overdue charges")});
                if (damage > Money())
                    lines.append({QStringLiteral("Rental Income"), Money(), damage,
                        QStringLiteral("Damage charges")});
                postVoucher(QStringLiteral("RENTAL_RECEIPT"),
                    QStringLiteral("RENTAL-RECEIPT-") + voucherNo, DateFormat::isoLocal(returnDate),
                    overdue + damage,
                    QStringLiteral("Rental receipt charges for %1 - Overdue: %2, Damage: %3")
                        .arg(voucherNo, shortDecimal(overdueCharge), shortDecimal(damageCharges)),
                    rentalId, lines, userId);
            }
        });
        return result(true, QStringLiteral("Rental receipt created successfully"));
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error creating rental receipt: %1").arg(error.what()));
        return result(false, QStringLiteral("Failed to create receipt: %1").arg(error.what()));
    }
}

// Undoes a rental from the outside in: stock, vouchers, receipts and last the rental row. The row
// is read first because its id, product and status decide what there is to undo.
Row RentalService::deleteRental(const QString &voucherNo)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        db().atomically([&] {
            const Row rental = SignedInOwner::from(QStringLiteral("rentals"), userId)
                                   .select(QStringLiteral("*"))
                                   .eq(QStringLiteral("voucher_no"), voucherNo)
                                   .single();
            const QVariant id = rental.value(QStringLiteral("id"));
            const QString product = rental.value(QStringLiteral("product_name")).toString();
            const double quantity = rental.value(QStringLiteral("product_quantity")).toDouble();
            // A completed rental's stock already came back with its receipt.
            const bool out = !isCompleted(rental);
            // The stock is put back by a counter movement at rate 0, which leaves the original
            // stock-out on record. Doing it for a completed rental would return the goods twice.
            if (out && !product.isEmpty() && quantity > 0) {
                CentralizedStockService::addRentalTransaction(product, product,
                    QStringLiteral("Stock Revert"), QStringLiteral("REVERT-") + voucherNo,
                    QStringLiteral("Rental deletion revert"), -quantity, 0.0);
            }
            // Vouchers and receipts refer to the rental by its id, so they go before the row they
            // point to.
            removeVouchersOf(id, userId);
            SignedInOwner::from(QStringLiteral("rental_receipts"), userId)
                .remove()
                .eq(QStringLiteral("rental_id"), id)
                .execute();
            SignedInOwner::from(QStringLiteral("rentals"), userId)
                .remove()
                .eq(QStringLiteral("id"), id)
                .execute();
        });
        ZamkoLogger::logDelete(QStringLiteral("Rental"), voucherNo, QStringLiteral("Manual"), {});
        return result(true, QStringLiteral("Rental deleted successfully"));
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error deleting rental: %1").arg(error.what()));
        return result(false, QStringLiteral("Failed to delete rental: %1").arg(error.what()));
    }
}

// Saves new values for a rental and, while it is still out, replaces its postings. `changes` must
// bring the party, rent, product and quantity even when they stay the same, because these are
// checked and used from there and not from the stored row.
Row RentalService::updateRental(const QString &voucherNo, const Row &changes)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        const QString party = changes.value(QStringLiteral("account_name")).toString().trimmed();
        if (party.isEmpty())
            throw std::runtime_error("Party name is required");
        if (!(changes.value(QStringLiteral("rent_amount")).toDouble() > 0))
            throw std::runtime_error("Rent amount must be greater than 0");
        const QString product = changes.value(QStringLiteral("product_name")).toString();
        const double quantity = changes.value(QStringLiteral("product_quantity")).toDouble();
        if (!product.isEmpty() && !(quantity > 0))
            throw std::runtime_error("Invalid quantity for stock update");
        db().atomically([&] {
            // Read before the update, so the completed check below sees the status from before the
            // edit, whatever status `changes` brings.
            const Row stored = SignedInOwner::from(QStringLiteral("rentals"), userId)
                                   .select(QStringLiteral("*"))
                                   .eq(QStringLiteral("voucher_no"), voucherNo)
                                   .single();
            const QVariant id = stored.value(QStringLiteral("id"));
            // The number is set back to the one the rental was found by; an edit cannot rename a
            // rental.
            Row row = changes;
            row.insert(QStringLiteral("voucher_no"), voucherNo);
            row.insert(QStringLiteral("updated_at"), DateFormat::isoLocalNow());
            SignedInOwner::from(QStringLiteral("rentals"), userId)
                .update(row)
                .eq(QStringLiteral("id"), id)
                .execute();
            // A returned rental's postings are settled; only a rental still out is posted afresh.
            if (isCompleted(stored))
                return;
            CentralizedStockService::removeMovements(QStringLiteral("rental_id"), id);
            // The old vouchers must be gone before postRental writes new ones under the same
            // numbers, or the party would be charged twice.
            removeVouchersOf(id, userId);
            // Lays the changes over the stored row, so fields the edit leaves out, such as the
            // voucher date or the deposit account, still reach the new postings.
            Row merged = stored;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                merged.insert(it.key(), it.value());
            postRental(merged, id, party,
                product.isEmpty() ? std::nullopt : std::optional<QString>(product), quantity,
                userId);
        });
        ZamkoLogger::logUpdate(QStringLiteral("Rental %1").arg(voucherNo), {});
        return result(true, QStringLiteral("Rental updated successfully"));
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error updating rental: %1").arg(error.what()));
        return result(false, QStringLiteral("Failed to update rental: %1").arg(error.what()));
    }
}

// Suggests a number without reserving it; createRentalTransaction still rejects one that has been
// taken meanwhile.
QString RentalService::nextVoucherNumber(int listedRentals)
{
    // Used only if the lookup below throws: with 4 listed rentals the suggestion is then
    // "RNTL-05".
    qint64 next = listedRentals + 1;
    try {
        const QString userId = SignedInOwner::requireUserId();
        QStringList numbers;
        for (const Row &row : SignedInOwner::from(QStringLiteral("rentals"), userId)
                                  .select(QStringLiteral("voucher_no"))
                                  .execute())
            numbers.append(row.value(QStringLiteral("voucher_no")).toString());
        // One above the greatest number in use, not the first gap: "RNTL-02" and "RNTL-09" lead to
        // "RNTL-10".
        next = RentalFigures::greatestNumber(numbers) + 1;
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error generating voucher number: %1").arg(error.what()));
    }
    return RentalFigures::voucherNumber(next);
}

// A false answer can also mean that nobody is signed in or that the lookup failed, so it serves as
// an early hint. The binding check is the one createRentalTransaction makes. The number is
// compared as given, without trimming.
bool RentalService::voucherNumberExists(const QString &voucherNo)
{
    try {
        const QString userId = SignedInOwner::userIdOrEmpty();
        return !userId.isEmpty()
            && SignedInOwner::from(QStringLiteral("rentals"), userId)
                   .select(QStringLiteral("id"))
                   .eq(QStringLiteral("voucher_no"), voucherNo)
                   .count()
            > 0;
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error checking voucher existence: %1").arg(error.what()));
        return false;
    }
}

// Flattens the deposit voucher into one row, with the account and amount of each side under its
// own key. An empty row stands for no deposit, nobody signed in and a failed read alike.
Row RentalService::getDepositDetails(const QVariant &rentalId)
{
    try {
        const QString userId = SignedInOwner::userIdOrEmpty();
        if (userId.isEmpty())
            return {};
        const RowList vouchers
            = SignedInOwner::from(VoucherColumns::transactions, userId)
                  .select(QStringLiteral("id, long_narration"))
                  .eq(VoucherColumns::rentalId, rentalId)
                  .eq(VoucherColumns::voucherType, QStringLiteral("RENTAL_DEPOSIT"))
                  .limit(1)
                  .execute();
        if (vouchers.isEmpty())
            return {};
        Row details {{QStringLiteral("deposit_narration"),
            vouchers.first().value(VoucherColumns::longNarration)}};
        for (const Row &line :
            SignedInOwner::from(VoucherColumns::transactionEntries, userId)
                .select(QStringLiteral("account, debit_amount, credit_amount"))
                .eq(VoucherColumns::transactionId, vouchers.first().value(VoucherColumns::id))
                .execute()) {
            // A line with a debit above 0 is the debit side, any other the credit side. The two
            // lines posted by postRental thus fill `deposit_debit_account`,
            // `deposit_debit_amount`, `deposit_credit_account` and `deposit_credit_amount`;
            // RentalFigures::deposit reads the last of these.
            const bool debit = line.value(VoucherColumns::debitAmount).toDouble() > 0;
            const QString side = debit ? QStringLiteral("debit") : QStringLiteral("credit");
            details.insert(QStringLiteral("deposit_%1_account").arg(side),
                line.value(VoucherColumns::account));
            details.insert(QStringLiteral("deposit_%1_amount").arg(side),
                line.value(debit ? VoucherColumns::debitAmount : VoucherColumns::creditAmount)
                    .toDouble());
        }
        return details;
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error loading deposit voucher: %1").arg(error.what()));
        return {};
    }
}

// Newest first by creation time. Being signed out and a failed read both give an empty list, so
// callers such as RentalReminders::load cannot tell them from an account without rentals.
RowList RentalService::getRentals()
{
    try {
        const QString userId = SignedInOwner::userIdOrEmpty();
        if (userId.isEmpty())
            return {};
        return SignedInOwner::from(QStringLiteral("rentals"), userId)
            .select(QStringLiteral("*"))
            .order(QStringLiteral("created_at"), Order::Desc)
            .execute();
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace torvane
