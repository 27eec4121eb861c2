/*
 * Reads stock movements from the store in two steps: the stock_movement_page function picks and
 * orders the ids, then a select on stock_transactions fetches those rows in full, and they are put
 * back into the order of the ids. Reading everything repeats this, with the number of movements
 * received so far as the next offset, until a page reports that nothing follows. Signed out, a
 * page is empty and the count is 0, without a read.
 */
#include "services/stock/stock_movement_pages.h"

#include "cloud/client/supabase_service.h"
#include "services/base/signed_in_owner.h"

#include <QHash>

#include <algorithm>

namespace torvane {

namespace {

const QString kPagedMovements = QStringLiteral("stock_transactions");
constexpr int kDrawingPage = 1000;

// The query as stock_movement_page takes it; the kinds in the order a sort by type puts them.
QVariantMap movementQuery(const StockMovementList::Query &query)
{
    QVariantMap param {
        {QStringLiteral("sort"), query.sortKey}, {QStringLiteral("ascending"), query.ascending}};
    if (!query.search.isEmpty())
        param.insert(QStringLiteral("search"), query.search);
    if (query.kind)
        param.insert(QStringLiteral("kind"), StockTransactionModel::valueName(*query.kind));
    QList<StockTransactionType> kinds;
    // Walks the enum's values from 0 through return_out, so a kind numbered above it would be
    // missing from kind_order.
    for (int k = 0; k <= int(StockTransactionType::return_out); ++k)
        kinds.append(StockTransactionType(k));
    // Without a kindRank the enum's own order stands; kinds of equal rank keep it too, because the
    // sort is stable.
    std::stable_sort(kinds.begin(), kinds.end(), [&query](auto a, auto b) {
        return query.kindRank ? query.kindRank(a) < query.kindRank(b) : a < b;
    });
    QStringList order;
    for (const StockTransactionType kind : kinds)
        order << StockTransactionModel::valueName(kind);
    param.insert(QStringLiteral("kind_order"), order);
    return param;
}

} // namespace

StockMovementPages::Page StockMovementPages::page(
    const StockMovementList::Query &query, int offset, int limit)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    // One more than asked says whether more follow.
    const RowList found = db().rpcRows(QStringLiteral("stock_movement_page"),
        {{QStringLiteral("p_query"), movementQuery(query)}, {QStringLiteral("p_offset"), offset},
            {QStringLiteral("p_limit"), limit + 1}});
    QVariantList ids;
    // The extra row only sets `more`: with limit 100, 101 rows found give 100 ids and more = true.
    for (const Row &row : found)
        if (ids.size() < limit)
            ids.append(row.value(QStringLiteral("id")));
    Page page;
    page.more = found.size() > limit;
    if (ids.isEmpty())
        return page;
    QHash<QString, Row> byId;
    for (const Row &row : SignedInOwner::from(kPagedMovements, *userId)
                              .select(QStringLiteral("*"))
                              .in(QStringLiteral("id"), ids)
                              .execute())
        byId.insert(row.value(QStringLiteral("id")).toString(), row);
    // The select asks for no order, so the ids decide it. An id whose row is no longer found is
    // passed over.
    for (const QVariant &id : ids)
        if (const auto row = byId.constFind(id.toString()); row != byId.cend())
            page.movements.append(
                StockTransactionModel::fromMap(StockTransactionModel::mapOfStoredRow(*row)));
    return page;
}

QList<StockTransactionModel> StockMovementPages::all(const StockMovementList::Query &query)
{
    QList<StockTransactionModel> movements;
    Page next;
    do {
        // An empty page ends the loop even when `more` is set: the offset would not move, and the
        // same page would be asked for again without end.
        next = page(query, int(movements.size()), kDrawingPage);
        movements.append(next.movements);
    } while (next.more && !next.movements.isEmpty());
    return movements;
}

qsizetype StockMovementPages::count()
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return 0;
    return SignedInOwner::from(kPagedMovements, *userId).select(QStringLiteral("id")).count();
}

} // namespace torvane
