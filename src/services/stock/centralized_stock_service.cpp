/*
 * Records stock movements for the signed-in user, keeps a running figure for each product in step
 * with them, and answers stock and valuation questions. The add methods build movements and all
 * end in record, which inserts the rows, writes balancing entry lines for sales and purchases, and
 * then applies the same rows to StockFigures. Removal runs the other way: it reads the rows,
 * deletes them and applies them with a factor of -1. Balances, average price and valuations come
 * from the figures, while product history and the average up to a date are worked out from the
 * movement rows. A change to what a movement row stores therefore has to suit both the adding and
 * the removing side.
 */
#include "centralized_stock_service.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/money.h"
#include "core/row_values.h"
#include "core/zamko_logger.h"
#include "services/base/kept_lookups.h"
#include "services/base/signed_in_owner.h"
#include "stock_figures.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QUuid>

#include <cmath>
#include <stdexcept>

namespace torvane {

using cloud::Order;

namespace {

const QString kStockTag = QStringLiteral("StockService");
const QString kMovements = QStringLiteral("stock_transactions");
const QString kEntries = QStringLiteral("stock_transactions_entries");

QMutex cacheMutex;
QHash<QString, double> stockCache;
QHash<QString, QDateTime> cacheTime;

void clearProductCache(const QString &key)
{
    {
        // The inner block ends the lock before the console line is printed, so other threads do
        // not wait on output.
        QMutexLocker lock(&cacheMutex);
        stockCache.remove(key);
        cacheTime.remove(key);
    }
    Console::print(QStringLiteral("🔄 Cache cleared for: %1").arg(key));
}

QString numberText(double value)
{
    // Fifteen significant digits hide binary noise and drop trailing zeros: 0.1 + 0.2 prints as
    // 0.3, and 5.0 as 5.
    return QString::number(value, 'g', 15);
}

} // namespace

Row CentralizedStockService::convertFromDbMap(const Row &row)
{
    return StockTransactionModel::mapOfStoredRow(row);
}

namespace {

// The two stock lines of a sale or a purchase: "Stock" moves by the value at cost, and
// "StockMaintain" the other way. Account ids are filled in by the caller.
RowList stockLines(const QString &userId, const QVariant &movementId,
    const StockTransactionModel &movement, Money value, double rate)
{
    const bool sale = movement.transactionType == StockTransactionType::sale;
    // Sales arrive with a negative quantity, so the sign is dropped here; the direction text and
    // the sign passed to each line carry the meaning instead.
    const double units = sale ? std::abs(movement.quantity) : movement.quantity;
    auto line = [&](const QString &account, const char *direction, double sign, int order) {
        return Row {
            {QStringLiteral("user_id"), userId},
            {QStringLiteral("stock_transaction_id"), movementId},
            {QStringLiteral("account"), account},
            {QStringLiteral("movement_type"), QString::fromLatin1(direction)},
            {QStringLiteral("units_quantity"), sign * units},
            {QStringLiteral("unit_rate"), rate},
            {QStringLiteral("total_units_value"), (sign < 0 ? -value : value).toDouble()},
            {QStringLiteral("entry_order"), order},
        };
    };
    // The two lines cancel out. A sale of 3 units valued at 150 gives Stock OUT with 3 and 150,
    // and StockMaintain IN with -3 and -150. A purchase keeps the same signs and swaps only IN and
    // OUT.
    return {line(QStringLiteral("Stock"), sale ? "OUT" : "IN", 1, 1),
        line(QStringLiteral("StockMaintain"), sale ? "IN" : "OUT", -1, 2)};
}

QHash<QString, QVariant> readStockAccountIds(const QString &userId)
{
    // An account the user does not have is simply absent from the result, so the caller must cope
    // with a missing name.
    QHash<QString, QVariant> ids;
    for (const Row &account : SignedInOwner::from(QStringLiteral("accounts"), userId)
                                  .select(QStringLiteral("id, account_name"))
                                  .in(QStringLiteral("account_name"),
                                      {QStringLiteral("Stock"), QStringLiteral("StockMaintain")})
                                  .execute())
        ids.insert(account.value(QStringLiteral("account_name")).toString(),
            account.value(QStringLiteral("id")));
    return ids;
}

void writeEntryLines(const QString &userId, RowList lines)
{
    // The lookup key starts with the user id, so one user's account ids are not used for another's
    // lines.
    const QHash<QString, QVariant> ids
        = KeptLookups::value(QStringLiteral("accounts"), userId + QStringLiteral("/stock"), [&] {
              return QVariant::fromValue(readStockAccountIds(userId));
          }).value<QHash<QString, QVariant>>();
    // The list was taken by value, so filling in ids leaves the caller's lines untouched. An
    // account name without an id gets a null account_id.
    for (Row &line : lines)
        line.insert(QStringLiteral("account_id"),
            ids.value(line.value(QStringLiteral("account")).toString()));
    db().from(kEntries).insert(lines).execute();
}

// The first products row of each name, by key; names without a row are left out.
QHash<QString, QVariant> productIds(const QString &userId, const QStringList &names)
{
    const QString kProducts = QStringLiteral("products");
    QHash<QString, QVariant> ids;
    QVariantList unknown;
    for (const QString &name : names) {
        // A lookup has three outcomes: a kept id is used, a kept null means the name is already
        // known to have no row and is skipped, and nothing kept sends the name to the query below.
        if (const auto kept = KeptLookups::find(kProducts, userId + QLatin1Char('/') + name)) {
            if (!kept->isNull())
                ids.insert(name, *kept);
        } else {
            unknown.append(name);
        }
    }
    if (unknown.isEmpty())
        return ids;
    for (const Row &product : SignedInOwner::from(kProducts, userId)
                                  .select(QStringLiteral("id, product_name"))
                                  .in(QStringLiteral("product_name"), unknown)
                                  .order(QStringLiteral("id"), Order::Asc)
                                  .execute()) {
        const QString name = product.value(QStringLiteral("product_name")).toString();
        // Rows come in ascending id order and the first one wins, so if ids 4 and 9 share a name,
        // 4 is used.
        if (!ids.contains(name))
            ids.insert(name, product.value(QStringLiteral("id")));
    }
    // Names the query did not find are kept too, as null, which is what lets the loop above skip
    // them next time without asking the database.
    for (const QVariant &name : unknown)
        KeptLookups::keep(
            kProducts, userId + QLatin1Char('/') + name.toString(), ids.value(name.toString()));
    return ids;
}

} // namespace

// Writes a batch of movements as one unit. The movement's references become extra columns on its
// row, and entryLines decides whether sales and purchases also get their two account lines.
// Exceptions are left to the caller, and several callers print a message and rethrow.
void CentralizedStockService::record(const QList<Recording> &recordings, bool entryLines)
{
    // Checked before anything is written, since each row and figure below is stored under this
    // user id.
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId || userId->isEmpty())
        throw std::runtime_error("No authenticated user");
    QStringList names;
    for (const Recording &r : recordings) {
        Console::print(QStringLiteral("🚀 Stock: %1 | %2 | Qty: %3")
                           .arg(r.movement.productName,
                               StockTransactionModel::textForm(r.movement.transactionType),
                               numberText(r.movement.quantity)));
        // Each product name is listed once, however many recordings mention it, so its id and
        // figure are looked up a single time.
        if (!names.contains(r.movement.productName))
            names.append(r.movement.productName);
    }
    db().atomically([&] {
        const QHash<QString, QVariant> products = productIds(*userId, names);
        // Must be read before the first insert: the sale lines below are valued from the stock as
        // it stood before this batch, and the same figures are handed to apply at the end.
        const QHash<QString, StockFigure> before = StockFigures::read(*userId, names);
        // All rows of one call share this millisecond key as their transaction_id, unless a
        // recording's references supply their own.
        const QString recordingKey = QString::number(QDateTime::currentMSecsSinceEpoch());
        RowList rows;
        RowList lines;
        for (const Recording &r : recordings) {
            const StockTransactionModel &m = r.movement;
            // Stored to the paisa, as the column keeps it, so the figures add what the row holds.
            const Money amount = Money::fromDouble(m.amount);
            // The product is tied by name: product_id comes from the lookup and is null when no
            // products row has that name. The movement's own id and productId are not stored in
            // the row.
            Row row {
                {QStringLiteral("user_id"), *userId},
                {QStringLiteral("transaction_id"), recordingKey},
                {QStringLiteral("product_id"), products.value(m.productName)},
                {QStringLiteral("product_name"), m.productName},
                {QStringLiteral("transaction_type"),
                    StockTransactionModel::storedText(m.transactionType)},
                {QStringLiteral("total_units_quantity"), m.quantity},
                {QStringLiteral("rate"), m.rate},
                {QStringLiteral("total_units_value"), amount.toDouble()},
                {QStringLiteral("transaction_date"), DateFormat::isoLocal(m.transactionDate)},
                {QStringLiteral("narration"), m.notes.value_or(QString())},
            };
            // References go in last, so they replace a column of the same name. Purchases rely on
            // this to put their reference number in transaction_id.
            for (auto it = r.references.cbegin(); it != r.references.cend(); ++it)
                row.insert(it.key(), it.value());
            // The new row comes back from the insert itself, so two recordings in one
            // millisecond can never be confused.
            const QVariant id = db().from(kMovements)
                                    .insert(row)
                                    .select(QStringLiteral("id"))
                                    .single()
                                    .value(QStringLiteral("id"));
            clearProductCache(m.productName);
            clearProductCache(m.productId);
            // Collected ahead of the entryLines test, so a movement without account lines, such as
            // a rental or a transfer, still changes the product's figure.
            rows.append(row);
            if (!entryLines)
                continue;
            // A sale leaves stock at the average cost it came in at, never at its own price;
            // a sale does not move the average, so the figure before the bill holds for each.
            if (m.transactionType == StockTransactionType::sale) {
                // A product with no figure yet falls back to one that carries only its name. The
                // selling rate stays on the movement row; the account lines get the average cost
                // as their rate.
                const StockFigure f
                    = before.value(m.productName, StockFigure::named(m.productName));
                lines += stockLines(*userId, id, m,
                    f.valueOf(StockFigures::units(std::abs(m.quantity))), f.averageCost());
            } else if (m.transactionType == StockTransactionType::purchase) {
                // Purchases go into the account lines at their own amount and rate. Opening,
                // adjustment and rental_return movements match neither branch and so add no lines,
                // even when entryLines is true.
                lines += stockLines(*userId, id, m, amount, m.rate);
            }
        }
        // A batch made up only of such movements has nothing to insert here, so the account lookup
        // and the insert are skipped.
        if (!lines.isEmpty())
            writeEntryLines(*userId, lines);
        // The factor 1 adds the rows to the figures; removeMovements passes -1 to take them off
        // again. It runs inside the same atomic block so that rows and figures change together.
        StockFigures::apply(*userId, rows, 1, before);
    });
    Console::done(QStringLiteral("Stock transaction completed"));
}

