/*
 * Compares the pages, totals and filter choices that TradeListPages reads from the store with the
 * same results worked out from all vouchers held in memory. A fixture's JSON cases become queries
 * through queryOf(), shownWhole() answers each by loading, searching, filtering and sorting the
 * full list, and the two answers must agree in voucher order and in the totals row. A second test
 * checks single pages: where they end, whether more follow, and that vouchers bring their lines.
 * Both tests need the cloud filled by TradeListBooks first.
 */
#include "services/trade/trade_list_pages.h"

#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"
#include "support/test_cloud.h"
#include "support/trade_list_books.h"
#include "ui/purchase/purchase_list_filters.h"
#include "ui/trade/trade_list_figures.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::TradeListBooks;

TradeListQuery queryOf(const QJsonObject &json)
{
    TradeListQuery query;
    query.search = json["search"].toString();
    for (const QJsonValue &sort : json["sorts"].toArray())
        query.sorts.append({sort["key"].toString(), sort["ascending"].toBool(true)});
    const auto moment = [&json](const char *key) -> std::optional<QDateTime> {
        // An absent key leaves that end open. Text that is present but unreadable gives an invalid
        // QDateTime inside the optional, not nullopt, so fixture dates must be in ISO form.
        if (!json.contains(key))
            return std::nullopt;
        return QDateTime::fromString(json[key].toString(), Qt::ISODateWithMs);
    };
    query.from = moment("from");
    query.through = moment("through");
    if (json.contains("minimum_total"))
        query.minimumTotal = json["minimum_total"].toDouble();
    if (json.contains("maximum_total"))
        query.maximumTotal = json["maximum_total"].toDouble();
    const auto texts = [&json](const char *key) {
        QStringList out;
        for (const QJsonValue &text : json[key].toArray())
            out << text.toString();
        return out;
    };
    query.parties = texts("parties");
    query.gstNatures = texts("gst_natures");
    query.materialCentres = texts("material_centres");
    return query;
}

// What the list held whole shows for the query: searched or filtered as the screen does it,
// then sorted by each sort, the earliest first.
RowList shownWhole(TradeKind kind, const TradeListQuery &query)
{
    const bool sales = kind == TradeKind::Sale;
    RowList rows
        = sales ? SalesService::loadExistingSales() : PurchaseService::loadExistingPurchase();
    if (!query.search.isEmpty())
        rows = TradeListFigures(kind).search(rows, query.search);
    if (query.filters()) {
        PurchaseListFilters filters;
        filters.startDate = query.from;
        filters.endDate = query.through;
        filters.minimumAmount = query.minimumTotal;
        filters.maximumAmount = query.maximumTotal;
        filters.parties = query.parties;
        filters.gstNatures = query.gstNatures;
        filters.materialCentres = query.materialCentres;
        rows = filters.apply(rows);
    }
    // Going from the last sort to the first makes the first the one that counts most, as long as
    // sort() keeps equal rows in their order. With sorts by date and then number, the rows are
    // sorted by number, then by date, and number decides within a date. The index is signed so
    // that the loop can end at -1.
    for (qsizetype i = query.sorts.size() - 1; i >= 0; --i) {
        const TradeListQuery::Sort &sort = query.sorts.at(i);
        TradeListFigures(kind).sort(rows, sort.key, sort.ascending);
    }
    return rows;
}

// The store's pages, totals and filter choices for a long list are what the sales and purchase
// screens show of the same books held whole: their order, their totals row and their choices.
TEST(TradeListPages, GiveTheVouchersTotalsAndChoicesTheListsShowHeldWhole)
{
    test::TestCloud cloud;
    TradeListBooks::fillBoth(cloud.client());
    const QJsonObject books = TradeListBooks::fixture();
    QList<QJsonObject> queries;
    for (const QJsonValue &c : books["pages"].toArray())
        queries << c.toObject();
    for (const QJsonValue &c : books["totals"].toArray())
        queries << c.toObject();
    for (const QJsonObject &c : queries) {
        SCOPED_TRACE(QJsonDocument(c).toJson(QJsonDocument::Compact).toStdString());
        const TradeKind kind = c["kind"] == "sales" ? TradeKind::Sale : TradeKind::Purchase;
        const TradeListQuery query = queryOf(c["query"].toObject());
        const RowList whole = shownWhole(kind, query);
        EXPECT_EQ(TradeListBooks::numbers(TradeListPages::all(kind, query)),
            TradeListBooks::numbers(whole));

        const TradeListPages::Totals totals = TradeListPages::totals(kind, query);
        const QString partyKey = kind == TradeKind::Sale ? "account" : "party";
        const Row wholeTotals = TradeListFigures(kind).totalRow(whole);
        // The party label is taken from the expected row itself, so this compares the voucher
        // count, quantities, items and sundries, not the label.
        EXPECT_EQ(TradeListRow::totalsRow(totals.vouchers, partyKey,
                      wholeTotals.value(partyKey).toString(), totals.quantities, totals.items,
                      totals.sundries),
            wholeTotals);
    }
    const RowList purchases = PurchaseService::loadExistingPurchase();
    // Only the first entry spells out std::pair; the element type of the list is deduced from it,
    // and the braces after it follow.
    for (const auto &[field, column] : {std::pair {PurchaseListFilters::Field::Party, "party"},
             {PurchaseListFilters::Field::GstNature, "gst_nature"},
             {PurchaseListFilters::Field::MaterialCentre, "mat_centre"}})
        EXPECT_EQ(TradeListPages::choices(TradeKind::Purchase, column),
            PurchaseListFilters::options(purchases, field))
            << column;
}

TEST(TradeListPages, APageSaysWhetherMoreFollowAndCarriesItsVouchersLines)
{
    test::TestCloud cloud;
    TradeListBooks::fillBoth(cloud.client());
    const TradeListPages::Page first = TradeListPages::page(TradeKind::Sale, {}, 0, 4);
    EXPECT_EQ(TradeListBooks::numbers(first.vouchers), QStringList({"S-3", "S-1", "S-2", "S-6"}));
    EXPECT_TRUE(first.more);
    EXPECT_EQ(first.vouchers.at(0).value("sale_items").toList().size(), 3);
    EXPECT_EQ(first.vouchers.at(1).value("bill_sundry_items").toList().size(), 1);
    // Pages of four from 0 and from 4 split the six sales without a gap or a repeat.
    const TradeListPages::Page last = TradeListPages::page(TradeKind::Sale, {}, 4, 4);
    EXPECT_EQ(TradeListBooks::numbers(last.vouchers), QStringList({"S-5", "S-4"}));
    EXPECT_FALSE(last.more);
    // The seventh purchase fills a page of one, yet no more follow: a full page alone does not
    // mean that there is another.
    const TradeListPages::Page purchases = TradeListPages::page(TradeKind::Purchase, {}, 6, 1);
    EXPECT_EQ(TradeListBooks::numbers(purchases.vouchers), QStringList({"PUV_1"}));
    EXPECT_EQ(purchases.vouchers.first().value("items").toList().size(), 1);
    EXPECT_FALSE(purchases.more);
    cloud.client().signOut();
    // Signed out, reading a page gives an empty one instead of the sales shown before.
    EXPECT_TRUE(TradeListPages::page(TradeKind::Sale, {}, 0).vouchers.isEmpty());
}

} // namespace
} // namespace torvane
