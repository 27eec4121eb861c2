/*
 * Reads sale or purchase vouchers through database functions that take the same kind name, with
 * the list query or a column beside it. A page is fetched in two steps: the function picks the
 * ids, then TradeLookups loads those vouchers with their lines. Without a signed-in user each call
 * gives an empty result, and exceptions are not caught here.
 */
#include "services/trade/trade_list_pages.h"

#include "cloud/client/supabase_service.h"
#include "services/trade/trade_lookups.h"

namespace torvane {

namespace {

constexpr int kDocumentPage = 500;

// These words are what the database functions receive as p_kind. Any kind but Sale becomes
// "purchases", so a new TradeKind needs its own branch.
QString kindName(TradeKind kind)
{
    return kind == TradeKind::Sale ? QStringLiteral("sales") : QStringLiteral("purchases");
}

} // namespace

TradeListPages::Page TradeListPages::page(
    TradeKind kind, const TradeListQuery &query, int offset, int limit)
{
    if (!SupabaseService::getCurrentUserId())
        return {};
    // One more than asked says whether more follow.
    const RowList found = db().rpcRows(QStringLiteral("trade_list_page"),
        {{QStringLiteral("p_kind"), kindName(kind)}, {QStringLiteral("p_query"), query.toParam()},
            {QStringLiteral("p_offset"), offset}, {QStringLiteral("p_limit"), limit + 1}});
    // The extra row only answers whether more follow and is never loaded: with limit 500 and 501
    // rows found, 500 ids are kept and `more` is true.
    QVariantList ids;
    for (const Row &row : found)
        if (ids.size() < limit)
            ids.append(row.value(QStringLiteral("id")));
    return {TradeLookups::withLinesOf(kind, ids), found.size() > limit};
}

// The count gathered so far is the next offset: 1200 vouchers are read at 0, 500 and 1000. An
// empty page ends the loop too, since the offset would no longer advance.
RowList TradeListPages::all(TradeKind kind, const TradeListQuery &query)
{
    RowList vouchers;
    Page next;
    do {
        next = page(kind, query, int(vouchers.size()), kDocumentPage);
        vouchers.append(next.vouchers);
    } while (next.more && !next.vouchers.isEmpty());
    return vouchers;
}

TradeListPages::Totals TradeListPages::totals(TradeKind kind, const TradeListQuery &query)
{
    if (!SupabaseService::getCurrentUserId())
        return {};
    const RowList rows = db().rpcRows(QStringLiteral("trade_list_totals"),
        {{QStringLiteral("p_kind"), kindName(kind)}, {QStringLiteral("p_query"), query.toParam()}});
    // With no row returned, the totals keep their defaults.
    Totals totals;
    if (rows.isEmpty())
        return totals;
    const Row &row = rows.first();
    totals.vouchers = row.value(QStringLiteral("vouchers")).toLongLong();
    totals.items = Money::fromDouble(row.value(QStringLiteral("items")).toDouble());
    totals.sundries = Money::fromDouble(row.value(QStringLiteral("sundries")).toDouble());
    totals.quantities = UnitQuantities::fromList(row.value(QStringLiteral("units")));
    return totals;
}

QStringList TradeListPages::choices(TradeKind kind, const QString &column)
{
    if (!SupabaseService::getCurrentUserId())
        return {};
    QStringList texts;
    for (const Row &row : db().rpcRows(QStringLiteral("trade_list_choices"),
             {{QStringLiteral("p_kind"), kindName(kind)}, {QStringLiteral("p_column"), column}}))
        texts << row.value(QStringLiteral("choice")).toString();
    return texts;
}

} // namespace torvane