// Records one movement with no reference columns. A failure is printed, logged and thrown again,
// so the caller still has to handle it.
void CentralizedStockService::addStockTransaction(const StockTransactionModel &movement)
{
    try {
        record({{movement, {}}}, true);
        ZamkoLogger::info(QStringLiteral("✅ Stock transaction added without accounting entry: %1")
                              .arg(StockTransactionModel::textForm(movement.transactionType)),
            kStockTag);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Stock transaction failed: %1").arg(error.what()));
        ZamkoLogger::error(
            QStringLiteral("Error adding stock transaction: %1").arg(error.what()), kStockTag);
        throw;
    }
}

void CentralizedStockService::addStockTransactionWithVoucherId(
    const StockTransactionModel &movement, const QString &referenceId)
{
    try {
        // The reference is stored in sale_id exactly as given, without the integer parsing that
        // addSaleTransactions applies.
        record({{movement, {{QStringLiteral("sale_id"), referenceId}}}}, true);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Stock transaction failed: %1").arg(error.what()));
        throw;
    }
}

// Turns the rental's voucher number into its row id before recording. No account lines are written
// for rentals.
void CentralizedStockService::addStockTransactionWithRentalId(
    const StockTransactionModel &movement, const QString &rentalReference)
{
    try {
        const auto rental
            = SignedInOwner::from(QStringLiteral("rentals"), SignedInOwner::userIdOrEmpty())
                  .select(QStringLiteral("id"))
                  .eq(QStringLiteral("voucher_no"), rentalReference)
                  .limit(1)
                  .execute();
        // When no rental has this voucher number the movement is still recorded, with a null
        // rental_id.
        record(
            {{movement,
                {{QStringLiteral("rental_id"),
                    rental.isEmpty() ? QVariant() : rental.first().value(QStringLiteral("id"))}}}},
            false);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Rental stock error: %1").arg(error.what()));
        throw;
    }
}

