#include "cloud/local/local_stock_movement_pages.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_trade_list_voucher.h"
#include "core/date_format.h"
#include "core/models/stock_movement_list.h"
#include "core/row_table.h"
#include "core/text_memo.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace torvane::cloud {

namespace {

// The columns the stock service reads of a movement, as a select of them gives them.
const char *const kMovementColumns[] = {"id", "transaction_id", "transaction_type", "product_name",
    "total_units_quantity", "rate", "total_units_value", "transaction_date", "narration", "sale_id",
    "voucher_id", "created_at"};

QVariant movementValue(sqlite3_stmt *row, int column)
{
    const SqlValue value = LocalValues::read(sqlite3_column_value(row, column));
    if (const auto *whole = std::get_if<qint64>(&value))
        return *whole;
    if (const auto *real = std::get_if<double>(&value))
        return *real;
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    return QVariant();
}

StockMovementList::Query movementQueryOf(const QVariantMap &params)
{
    const QVariantMap query = params.value(QStringLiteral("p_query")).toMap();
    StockMovementList::Query out;
    out.search = query.value(QStringLiteral("search")).toString();
    const QVariant kind = query.value(QStringLiteral("kind"));
    if (!kind.isNull() && kind.isValid()) {
        const StockTransactionType type = StockTransactionModel::parseType(kind.toString());
        if (StockTransactionModel::valueName(type) != kind.toString())
            throw CloudError(QStringLiteral("22023"),
                QStringLiteral("unknown stock movement kind: \"%1\"").arg(kind.toString()));
        out.kind = type;
    }
    const QString sort = query.value(QStringLiteral("sort")).toString();
    if (!sort.isEmpty())
        out.sortKey = sort;
    out.ascending = query.value(QStringLiteral("ascending"), true).toBool();
    const QStringList order = query.value(QStringLiteral("kind_order")).toStringList();
    out.kindRank = [order](StockTransactionType type) {
        const qsizetype at = order.indexOf(StockTransactionModel::valueName(type));
        return at < 0 ? int(order.size()) + int(type) : int(at);
    };
    return out;
}

// A movement's date written as this system writes local times and naming a real moment: such
// dates order as their texts. The index of the movements dated otherwise, or not at all, is built
// on this very text, so the planner can tell it serves the check.
const char *const kPlainMovementDate
    = "(coalesce(transaction_date, '') GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9]"
      "[0-9]:[0-9][0-9]:[0-9][0-9].[0-9][0-9][0-9]' AND substr(transaction_date, 1, 4) <> '0000' "
      "AND date(substr(transaction_date, 1, 10), '+0 days') = substr(transaction_date, 1, 10) "
      "AND substr(transaction_date, 12, 2) < '24' AND substr(transaction_date, 15, 2) < '60' AND "
      "substr(transaction_date, 18, 2) < '60')";

bool sortsByDate(const StockMovementList::Query &query)
{
    static const QStringList others {QStringLiteral("productName"), QStringLiteral("quantity"),
        QStringLiteral("rate"), QStringLiteral("amount"), QStringLiteral("transactionType"),
        QStringLiteral("referenceNumber")};
    return !others.contains(query.sortKey);
}

// An unsearched, unfiltered list by date whose movements are all dated as the store writes dates
// is paged by the date index; answers false, reading nothing more, when that does not hold.
bool pageByDateIndex(LocalBackend &backend, const QString &owner,
    const StockMovementList::Query &query, qint64 offset, qint64 limit, RowTable &ids)
{
    if (!query.search.isEmpty() || query.kind || !sortsByDate(query))
        return false;
    bool irregular = false;
    backend.aggregateEach(
        std::string("SELECT 1 FROM stock_transactions INDEXED BY torvane_stock_irregular_dates_1 "
                    "WHERE user_id = ? AND NOT ")
            + kPlainMovementDate + " LIMIT 1",
        {owner}, [&irregular](sqlite3_stmt *) { irregular = true; });
    if (irregular)
        return false;
    // Movements of one moment as entered, as the stock service reads them.
    backend.aggregateEach(std::string("SELECT id FROM stock_transactions WHERE user_id = ? "
                                      "ORDER BY transaction_date ")
            + (query.ascending ? "ASC" : "DESC") + ", id LIMIT ? OFFSET ?",
        {owner, limit, offset},
        [&ids](sqlite3_stmt *row) { *ids.appendRow() = qint64(sqlite3_column_int64(row, 0)); });
    return true;
}

QVariant stockMovementPage(LocalBackend &backend, const QVariantMap &params)
{
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function stock_movement_page"), {}, {}, 401);
    const StockMovementList::Query query = movementQueryOf(params);
    const qint64 offset
        = std::max<qint64>(0, params.value(QStringLiteral("p_offset")).toLongLong());
    const QVariant limitValue = params.value(QStringLiteral("p_limit"));
    const qint64 limit = limitValue.isNull() || !limitValue.isValid()
        ? 100
        : std::max<qint64>(0, limitValue.toLongLong());
    RowTable ids(QStringList {QStringLiteral("id")});
    if (pageByDateIndex(backend, session->user.id, query, offset, limit, ids))
        return QVariant::fromValue(ids);
    std::string sql = "SELECT ";
    for (size_t i = 0; i < std::size(kMovementColumns); ++i)
        sql += (i ? ", " : "") + std::string(kMovementColumns[i]);
    sql += " FROM stock_transactions WHERE user_id = ?";
    struct Place
    {
        qint64 id;
        SqlValue date; // the stored transaction_date, which the read order goes by
        StockMovementList::SortKey key;
    };
    std::vector<Place> kept;
    // Reading a local time asks the system for the zone's offset: each distinct date is read
    // once, and one in the form the store writes is not read at all unless the list sorts by it.
    TextMemo<QVariant> dates;
    const bool byDate = sortsByDate(query);
    const auto dateOf = [&dates, byDate](const QString &text) {
        return dates.of(text, [byDate](const QString &t) -> QVariant {
            if (!byDate && DateFormat::plainIso(t))
                return QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
            const QDateTime read = QDateTime::fromString(t, Qt::ISODateWithMs);
            return read.isValid() ? QVariant(read) : QVariant(t); // the reader's error path
        });
    };
    // One row map for every movement, its values replaced row by row: no key is made again.
    Row stored;
    std::vector<QVariant *> cells;
    for (const char *column : kMovementColumns)
        cells.push_back(&stored[QString::fromLatin1(column)]);
    const int transactionDate = 7;
    const int createdAt = 11;
    backend.aggregateEach(sql, {session->user.id}, [&](sqlite3_stmt *row) {
        for (int i = 0; i < int(cells.size()); ++i)
            *cells[size_t(i)] = movementValue(row, i);
        // The date the reader takes: transaction_date, else when the movement was written.
        QVariant &date = *cells[cells[transactionDate]->isNull() ? createdAt : transactionDate];
        if (date.typeId() == QMetaType::QString)
            date = dateOf(date.toString());
        const StockTransactionModel movement
            = StockTransactionModel::fromMap(StockTransactionModel::mapOfStoredRow(stored));
        if (StockMovementList::keeps(movement, query))
            kept.push_back({sqlite3_column_int64(row, 0),
                LocalValues::read(sqlite3_column_value(row, transactionDate)),
                StockMovementList::sortKey(movement, query)});
    });
    // Ties in the order the stock service reads the movements: newest first, the dateless
    // last, then as entered.
    const auto readBefore = [](const Place &a, const Place &b) {
        const bool aNull = LocalValues::isNull(a.date), bNull = LocalValues::isNull(b.date);
        if (aNull != bNull)
            return bNull;
        if (!aNull) {
            const QString x = LocalTradeListVoucher::text(a.date);
            const QString y = LocalTradeListVoucher::text(b.date);
            if (x != y)
                return y < x;
        }
        return a.id < b.id;
    };
    std::sort(kept.begin(), kept.end(), [&](const Place &a, const Place &b) {
        const int c = StockMovementList::compare(a.key, b.key);
        if (c != 0)
            return query.ascending ? c < 0 : c > 0;
        return readBefore(a, b);
    });
    for (qint64 i = offset; i < qint64(kept.size()) && i < offset + limit; ++i)
        *ids.appendRow() = kept[size_t(i)].id;
    return QVariant::fromValue(ids);
}

} // namespace

void LocalStockMovementPages::indexIrregularDates(SQLite::Database &db)
{
    if (!db.tableExists("stock_transactions"))
        return;
    db.exec(std::string("CREATE INDEX IF NOT EXISTS torvane_stock_irregular_dates_1 ON "
                        "stock_transactions (user_id) WHERE NOT ")
        + kPlainMovementDate);
}

void LocalStockMovementPages::install(LocalBackend &backend)
{
    backend.registerProcedure(
        QStringLiteral("stock_movement_page"),
        [&backend](const QVariantMap &params) { return stockMovementPage(backend, params); },
        LocalBackend::Access::Reads);
}

} // namespace torvane::cloud
