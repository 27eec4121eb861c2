/*
 * Answers three list requests of the signed-in user, for a page of voucher ids, for totals and for
 * filter choices, out of the embedded SQLite store. Each request first settles the owner, then has
 * its parameters parsed into a LocalTradeListQuery, which decides what is kept and in what order.
 * eachVoucher adds up the lines by voucher before it reads the headers, and hands on one voucher
 * at a time. keptInOrder reduces those to places and sorts them, for pages and totals alike;
 * choices are gathered straight from eachVoucher. A plain sales page skips all this and is paged
 * in SQL.
 */
#include "cloud/local/local_trade_list.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_trade_list_query.h"
#include "core/row_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace torvane::cloud {

namespace {

// The tables and columns of one kind of voucher.
struct ListTables
{
    // These names are joined into the SQL text as they stand, so they have to be fixed
    // identifiers; values such as the owner are bound to a ? instead.
    const char *header;
    const char *items;
    const char *sundries;
    // The column of both line tables that holds the id of the header a line belongs to.
    const char *link;
    const char *party;
    // The header's own total column, handed on as the voucher's stated amount beside the sums of
    // its lines.
    const char *stated;
};

const ListTables kSaleTables {
    "sales", "sale_items", "sale_bill_sundry", "sale_id", "account", "total_bs_amount"};
const ListTables kPurchaseTables {
    "purchases", "purchase_items", "purchase_bill_sundry", "purchase_id", "party", "total_amount"};

const ListTables &tablesOf(const LocalTradeListQuery &query)
{
    return query.purchases() ? kPurchaseTables : kSaleTables;
}

// The user id that the statements here bind to user_id. Without a session it throws 42501 with
// status 401, and since it is called first, that comes before any complaint about the parameters.
QString ownerOf(LocalBackend &backend, const char *procedure)
{
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function %1").arg(QLatin1String(procedure)), {},
            {}, 401);
    return session->user.id;
}

// The text of a unit cell; the last one read is kept for the next row, which mostly has the
// same unit.
class UnitCell
{
public:
    // The reference is to the kept text, so it holds only until the next call; a caller that needs
    // it for longer must copy it.
    const QString &read(sqlite3_stmt *row, int column)
    {
        if (sqlite3_column_type(row, column) != SQLITE_TEXT) {
            // Forgetting the bytes keeps them in step with m_text. Otherwise the cells "kg", NULL,
            // "kg" would find the third equal to the kept bytes and return the text of the NULL
            // cell.
            m_bytes.clear();
            m_text = LocalTradeListVoucher::textAt(row, column);
            return m_text;
        }
        const QByteArrayView bytes(reinterpret_cast<const char *>(sqlite3_column_text(row, column)),
            sqlite3_column_bytes(row, column));
        // An empty text compares equal to a null byte array, so the null check is what gets an
        // empty cell decoded when nothing is kept yet or a cell that was not text came before.
        if (m_bytes.isNull() || bytes != m_bytes) {
            m_bytes = bytes.toByteArray();
            m_text = QString::fromUtf8(m_bytes);
        }
        return m_text;
    }

private:
    // The UTF-8 bytes m_text was decoded from, or null when m_text came from a cell that is not
    // text.
    QByteArray m_bytes;
    QString m_text;
};