void CentralizedStockService::addPurchaseTransactions(
    const QList<StockTransactionModel> &movements, const QString &purchaseId)
{
    QList<Recording> recordings;
    // All items go to record in one call, so a purchase is stored whole or not at all. Each row
    // gets the purchase id as voucher_id and its own reference number as transaction_id, which
    // becomes empty text when the item has none.
    for (const StockTransactionModel &m : movements)
        recordings.append({m,
            {{QStringLiteral("voucher_id"), purchaseId},
                {QStringLiteral("transaction_id"), m.referenceNumber.value_or(QString())}}});
    record(recordings, true);
}

namespace {

// Builds a movement from its parts. The amount is passed in rather than computed because the signs
// differ by type: a sale pairs a negative quantity with a positive amount, while the outgoing half
// of a transfer has both negative.
StockTransactionModel movementOf(StockTransactionType type, const QString &productId,
    const QString &productName, double quantity, double rate, double amount, const QDateTime &date,
    const QString &notes, std::optional<QString> referenceId = {},
    std::optional<QString> referenceNumber = {})
{
    StockTransactionModel m;
    m.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m.productId = productId;
    m.productName = productName;
    m.transactionType = type;
    m.quantity = quantity;
    m.rate = rate;
    m.amount = amount;
    m.transactionDate = date;
    m.notes = notes;
    m.referenceId = std::move(referenceId);
    m.referenceNumber = std::move(referenceNumber);
    return m;
}

} // namespace

