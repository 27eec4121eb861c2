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
#include <cmath>
#include <optional>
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

// The product names a movement the reader cannot read is given, lower-cased.
const char16_t *const kReaderNames[] = {u"error loading data", u"error loading product"};

// Rows that may hold the searched text as the list matches it, case ignored over all of Unicode:
// where a name or reference is plain ASCII, SQLite's lower() folds it as the list does, and
// anything else (other letters, an embedded NUL, a number or blob the reader writes out its own
// way) is left to the list's own test. Empty when any row may hold it.
std::string searchPrefilter(const QString &needle, std::vector<SqlValue> &binds)
{
    if (needle.isEmpty())
        return {};
    for (const char16_t *name : kReaderNames)
        if (QStringView(name).contains(needle))
            return {};
    const QString otherThanAscii = QStringLiteral("*[^\x01-\x7f]*");
    std::string sql = " AND (0";
    for (const char *column : {"product_name", "transaction_id"}) {
        const std::string c(column);
        sql += " OR instr(lower(" + c + "), ?) > 0 OR " + c + " GLOB ? OR instr(" + c
            + ", char(0)) > 0 OR typeof(" + c + ") NOT IN ('text', 'integer', 'null')";
        binds.push_back(needle);
        binds.push_back(otherThanAscii);
    }
    return sql + ")";
}

bool holdsNumberOrNothing(sqlite3_stmt *row, int column)
{
    const int type = sqlite3_column_type(row, column);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_NULL;
}

QString textAt(sqlite3_stmt *row, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
        sqlite3_column_bytes(row, column));
}

// Where each of kMovementColumns stands in the select.
enum MovementColumn : int {
    kId,
    kReference,
    kType,
    kProduct,
    kQuantity,
    kRate,
    kValue,
    kDate,
    kCreatedAt = 11,
};

// What the reader makes of a row (mapOfStoredRow, then fromMap) for the fields the list keeps and
// sorts by, read straight from the columns where each holds what the store writes: the row map
// costs far more than the list's own work. Anything else answers nullopt and goes the reader's way.
class PlainMovements
{
public:
    explicit PlainMovements(bool byDate)
        : m_byDate(byDate)
    { }

    // The date the reader takes of a text: read when the list sorts by it, the text itself where
    // it cannot be read; each distinct text read once.
    QVariant dateOf(const QString &text)
    {
        return m_dates.of(text, [this](const QString &t) -> QVariant {
            if (!m_byDate && DateFormat::plainIso(t))
                return QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
            const QDateTime read = QDateTime::fromString(t, Qt::ISODateWithMs);
            return read.isValid() ? QVariant(read) : QVariant(t); // the reader's error path
        });
    }

    std::optional<StockTransactionModel> read(sqlite3_stmt *row, const QString &date)
    {
        const int reference = sqlite3_column_type(row, kReference);
        const int type = sqlite3_column_type(row, kType);
        if (sqlite3_column_type(row, kProduct) != SQLITE_TEXT || reference == SQLITE_FLOAT
            || reference == SQLITE_BLOB || (type != SQLITE_TEXT && type != SQLITE_NULL)
            || !holdsNumberOrNothing(row, kQuantity) || !holdsNumberOrNothing(row, kRate)
            || !holdsNumberOrNothing(row, kValue) || sqlite3_column_type(row, kDate) != SQLITE_TEXT)
            return std::nullopt;
        StockTransactionModel m;
        const QVariant when = dateOf(date);
        if (when.typeId() != QMetaType::QDateTime)
            return std::nullopt;
        m.transactionDate = when.toDateTime();
        m.productName = textAt(row, kProduct);
        if (reference == SQLITE_INTEGER)
            m.referenceNumber = QString::number(sqlite3_column_int64(row, kReference));
        else if (reference == SQLITE_TEXT)
            m.referenceNumber = textAt(row, kReference);
        m.transactionType = type == SQLITE_NULL
            ? StockTransactionType::adjustment
            : m_types.of(textAt(row, kType),
                [](const QString &t) { return StockTransactionModel::parseType(t.toLower()); });
        m.quantity = sqlite3_column_double(row, kQuantity);
        m.rate = sqlite3_column_double(row, kRate);
        m.amount = sqlite3_column_type(row, kValue) == SQLITE_NULL
            ? std::abs(m.quantity) * m.rate
            : sqlite3_column_double(row, kValue);
        return m;
    }

private:
    bool m_byDate;
    // Reading a local time asks the system for the zone's offset, so each is read once.
    TextMemo<QVariant> m_dates;
    TextMemo<StockTransactionType> m_types;
};

// Where a kept movement stands, and the stored date its ties go by.
struct Place
{
    qint64 id;
    bool dateless; // no transaction_date stored
    QString date;
    StockMovementList::SortKey key;
};

// Ties in the order the stock service reads the movements: newest first, the dateless last, then
// as entered.
bool readBefore(const Place &a, const Place &b)
{
    if (a.dateless != b.dateless)
        return b.dateless;
    if (!a.dateless && a.date != b.date)
        return b.date < a.date;
    return a.id < b.id;
}

// The reader's own way, for a row PlainMovements leaves to it: one row map for every such
// movement, its values replaced row by row, so no key is made again.
class MappedMovements
{
public:
    MappedMovements()
    {
        for (const char *column : kMovementColumns)
            m_cells.push_back(&m_stored[QString::fromLatin1(column)]);
    }

    StockTransactionModel read(sqlite3_stmt *row, PlainMovements &plain)
    {
        for (int i = 0; i < int(m_cells.size()); ++i)
            *m_cells[size_t(i)] = movementValue(row, i);
        // The date the reader takes: transaction_date, else when the movement was written.
        QVariant &date = *m_cells[m_cells[kDate]->isNull() ? kCreatedAt : kDate];
        if (date.typeId() == QMetaType::QString)
            date = plain.dateOf(date.toString());
        return StockTransactionModel::fromMap(StockTransactionModel::mapOfStoredRow(m_stored));
    }

private:
    Row m_stored;
    std::vector<QVariant *> m_cells;
};

std::vector<Place> keptPlaces(
    LocalBackend &backend, const QString &owner, const StockMovementList::Query &query)
{
    std::vector<SqlValue> binds {owner};
    std::string sql = "SELECT ";
    for (size_t i = 0; i < std::size(kMovementColumns); ++i)
        sql += (i ? ", " : "") + std::string(kMovementColumns[i]);
    sql += " FROM stock_transactions WHERE user_id = ?"
        + searchPrefilter(query.search.toLower(), binds);
    std::vector<Place> kept;
    PlainMovements plain(sortsByDate(query));
    MappedMovements mapped;
    backend.aggregateEach(sql, binds, [&](sqlite3_stmt *row) {
        const bool dateless = sqlite3_column_type(row, kDate) == SQLITE_NULL;
        const QString date = dateless
            ? QString()
            : LocalTradeListVoucher::text(LocalValues::read(sqlite3_column_value(row, kDate)));
        std::optional<StockTransactionModel> movement = plain.read(row, date);
        if (!movement)
            movement = mapped.read(row, plain);
        if (StockMovementList::keeps(*movement, query))
            kept.push_back({sqlite3_column_int64(row, kId), dateless, date,
                StockMovementList::sortKey(*movement, query)});
    });
    return kept;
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
    std::vector<Place> kept = keptPlaces(backend, session->user.id, query);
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