// Each voucher of the owner with what its lines add up to: the items and the bill sundries are
// added up by voucher first, each read once in the order of their ids, then each header is read
// and handed on with its sums. Without `lines` only the headers are read.
void eachVoucher(LocalBackend &backend, const LocalTradeListQuery &query, const QString &owner,
    bool lines, const std::function<void(const LocalTradeListVoucher &)> &take)
{
    const ListTables &t = tablesOf(query);
    const bool purchase = query.purchases();
    // A node map: the sums of the voucher of the row before stay where they are.
    std::unordered_map<qint64, LocalTradeListVoucher::Lines> sums;
    // Spares a map lookup while consecutive rows belong to the same voucher. It stays valid from
    // the items pass into the sundries pass, as nothing is erased from the map.
    LocalTradeListVoucher::Lines *last = nullptr;
    const auto sumsOf = [&sums, &last](qint64 voucher) -> LocalTradeListVoucher::Lines & {
        if (!last || last->voucher != voucher) {
            last = &sums[voucher];
            last->voucher = voucher;
        }
        return *last;
    };
    if (lines) {
        UnitCell unit;
        backend.aggregateEach(std::string("SELECT ") + t.link
                + ", product_name, item, qty, unit, amount FROM " + t.items
                + " WHERE user_id = ? ORDER BY id",
            {owner}, [&](sqlite3_stmt *row) {
                // The indexes follow the select list above: 0 is the link, 1 the product name and
                // 4 the unit. A column added there shifts them.
                sumsOf(sqlite3_column_int64(row, 0)).addItem(row, 1, unit.read(row, 4), purchase);
            });
        backend.aggregateEach(
            std::string("SELECT ") + t.link + ", amount FROM " + t.sundries + " WHERE user_id = ?",
            {owner}, [&](sqlite3_stmt *row) {
                sumsOf(sqlite3_column_int64(row, 0)).addSundry(row, 1, purchase);
            });
    }
    // One object is refilled for every header, so `take` must copy whatever it wants to keep after
    // it returns.
    LocalTradeListVoucher voucher;
    voucher.purchase = purchase;
    // Sales as the store lists them, by the date's text with the dateless last, then as
    // entered; purchases as entered, their own order worked out from what is read.
    backend.aggregateEach(std::string("SELECT id, voucher_date, voucher_number, ") + t.party
            + ", notes, gst_nature, mat_centre, " + t.stated + " FROM " + t.header
            + " WHERE user_id = ? ORDER BY " + (purchase ? "id" : "voucher_date NULLS LAST, id"),
        {owner}, [&](sqlite3_stmt *row) {
            voucher.id = sqlite3_column_int64(row, 0);
            voucher.date = LocalValues::read(sqlite3_column_value(row, 1));
            voucher.number = LocalTradeListVoucher::textAt(row, 2);
            voucher.party = LocalTradeListVoucher::textAt(row, 3);
            voucher.notes = LocalTradeListVoucher::textAt(row, 4);
            voucher.gstNature = LocalTradeListVoucher::textAt(row, 5);
            voucher.materialCentre = LocalTradeListVoucher::textAt(row, 6);
            voucher.stated = LocalValues::read(sqlite3_column_value(row, 7));
            // A voucher without lines gets empty sums here; leaving the field alone would pass on
            // those of the voucher before it.
            const auto found = sums.find(voucher.id);
            voucher.lines = found == sums.end() ? LocalTradeListVoucher::Lines {} : found->second;
            take(voucher);
        });
}

// The places of the vouchers the query keeps, in list order, each with what the totals add.
struct Kept
{
    LocalTradeListQuery::Place place;
    LocalTradeListVoucher::Figures figures;
};

// Filters while reading, so a voucher that is not kept costs no memory beyond its sums. With
// `totals` the lines are read even if the query has no need of them, because the figures come from
// them.
std::vector<Kept> keptInOrder(
    LocalBackend &backend, const LocalTradeListQuery &query, const QString &owner, bool totals)
{
    std::vector<Kept> kept;
    const bool lines = totals || query.needsLines();
    qint64 read = 0;
    eachVoucher(backend, query, owner, lines, [&](const LocalTradeListVoucher &voucher) {
        if (query.keeps(voucher))
            kept.push_back({query.place(voucher, read),
                totals ? voucher.figures() : LocalTradeListVoucher::Figures {}});
        // Counts the vouchers dropped as well, so the number is a position in read order. It is
        // unique, which lets before() settle ties although std::sort is not stable.
        ++read;
    });
    if (!query.inReadOrder())
        std::sort(kept.begin(), kept.end(),
            [&query](const Kept &a, const Kept &b) { return query.before(a.place, b.place); });
    return kept;
}

QVariant idTable(const std::vector<qint64> &ids)
{
    RowTable table(QStringList {QStringLiteral("id")});
    table.reserve(qsizetype(ids.size()));
    for (const qint64 id : ids)
        *table.appendRow() = id;
    return QVariant::fromValue(table);
}

// The fallback stands in for a parameter that is missing or null; a given 0 is kept as 0.
int intParam(const QVariantMap &params, const char *name, int fallback)
{
    const QVariant value = params.value(QString::fromLatin1(name));
    return value.isNull() || !value.isValid() ? fallback : value.toInt();
}

