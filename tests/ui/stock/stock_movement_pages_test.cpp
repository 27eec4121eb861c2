#include "services/stock/stock_movement_pages.h"

#include "services/stock/centralized_stock_service.h"
#include "support/stock_movement_books.h"
#include "support/test_cloud.h"
#include "ui/stock/stock_transactions.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::StockMovementBooks;

QStringList labelsOf(const QList<StockTransactionModel> &movements)
{
    QStringList out;
    for (const StockTransactionModel &m : movements)
        out << m.notes.value_or(QString());
    return out;
}

// The store's pages of a long movement list are what the stock transaction screen shows of the
// same movements held whole, for every query of the fixture.
TEST(StockMovementPages, GiveTheMovementsTheListShowsHeldWhole)
{
    test::TestCloud cloud;
    StockMovementBooks::fillBoth(cloud.client());
    const QList<StockTransactionModel> whole = CentralizedStockService::loadStockTransactions();
    ASSERT_EQ(whole.size(), 8);
    for (const QJsonValue &value : StockMovementBooks::fixture().value("pages").toArray()) {
        const QJsonObject c = value.toObject();
        const QJsonObject q = c["query"].toObject();
        if (c.contains("offset"))
            continue;
        SCOPED_TRACE(QJsonDocument(c).toJson(QJsonDocument::Compact).toStdString());
        std::optional<StockTransactionType> kind;
        if (q.contains("kind"))
            kind = StockTransactionModel::parseType(q["kind"].toString());
        const StockMovementList::Query query = StockTransactions::listQuery(q["search"].toString(),
            kind, q["sort"].toString("transactionDate"), q["ascending"].toBool(true));
        const QStringList shown = labelsOf(StockTransactions::filteredAndSorted(
            whole, query.search, query.kind, query.sortKey, query.ascending));
        EXPECT_EQ(labelsOf(StockMovementPages::all(query)), shown);
        const StockMovementPages::Page first = StockMovementPages::page(query, 0, 2);
        EXPECT_EQ(labelsOf(first.movements), shown.mid(0, 2));
        EXPECT_EQ(first.more, shown.size() > 2);
    }
    EXPECT_EQ(StockMovementPages::count(), 8);
}

} // namespace
} // namespace torvane
