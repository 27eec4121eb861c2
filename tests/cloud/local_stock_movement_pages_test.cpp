/*
 * Runs one set of stock movement cases against two backends, which the suite's boolean parameter
 * tells apart. Each case in the fixture holds a query, an optional offset and limit, and the
 * labels expected in order. The tests fill the books, ask for a page, and turn the returned ids
 * into labels, because the cases name movements by label. A last test covers the error codes.
 */
#include "cloud/client/cloud_client.h"
#include "cloud/client/cloud_error.h"
#include "support/either_backend.h"
#include "support/stock_movement_books.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using cloud::CloudClient;
using test::StockMovementBooks;

class LocalStockMovementPages : public test::EitherBackend
{
};

TEST_P(LocalStockMovementPages, PageTheOwnersMovementsAsTheListSearchesFiltersAndSortsThem)
{
    StockMovementBooks::fillBoth(client());
    for (const QJsonValue &value : StockMovementBooks::fixture().value("pages").toArray()) {
        const QJsonObject c = value.toObject();
        SCOPED_TRACE(QJsonDocument(c).toJson(QJsonDocument::Compact).toStdString());
        QVariantList ids;
        // A case that names no offset or limit is asked for with 0 and 100.
        for (const Row &row : client().rpcRows("stock_movement_page",
                 {{"p_query", c["query"].toObject().toVariantMap()},
                     {"p_offset", c["offset"].toInt(0)}, {"p_limit", c["limit"].toInt(100)}}))
            ids.append(row.value("id"));
        QStringList expected;
        for (const QJsonValue &label : c["labels"].toArray())
            expected << label.toString();
        EXPECT_EQ(StockMovementBooks::labels(client(), ids), expected);
    }
}

// Without the dateless movement every date is written as the store writes dates, and the list by
// date pages by the date index: in the same order, ties as entered.
TEST_P(LocalStockMovementPages, AListDatedAsTheStoreWritesPagesByDateInTheSameOrder)
{
    StockMovementBooks::fillBoth(client());
    client().from("stock_transactions").remove().eq("narration", "m6").execute();
    for (const QJsonValue &value : StockMovementBooks::fixture().value("pages").toArray()) {
        const QJsonObject c = value.toObject();
        const QJsonObject query = c["query"].toObject();
        // Only whole lists in date order are left. A case with an offset is skipped because taking
        // m6 away can shift which movements its page holds.
        if (c.contains("offset") || query.contains("search") || query.contains("kind")
            || (query.contains("sort") && query["sort"] != "transactionDate"))
            continue;
        SCOPED_TRACE(QJsonDocument(c).toJson(QJsonDocument::Compact).toStdString());
        QStringList expected;
        for (const QJsonValue &label : c["labels"].toArray())
            if (label != "m6")
                expected << label.toString();
        QVariantList ids;
        for (const Row &row :
            client().rpcRows("stock_movement_page", {{"p_query", query.toVariantMap()}}))
            ids.append(row.value("id"));
        EXPECT_EQ(StockMovementBooks::labels(client(), ids), expected);
    }
}

TEST_P(LocalStockMovementPages, RefuseSignedOutCallersAndWhatIsNoKind)
{
    // A call that succeeds gives "none", so success and refusal can be compared in the same way.
    const auto code = [&](const QVariantMap &query) {
        try {
            client().rpcRows("stock_movement_page", {{"p_query", query}});
        } catch (const cloud::CloudError &e) {
            return e.code();
        }
        return QStringLiteral("none");
    };
    client().signUp("owner@example.in", "secret-123");
    EXPECT_EQ(code({{"kind", "sale"}}), "none");
    // In PostgreSQL's codes 22023 is an invalid parameter value, and 42501 below is a missing
    // privilege.
    EXPECT_EQ(code({{"kind", "sell"}}), "22023");
    client().signOut();
    EXPECT_EQ(code({}), "42501");
}

INSTANTIATE_TEST_SUITE_P(Backends, LocalStockMovementPages, ::testing::Values(false, true),
    [](const auto &info) { return info.param ? "rest" : "embedded"; });

} // namespace
} // namespace torvane