QVariant tradeListPage(LocalBackend &backend, const QVariantMap &params)
{
    const QString owner = ownerOf(backend, "trade_list_page");
    const LocalTradeListQuery query(params);
    // A negative offset starts at the first voucher, and a negative limit gives an empty page.
    const int offset = std::max(0, intParam(params, "p_offset", 0));
    const int limit = std::max(0, intParam(params, "p_limit", 100));
    std::vector<qint64> ids;
    // Purchases cannot take this path even when plain, since their own order compares voucher
    // numbers naturally, which place() works out after reading.
    if (query.isPlain() && !query.purchases()) {
        // As the store lists sales: by the date index, then as entered.
        backend.aggregateEach(
            "SELECT id FROM sales WHERE user_id = ? ORDER BY voucher_date NULLS LAST, id "
            "LIMIT ? OFFSET ?",
            {owner, qint64(limit), qint64(offset)},
            [&ids](sqlite3_stmt *row) { ids.push_back(sqlite3_column_int64(row, 0)); });
        return idTable(ids);
    }
    const std::vector<Kept> kept = keptInOrder(backend, query, owner, false);
    // With 250 vouchers kept, offset 200 and limit 101 give the 50 ids at 200 to 249; an offset of
    // 250 or more gives an empty table.
    for (size_t i = size_t(offset); i < kept.size() && ids.size() < size_t(limit); ++i)
        ids.push_back(kept[i].place.id);
    return idTable(ids);
}

QVariant tradeListTotals(LocalBackend &backend, const QVariantMap &params)
{
    const QString owner = ownerOf(backend, "trade_list_totals");
    const LocalTradeListQuery query(params);
    // Adding up in list order names each unit as the first voucher shown spells it.
    Money items, sundries;
    UnitQuantities quantities;
    const std::vector<Kept> kept = keptInOrder(backend, query, owner, true);
    for (const Kept &voucher : kept) {
        items += voucher.figures.items;
        sundries += voucher.figures.sundries;
        quantities.add(voucher.figures.quantities);
    }
    // The answer is a list of one row, also when no voucher is kept; the count is then 0.
    return QVariantList {QVariantMap {{QStringLiteral("vouchers"), qint64(kept.size())},
        {QStringLiteral("items"), items.toDouble()},
        {QStringLiteral("sundries"), sundries.toDouble()},
        {QStringLiteral("units"), quantities.toList()}}};
}

// The distinct texts of one column, in the order the list first shows them. Neither the filters
// nor the search are applied, so choosing one party does not take the others off the offer.
QVariant tradeListChoices(LocalBackend &backend, const QVariantMap &params)
{
    const QString owner = ownerOf(backend, "trade_list_choices");
    const LocalTradeListQuery query(params);
    const QString column = params.value(QStringLiteral("p_column")).toString();
    std::function<QString(const LocalTradeListVoucher &)> textOf;
    // The party column goes by the kind: "account" is accepted for sales and "party" for
    // purchases, and the other way round ends in the error below.
    if (column == QLatin1String(tablesOf(query).party))
        textOf = [](const LocalTradeListVoucher &v) { return v.party; };
    else if (column == QLatin1String("gst_nature"))
        textOf = [](const LocalTradeListVoucher &v) { return v.gstNature; };
    else if (column == QLatin1String("mat_centre"))
        textOf = [](const LocalTradeListVoucher &v) { return v.materialCentre; };
    else
        throw CloudError(QStringLiteral("22023"),
            QStringLiteral("no list choices of column \"%1\"").arg(column));
    struct Choice
    {
        LocalTradeListQuery::Place place;
        QString text;
    };
    std::vector<Choice> choices;
    qint64 read = 0;
    eachVoucher(backend, query, owner, false, [&](const LocalTradeListVoucher &voucher) {
        if (QString text = textOf(voucher); !text.isEmpty())
            choices.push_back({query.place(voucher, read), std::move(text)});
        ++read;
    });
    if (!query.inReadOrder())
        std::sort(choices.begin(), choices.end(),
            [&query](const Choice &a, const Choice &b) { return query.before(a.place, b.place); });
    // Repeats are dropped after sorting, so the first place of a text counts: B, A, B gives B, A.
    // Texts are compared exactly, so spellings that differ in case are separate choices.
    QSet<QString> seen;
    QVariantList rows;
    for (const Choice &choice : choices)
        if (!seen.contains(choice.text)) {
            seen.insert(choice.text);
            rows.append(QVariantMap {{QStringLiteral("choice"), choice.text}});
        }
    return rows;
}

} // namespace

void LocalTradeList::install(LocalBackend &backend)
{
    const auto add = [&backend](const char *name, auto answer) {
        // The procedures run nothing but SELECT statements, which is what Access::Reads declares;
        // one that writes would need another access. The lambda refers to the backend it is
        // registered with and does not copy it.
        backend.registerProcedure(
            QString::fromLatin1(name),
            [&backend, answer](const QVariantMap &params) { return answer(backend, params); },
            LocalBackend::Access::Reads);
    };
    add("trade_list_page", tradeListPage);
    add("trade_list_totals", tradeListTotals);
    add("trade_list_choices", tradeListChoices);
}

} // namespace torvane::cloud
