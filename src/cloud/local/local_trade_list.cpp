#include "cloud/local/local_trade_list.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/local_trade_list_query.h"
#include "core/row_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>

namespace torvane::cloud {

namespace {

// The tables and columns of one kind of voucher.
struct ListTables
{
    const char *header;
    const char *items;
    const char *sundries;
    const char *link;
    const char *party;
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

QString ownerOf(LocalBackend &backend, const char *procedure)
{
    const auto session = backend.currentSession();
    if (!session)
        throw CloudError(QStringLiteral("42501"),
            QStringLiteral("permission denied for function %1").arg(QLatin1String(procedure)), {},
            {}, 401);
    return session->user.id;
}

SqlValue cell(sqlite3_stmt *row, int column)
{
    return LocalValues::read(sqlite3_column_value(row, column));
}

// Each voucher of the owner with its lines added up, one at a time in the order of their ids:
// the header, its items and its bill sundries come in one ordered read (part 0, 1 and 2 of a
// voucher), so no voucher is kept once handed on. Without `lines` only the headers are read.
void eachVoucher(LocalBackend &backend, const LocalTradeListQuery &query, const QString &owner,
    bool lines, const std::function<void(const LocalTradeListVoucher &)> &take)
{
    const ListTables &t = tablesOf(query);
    std::string sql = std::string("SELECT id AS v, 0 AS part, id, voucher_date, voucher_number, ")
        + t.party + ", notes, gst_nature, mat_centre, " + t.stated + " FROM " + t.header
        + " WHERE user_id = ?";
    std::vector<SqlValue> binds {owner};
    if (lines) {
        sql += std::string(" UNION ALL SELECT ") + t.link
            + ", 1, id, product_name, item, qty, unit, amount, NULL, NULL FROM " + t.items
            + " WHERE user_id = ? UNION ALL SELECT " + t.link
            + ", 2, id, amount, NULL, NULL, NULL, NULL, NULL, NULL FROM " + t.sundries
            + " WHERE user_id = ?";
        binds.insert(binds.end(), {owner, owner});
    }
    sql += " ORDER BY 1, 2, 3";
    LocalTradeListVoucher voucher;
    bool open = false; // a header read, its lines may follow
    backend.aggregateEach(sql, binds, [&](sqlite3_stmt *row) {
        const qint64 id = sqlite3_column_int64(row, 0);
        const int part = sqlite3_column_int(row, 1);
        if (part == 0) {
            if (open)
                take(voucher);
            voucher = {};
            voucher.purchase = query.purchases();
            voucher.id = id;
            voucher.date = cell(row, 3);
            voucher.number = LocalTradeListVoucher::text(cell(row, 4));
            voucher.party = LocalTradeListVoucher::text(cell(row, 5));
            voucher.notes = LocalTradeListVoucher::text(cell(row, 6));
            voucher.gstNature = LocalTradeListVoucher::text(cell(row, 7));
            voucher.materialCentre = LocalTradeListVoucher::text(cell(row, 8));
            voucher.stated = cell(row, 9);
            open = true;
        } else if (open && id == voucher.id) {
            if (part == 1)
                voucher.addItem(
                    cell(row, 3), cell(row, 4), cell(row, 5), cell(row, 6), cell(row, 7));
            else
                voucher.addSundry(cell(row, 3));
        }
    });
    if (open)
        take(voucher);
}

// The places of the vouchers the query keeps, in list order, each with what the totals add.
struct Kept
{
    LocalTradeListQuery::Place place;
    LocalTradeListVoucher::Figures figures;
};

std::vector<Kept> keptInOrder(
    LocalBackend &backend, const LocalTradeListQuery &query, const QString &owner, bool totals)
{
    std::vector<Kept> kept;
    const bool lines = totals || query.needsLines();
    eachVoucher(backend, query, owner, lines, [&](const LocalTradeListVoucher &voucher) {
        if (query.keeps(voucher))
            kept.push_back({query.place(voucher),
                totals ? voucher.figures() : LocalTradeListVoucher::Figures {}});
    });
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

int intParam(const QVariantMap &params, const char *name, int fallback)
{
    const QVariant value = params.value(QString::fromLatin1(name));
    return value.isNull() || !value.isValid() ? fallback : value.toInt();
}

QVariant tradeListPage(LocalBackend &backend, const QVariantMap &params)
{
    const QString owner = ownerOf(backend, "trade_list_page");
    const LocalTradeListQuery query(params);
    const int offset = std::max(0, intParam(params, "p_offset", 0));
    const int limit = std::max(0, intParam(params, "p_limit", 100));
    std::vector<qint64> ids;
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
    return QVariantList {QVariantMap {{QStringLiteral("vouchers"), qint64(kept.size())},
        {QStringLiteral("items"), items.toDouble()},
        {QStringLiteral("sundries"), sundries.toDouble()},
        {QStringLiteral("units"), quantities.toList()}}};
}

QVariant tradeListChoices(LocalBackend &backend, const QVariantMap &params)
{
    const QString owner = ownerOf(backend, "trade_list_choices");
    const LocalTradeListQuery query(params);
    const QString column = params.value(QStringLiteral("p_column")).toString();
    std::function<QString(const LocalTradeListVoucher &)> textOf;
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
    eachVoucher(backend, query, owner, false, [&](const LocalTradeListVoucher &voucher) {
        if (QString text = textOf(voucher); !text.isEmpty())
            choices.push_back({query.place(voucher), std::move(text)});
    });
    std::sort(choices.begin(), choices.end(),
        [&query](const Choice &a, const Choice &b) { return query.before(a.place, b.place); });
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