void CentralizedStockService::addSaleTransaction(const QString &productId,
    const QString &productName, const QString &referenceId, const QString &referenceNumber,
    const QString &notes, const QDateTime &date, double quantity, double rate)
{
    // Passes a single item through the list version, so both share the same sign and sale_id
    // handling.
    addSaleTransactions(
        referenceId, referenceNumber, notes, date, {{productId, productName, quantity, rate}});
}

void CentralizedStockService::addSaleTransactions(const QString &referenceId,
    const QString &referenceNumber, const QString &notes, const QDateTime &date,
    const QList<SoldItem> &items)
{
    bool isInteger = false;
    // A numeric id is written back in plain form, so "007" is stored as "7". Other text only
    // causes a warning and is kept as it is; either way sale_id is sent as text.
    const qint64 saleKey = referenceId.toLongLong(&isInteger);
    if (!isInteger)
        Console::warning(
            QStringLiteral("Warning: Could not parse sale_id as integer: %1, using as string")
                .arg(referenceId));
    const Row references {
        {QStringLiteral("sale_id"), isInteger ? QString::number(saleKey) : referenceId}};
    QList<Recording> recordings;
    // Callers give the sold quantity as a positive number and it is negated here: 3 units at 80
    // become a quantity of -3 and an amount of 240.
    for (const SoldItem &item : items)
        recordings.append({movementOf(StockTransactionType::sale, item.productId, item.productName,
                               -item.quantity, item.rate, item.quantity * item.rate, date, notes,
                               referenceId, referenceNumber),
            references});
    try {
        record(recordings, true);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error in addSaleTransaction: %1").arg(error.what()));
        throw;
    }
}

void CentralizedStockService::addRentalTransaction(const QString &productId,
    const QString &productName, const QString &referenceId, const QString &referenceNumber,
    const QString &notes, double quantity, double rate)
{
    // Dated at the current moment, unlike a sale, which takes its date from the caller. The
    // reference id passed on is the text that will be matched against the rental's voucher_no.
    const auto m
        = movementOf(StockTransactionType::rental_return, productId, productName, -quantity, rate,
            quantity * rate, QDateTime::currentDateTime(), notes, referenceId, referenceNumber);
    try {
        addStockTransactionWithRentalId(m, referenceId);
    } catch (const std::exception &error) {
        // addStockTransactionWithRentalId has already printed the error by now, so one failure
        // shows two console messages.
        Console::failure(QStringLiteral("Error in addRentalTransaction: %1").arg(error.what()));
        throw;
    }
}

void CentralizedStockService::addOpeningStockTransaction(
    const QString &productName, double quantity, const QString &notes, double rate)
{
    Console::print(
        QStringLiteral(
            "💰 Creating opening stock transaction: %1 | Qty: %2 | Rate: ₹%3 | Amount: ₹%4")
            .arg(productName, numberText(quantity), numberText(rate), numberText(quantity * rate)));
    // The product name doubles as the product id, which record uses only for clearing the cache.
    addStockTransaction(movementOf(StockTransactionType::opening, productName, productName,
        quantity, rate, quantity * rate, QDateTime::currentDateTime(), notes));
}

void CentralizedStockService::addStockAdjustmentTransaction(const QString &productId,
    const QString &productName, const QString &notes, double quantity, double rate)
{
    // The sign of the quantity is kept, so the caller chooses the direction: -2 at a rate of 50 is
    // recorded with an amount of -100.
    addStockTransaction(movementOf(StockTransactionType::adjustment, productId, productName,
        quantity, rate, quantity * rate, QDateTime::currentDateTime(), notes));
}

void CentralizedStockService::addStockTransfer(const Transfer &transfer)
{
    // Taken once so that both halves of the transfer carry the same date.
    const QDateTime now = QDateTime::currentDateTime();
    const double q = transfer.quantity;
    const double r = transfer.rate;
    try {
        // Both halves go into one record call, so stock cannot leave one product without reaching
        // the other. Moving 5 units at 40 stores -5 and -200 for the source, and 5 and 200 for the
        // target.
        record({{movementOf(StockTransactionType::adjustment, transfer.fromProduct,
                     transfer.fromProduct, -q, r, -q * r, now, transfer.outNotes),
                    {}},
                   {movementOf(StockTransactionType::adjustment, transfer.toProduct,
                        transfer.toProduct, q, r, q * r, now, transfer.inNotes),
                       {}}},
            false);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Stock transfer failed: %1").arg(error.what()));
        throw;
    }
}

void CentralizedStockService::clearAllCache()
{
    // One lock covers both tables, so they are emptied together with respect to clearProductCache,
    // which takes the same mutex.
    QMutexLocker lock(&cacheMutex);
    stockCache.clear();
    cacheTime.clear();
}

// Deletes the movements whose given column holds the value, together with their entry lines, and
// takes them off the product figures.
void CentralizedStockService::removeMovements(const QString &column, const QVariant &value)
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    db().atomically([&] {
        // The rows are read before they are deleted because apply needs the name, type, quantity
        // and value of each to undo its effect.
        const RowList removed
            = SignedInOwner::from(kMovements, userId)
                  .select(QStringLiteral("id, product_name, transaction_type, "
                                         "total_units_quantity, total_units_value"))
                  .eq(column, value)
                  .execute();
        Console::print(
            QStringLiteral("📊 Found %1 stock transactions to delete").arg(removed.size()));
        // Leaves only the atomic block. Without it the deletes below would run with an empty list
        // of ids.
        if (removed.isEmpty())
            return;
        QVariantList keys;
        for (const Row &row : removed)
            keys.append(row.value(QStringLiteral("id")));
        // Entry lines point at their movement through stock_transaction_id, so they go first and
        // none is left referring to a deleted row.
        SignedInOwner::from(kEntries, userId)
            .remove()
            .in(QStringLiteral("stock_transaction_id"), keys)
            .execute();
        // Deletes by the ids just read rather than by the column again, so the rows removed are
        // the ones whose figures are reversed below.
        SignedInOwner::from(kMovements, userId).remove().in(QStringLiteral("id"), keys).execute();
        // Reverses what record applied: removing a purchase of 10 units for 500 takes 10 units and
        // 500 off the product.
        StockFigures::apply(userId, removed, -1);
    });
}

void CentralizedStockService::recalculateStockFigures(const QStringList &productNames)
{
    const QString userId = SignedInOwner::userIdOrEmpty();
    // Unlike the balance and price queries, which answer 0.0 when nobody is signed in, this one
    // throws, because it rewrites stored figures.
    if (userId.isEmpty())
        throw std::runtime_error("No authenticated user");
    db().atomically([&] { StockFigures::recalculate(userId, productNames); });
}

// Answers 0.0 when nobody is signed in, when the product has no figure and when the read fails, so
// a caller cannot tell these from stock that is really zero.
double CentralizedStockService::getCurrentStockBalance(const QString &productName)
{
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        if (!userId)
            return 0.0;
        const auto figure = StockFigures::read(*userId, productName);
        return figure ? figure->onHand() : 0.0;
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error getting current stock: %1").arg(error.what()));
        return 0.0;
    }
}

QList<StockTransactionModel> CentralizedStockService::getProductTransactions(
    const QString &productName)
{
    QList<StockTransactionModel> out;
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        if (!userId)
            return out;
        // Newest first. Matching is by product name, the same key the figures use, not by
        // product_id.
        for (const Row &row : SignedInOwner::from(kMovements, *userId)
                                  .select(QStringLiteral("*"))
                                  .eq(QStringLiteral("product_name"), productName)
                                  .order(QStringLiteral("transaction_date"), Order::Desc)
                                  .execute())
            out.append(StockTransactionModel::fromMap(convertFromDbMap(row)));
    } catch (const std::exception &error) {
        ZamkoLogger::error(
            QStringLiteral("Error getting product transactions: %1").arg(error.what()), kStockTag);
        // An error while converting a row could leave the list partly filled; clearing it means
        // callers get the full history or nothing.
        out.clear();
    }
    return out;
}

namespace {

// Weighted average cost over stock-in movements: 10 units for 500 and 30 for 1800 give 2300 / 40 =
// 57.5. Returns -1 when no movement counted, and 0 when those counted do not add up to a positive
// quantity. A null upTo sets no date limit.
double averageOf(const QList<StockTransactionModel> &movements, const QDateTime *upTo)
{
    double quantity = 0.0;
    double amount = 0.0;
    int counted = 0;
    for (const auto &m : movements) {
        if (!StockTransactionModel::isStockIn(m.transactionType))
            continue;
        // The limit is inclusive and compares the time as well as the day, so a limit at midnight
        // leaves out movements later that day.
        if (upTo && m.transactionDate > *upTo)
            continue;
        quantity += m.quantity;
        amount += m.amount;
        ++counted;
    }
    if (counted == 0)
        return -1.0;
    return quantity > 0 ? amount / quantity : 0.0;
}

} // namespace

double CentralizedStockService::getAveragePrice(const QString &productName)
{
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        const auto figure = userId ? StockFigures::read(*userId, productName) : std::nullopt;
        // A figure can exist for a product that has had no incoming movement, so the count is
        // checked as well as the figure itself.
        if (!figure || figure->inMovements <= 0) {
            Console::warning(QStringLiteral("No purchase transactions found for %1, returning 0.0")
                                 .arg(productName));
            return 0.0;
        }
        return figure->averageCost();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error getting average price: %1").arg(error.what()));
        return 0.0;
    }
}

double CentralizedStockService::getAveragePriceUpToDate(
    const QString &productName, const QDateTime &date)
{
    if (productName.isEmpty())
        return 0.0;
    // The -1 that stands for no counted movements becomes 0.0 here. A failed read ends the same
    // way, since getProductTransactions then returns an empty list.
    return std::max(0.0, averageOf(getProductTransactions(productName), &date));
}

// Returns the user's movements for all products, newest first. A failure gives an empty list and
// is neither printed nor logged, so an empty result does not prove there are no movements.
RowList CentralizedStockService::getStockTransactions()
{
    try {
        const auto userId = SupabaseService::getCurrentUserId();
        if (!userId)
            return {};
        return SignedInOwner::from(kMovements, *userId)
            .select(QStringLiteral("*"))
            .order(QStringLiteral("transaction_date"), Order::Desc)
            .execute();
    } catch (const std::exception &) {
        return {};
    }
}

CentralizedStockService::Valuation CentralizedStockService::valuation(const QString &userId)
{
    return valuationOf(userId, StockFigures::readAll(userId));
}

CentralizedStockService::Valuation CentralizedStockService::valuationAt(
    const QString &userId, const QDate &day)
{
    return valuationOf(userId, StockFigures::upTo(day));
}

QList<CentralizedStockService::Valuation> CentralizedStockService::valuationsAtMonthEnds(
    const QString &userId, const QDate &from, const QDate &to, const QDate &since)
{
    // Read once and used for each month end, so all the valuations cover the same set of products,
    // namely those that exist now. The results keep the order in which the month-end figures
    // arrive.
    const QStringList products = productNames(userId);
    QList<Valuation> out;
    for (const QList<StockFigure> &figures : StockFigures::atMonthEnds(from, to, since))
        out.append(valuationOf(products, figures));
    return out;
}

QStringList CentralizedStockService::productNames(const QString &userId)
{
    QStringList names;
    for (const Row &product : SignedInOwner::from(QStringLiteral("products"), userId)
                                  .select(QStringLiteral("product_name"))
                                  .execute()) {
        // Rows with an empty name are dropped, but repeated names are kept, and valuationOf counts
        // each occurrence.
        const QString name = product.value(QStringLiteral("product_name")).toString();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

CentralizedStockService::Valuation CentralizedStockService::valuationOf(
    const QString &userId, const QList<StockFigure> &figures)
{
    return valuationOf(productNames(userId), figures);
}

// Totals the figures over the given product names. The names decide what counts: with products
// Rice and Oil and figures for Rice and Salt, Salt is ignored, Oil gets a default figure and the
// product count is 2.
CentralizedStockService::Valuation CentralizedStockService::valuationOf(
    const QStringList &products, const QList<StockFigure> &figures)
{
    QHash<QString, StockFigure> byName;
    // If two figures carry the same name, the later one replaces the earlier.
    for (const StockFigure &figure : figures)
        byName.insert(figure.productName, figure);
    Valuation out;
    for (const QString &name : products) {
        const StockFigure figure = byName.value(name);
        ++out.products;
        out.quantity += figure.onHand();
        out.value += figure.stockValue();
        out.openingValue += figure.openingValue;
    }
    return out;
}

Row CentralizedStockService::getStockValuationReport()
{
    // Filled with zeros first, so callers find the same keys whether or not a user is signed in or
    // the valuation succeeds.
    Row report {
        {QStringLiteral("totalProducts"), 0},
        {QStringLiteral("totalStockQuantity"), 0.0},
        {QStringLiteral("totalStockValue"), 0.0},
        {QStringLiteral("averageStockValue"), 0.0},
        {QStringLiteral("reportDate"), DateFormat::isoLocalNow()},
    };
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return report;
    try {
        // The valuation is complete before any key is overwritten, so an error leaves all the
        // totals at zero instead of a mixture.
        const Valuation stock = valuation(*userId);
        const double value = stock.value.toDouble();
        report.insert(QStringLiteral("totalProducts"), stock.products);
        report.insert(QStringLiteral("totalStockQuantity"), stock.quantity);
        report.insert(QStringLiteral("totalStockValue"), value);
        // This is an average per product, not per unit: a value of 900 over 3 products gives 300.
        // The test avoids dividing by zero when the user has no products.
        report.insert(
            QStringLiteral("averageStockValue"), stock.products > 0 ? value / stock.products : 0.0);
    } catch (const std::exception &) { }
    return report;
}

} // namespace torvane
