#include "support/test_cloud.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace torvane {
namespace {

using cloud::SqlValue;

// The sums SQLite's own aggregates give over the movements, as stock_movement_totals once
// worked them out with them: the embedded procedure must keep every figure to the last bit.
const std::string kPlainMovementTotals
    = "SELECT product_name, transaction_type, count(*) AS movements, "
      "round(coalesce(sum(coalesce(total_units_quantity, 0)), 0), 6) AS quantity, "
      "round(coalesce(sum(CASE WHEN coalesce(total_units_quantity, 0) > 0 THEN "
      "coalesce(total_units_quantity, 0) END), 0), 6) AS quantity_in, "
      "round(coalesce(sum(CASE WHEN coalesce(total_units_quantity, 0) < 0 THEN "
      "-coalesce(total_units_quantity, 0) END), 0), 6) AS quantity_out, "
      "round(coalesce(sum(abs(coalesce(total_units_quantity, 0)) * coalesce(rate, 0)), 0), 6) "
      "AS rated_amount, coalesce(sum(round(coalesce(total_units_value, "
      "abs(coalesce(total_units_quantity, 0)) * coalesce(rate, 0)) * 100)), 0) / 100.0 AS amount, "
      "max(transaction_date) AS newest FROM stock_transactions WHERE user_id = ?1 AND "
      "(?2 IS NULL OR transaction_date >= ?2) AND (?3 IS NULL OR transaction_date < ?3) "
      "GROUP BY product_name, transaction_type ORDER BY product_name, transaction_type";

struct Movement
{
    QVariant product, type, quantity, rate, value, date;
};

template <std::size_t N>
void insertMovements(test::TestCloud &cloud, const Movement (&movements)[N])
{
    RowList rows;
    for (const Movement &m : movements)
        rows.append({{"product_name", m.product}, {"transaction_type", m.type},
            {"total_units_quantity", m.quantity}, {"rate", m.rate}, {"total_units_value", m.value},
            {"transaction_date", m.date}});
    cloud.client().from("stock_transactions").insert(rows).execute();
}

TEST(LocalMovementSums, KeepTheFiguresSqliteAggregatesGiveOfAwkwardMovements)
{
    test::TestCloud cloud;
    const QString owner = cloud.signUp("stock@example.in");
    const QVariant none;
    const Movement movements[] = {
        {"Tea", "PURCHASE", 0.1, 3.3, none, "2024-04-01T10:00:00"},
        {"Tea", "PURCHASE", 0.2, 3.3, none, "2024-04-02T10:00:00"},
        {"Tea", "PURCHASE", 0.7, 1.15, 0.805, "2024-04-03T10:00:00"},
        {"Tea", "SALE", -0.3, 7.77, none, "2024-04-04T10:00:00"},
        {"Tea", "SALE", -2, none, 14.5, "2024-05-01T10:00:00"},
        {"Tea", "SALE", none, 9, none, none},
        {"Tea", "ADJUSTMENT", 4, 2.5, none, "2024-04-10"},
        {"Tea", "ADJUSTMENT", -1.25, 2.5, -3.125, "2024-04-11"},
        {"Tea", "ADJUSTMENT", 0, 2.5, 0.005, "2024-04-12"},
        {"Salt", "OPENING", 123456.789, 0.01, none, "2024-04-01T09:00:00"},
        {"Salt", "RENTAL_RETURN", -2, 20, none, "2024-06-01"},
        {"Salt", "RENTAL_RETURN", 2, 20, none, "2024-06-02"},
        {none, "SALE", -1, 10, none, "2024-04-09T10:00:00"},
        {"", none, 1e12, 1e3, none, "2024-04-09"},
        // Whole sums just below 2^40, large enough for round() to read back otherwise, past 2^52.
        {"Bulk", "PURCHASE", 1099511627775.0, 1, none, "2024-04-05"},
        {"Bulk", "PURCHASE", 16492674416642.0, 1, none, "2024-04-05"},
        {"Bulk", "SALE", -4503599627370497.0, 0, none, "2024-04-06"},
        {"Bulk", "RENT", -1099511627775.0, 0, none, "2024-04-06"},
        {"Bulk", "ADJUSTMENT", 987654321, 0.5, none, "2024-04-07"},
        {"Bulk", "ADJUSTMENT", -0.0, 0.5, none, "2024-04-07"},
        {"Bulk", "ADJUSTMENT", -987654322, 0.5, none, "2024-04-08"},
    };
    insertMovements(cloud, movements);
    {
        // Dates kept as blobs (as a store written by other means may hold them) order above
        // every text; the newest of a group must read back the same text either way.
        SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READWRITE);
        raw.exec("UPDATE stock_transactions SET transaction_date = CAST(transaction_date AS BLOB) "
                 "WHERE transaction_date IN ('2024-04-02T10:00:00', '2024-04-11', '2024-06-01')");
    }

    const struct
    {
        QVariantMap params;
        SqlValue from, before;
    } periods[] = {
        {{}, std::monostate {}, std::monostate {}},
        {{{"p_from", "2024-04-02"}, {"p_to", "2024-04-30"}}, QString("2024-04-02"),
            QString("2024-05-01")},
    };
    for (const auto &period : periods) {
        const RowList expected
            = cloud.backend().aggregate(kPlainMovementTotals, {owner, period.from, period.before});
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(cloud.client().rpcRows("stock_movement_totals", period.params), expected);
    }
}

// The sale costs as the hosted function works them out, with a window over each product's
// movements in date order: the embedded procedure must give the same rows.
const std::string kPlainSaleCosts
    = "SELECT product_name, count(*) AS sales, coalesce(sum(paise), 0) / 100.0 AS sales_amount, "
      "CASE WHEN coalesce(product_name, '') = '' THEN 0 ELSE round(coalesce(sum(CASE WHEN in_q > "
      "0 THEN in_a / in_q * abs(q) ELSE 0 END), 0) / 100.0, 2) END AS cogs FROM (SELECT "
      "product_name, q, paise, is_sale, sum(CASE WHEN is_in THEN q ELSE 0 END) OVER w AS in_q, "
      "sum(CASE WHEN is_in THEN paise ELSE 0 END) OVER w AS in_a FROM (SELECT product_name, "
      "transaction_date, coalesce(total_units_quantity, 0) AS q, round(coalesce(total_units_value, "
      "abs(coalesce(total_units_quantity, 0)) * coalesce(rate, 0)) * 100) AS paise, "
      "transaction_type COLLATE NOCASE IN ('purchase', 'buy', 'opening', 'opening_stock', "
      "'return_in', 'returnin') AS is_in, transaction_type COLLATE NOCASE IN ('sale', 'sell') AS "
      "is_sale FROM stock_transactions WHERE user_id = ?1) WHERE is_in OR is_sale WINDOW w AS "
      "(PARTITION BY product_name ORDER BY transaction_date)) WHERE is_sale GROUP BY product_name "
      "ORDER BY product_name";

TEST(LocalMovementSums, CostSalesAsTheWindowOverEachProductsMovementsDoes)
{
    test::TestCloud cloud;
    const QString owner = cloud.signUp("costs@example.in");
    const QVariant none;
    const Movement movements[] = {
        // Sold before anything came in, then bought and sold on one day in either order.
        {"Tea", "Sell", -1, 9, none, "2024-04-01"},
        {"Tea", "sale", -2, 9, none, "2024-04-03T10:00:00"},
        {"Tea", "purchase", 10, 3.3, none, "2024-04-03T10:00:00"},
        {"Tea", "RETURN_IN", 0.5, none, 1.75, "2024-04-04"},
        {"Tea", "SALE", -0.3, 7.77, 2.331, "2024-04-05"},
        {"Tea", "ADJUSTMENT", 40, 1, none, "2024-04-04"},
        {"Tea", "RENTAL_RETURN", -2, 20, none, "2024-04-04"},
        {"Tea", "SALE", none, 9, none, none},
        // Movements in kept out of date order; one with a value but no quantity.
        {"Salt", "opening_stock", 100, 0.5, none, "2024-04-09"},
        {"Salt", "Buy", none, 2, 7, "2024-04-02"},
        {"Salt", "sell", -10, 1, none, "2024-04-10"},
        {"Salt", "Opening", 50, 0.25, none, "2024-04-01"},
        // Bought, never sold: no row.
        {"Dal", "PURCHASE", 5, 60, none, "2024-04-01"},
        // Sales of no product, or of the empty name, cost nothing.
        {none, "SALE", -1, 10, none, "2024-04-09T10:00:00"},
        {none, "PURCHASE", 4, 10, none, "2024-04-01"},
        {"", "sale", -3, 5, none, "2024-04-09"},
        {"", none, 1e12, 1e3, none, "2024-04-09"},
    };
    insertMovements(cloud, movements);

    const RowList expected = cloud.backend().aggregate(kPlainSaleCosts, {owner});
    ASSERT_EQ(expected.size(), 4);
    EXPECT_EQ(cloud.client().rpcRows("stock_sale_costs"), expected);
}

// Each sale's cost as sale_margins worked it out with a window over each product's movements in
// date order: the embedded procedure must give the same rows.
const std::string kPlainSaleMargins
    = "WITH k AS (SELECT product_name, transaction_date, sale_id, coalesce(total_units_quantity, "
      "0) AS q, round(coalesce(total_units_value, abs(coalesce(total_units_quantity, 0)) * "
      "coalesce(rate, 0)) * 100) AS paise, transaction_type COLLATE NOCASE IN ('purchase', "
      "'buy', 'opening', 'opening_stock', 'return_in', 'returnin') AS is_in, transaction_type "
      "COLLATE NOCASE IN ('sale', 'sell') AS is_sale FROM stock_transactions WHERE user_id = ?1), "
      "c AS (SELECT product_name, sale_id, q, is_sale, sum(CASE WHEN is_in THEN q ELSE 0 END) "
      "OVER w AS in_q, sum(CASE WHEN is_in THEN paise ELSE 0 END) OVER w AS in_a FROM k WHERE "
      "is_in OR is_sale WINDOW w AS (PARTITION BY product_name ORDER BY transaction_date)), "
      "costs AS (SELECT sale_id, round(sum(CASE WHEN coalesce(product_name, '') <> '' AND in_q > "
      "0 THEN in_a / in_q * abs(q) ELSE 0 END)) / 100.0 AS cost FROM c WHERE is_sale AND sale_id "
      "IS NOT NULL GROUP BY sale_id) SELECT s.id, s.voucher_number, s.voucher_date, s.account, "
      "coalesce(s.total_amount, 0) AS total_amount, coalesce(s.total_item_amount, 0) AS "
      "item_amount, coalesce(x.cost, 0) AS cost FROM sales s LEFT JOIN costs x ON x.sale_id = "
      "CAST(s.id AS TEXT) WHERE s.user_id = ?1 ORDER BY s.voucher_date IS NULL, s.voucher_date "
      "DESC, s.id DESC";

TEST(LocalMovementSums, CostEachSaleAsTheWindowOverEachProductsMovementsDid)
{
    test::TestCloud cloud;
    const QString owner = cloud.signUp("margins@example.in");
    RowList bills;
    for (int i = 1; i <= 6; ++i)
        bills.append({{"voucher_number", QStringLiteral("S-%1").arg(i)},
            {"voucher_date", i == 6 ? QVariant() : QVariant(QStringLiteral("2024-04-0%1").arg(i))},
            {"account", "Rao"}, {"total_amount", 100.0 * i}, {"total_item_amount", 90.0 * i}});
    QStringList ids;
    for (const Row &bill : cloud.client().from("sales").insert(bills).select().execute())
        ids << bill.value("id").toString();
    ASSERT_EQ(ids.size(), 6);
    const auto sold = [&ids](int bill) { return QVariant(ids[bill - 1]); };
    const QVariant none;
    struct Movement
    {
        QVariant product, type, quantity, rate, value, date, sale;
    } movements[] = {
        // Sold before anything came in, then bought and sold on one day in either order.
        {"Tea", "Sell", -1, 9, none, "2024-04-01", sold(1)},
        {"Tea", "sale", -2, 9, none, "2024-04-03T10:00:00", sold(2)},
        {"Tea", "purchase", 10, 3.3, none, "2024-04-03T10:00:00", none},
        {"Tea", "RETURN_IN", 0.5, none, 1.75, "2024-04-04", none},
        {"Tea", "SALE", -0.3, 7.77, 2.331, "2024-04-05", sold(3)},
        {"Tea", "ADJUSTMENT", 40, 1, none, "2024-04-04", sold(3)},
        {"Tea", "SALE", none, 9, none, none, sold(4)},
        // One bill out of two products; movements in kept out of date order.
        {"Salt", "opening_stock", 100, 0.5, none, "2024-04-09", none},
        {"Salt", "Buy", none, 2, 7, "2024-04-02", none},
        {"Salt", "sell", -10, 1, none, "2024-04-10", sold(3)},
        {"Salt", "Opening", 50, 0.25, none, "2024-04-01", none},
        {"Salt", "SALE", -1.5, 1, none, "2024-04-10", sold(5)},
        // Sales of no product or of the empty name cost nothing; one names no bill there is.
        {none, "SALE", -1, 10, none, "2024-04-09T10:00:00", sold(5)},
        {none, "PURCHASE", 4, 10, none, "2024-04-01", none},
        {"", "sale", -3, 5, none, "2024-04-09", sold(5)},
        {"Dal", "PURCHASE", 5, 60, none, "2024-04-01", none},
        {"Dal", "SALE", -2, 80, none, "2024-04-02", QVariant("999999")},
    };
    RowList rows;
    for (const Movement &m : movements)
        rows.append({{"product_name", m.product}, {"transaction_type", m.type},
            {"total_units_quantity", m.quantity}, {"rate", m.rate}, {"total_units_value", m.value},
            {"transaction_date", m.date}, {"sale_id", m.sale}});
    cloud.client().from("stock_transactions").insert(rows).execute();

    const RowList expected = cloud.backend().aggregate(kPlainSaleMargins, {owner});
    ASSERT_EQ(expected.size(), 6);
    EXPECT_GT(expected[2].value("cost").toDouble(), 0); // S-4, dated: Tea and Salt
    EXPECT_EQ(cloud.client().rpcRows("sale_margins"), expected);

    // A period keeps the sales of its days, both ends included, at the same costs: those come
    // from every movement before, inside the period or not. Undated sales are of no period.
    struct Period
    {
        QVariant from, to;
        QStringList numbers;
    } periods[] = {
        {"2024-04-02", "2024-04-04", {"S-4", "S-3", "S-2"}},
        {"2024-04-05", none, {"S-5"}},
        {none, "2024-04-01", {"S-1"}},
        {"2024-04-06", "2024-04-30", {}},
    };
    for (const Period &p : periods) {
        RowList kept;
        for (const Row &row : expected)
            if (p.numbers.contains(row.value("voucher_number").toString()))
                kept.append(row);
        ASSERT_EQ(kept.size(), p.numbers.size());
        EXPECT_EQ(
            cloud.client().rpcRows("sale_margins", {{"p_from", p.from}, {"p_to", p.to}}), kept)
            << p.from.toString().toStdString() << " " << p.to.toString().toStdString();
    }
}

// A movement costs a sale only when it is the owner's and names the sale by the text its id is
// written as: another spelling of the id, or another owner's movement, costs it nothing.
TEST(LocalMovementSums, CostASaleOnlyFromItsOwnersMovementsNamingItsId)
{
    test::TestCloud cloud;
    const QString owner = cloud.signUp("margins@example.in");
    RowList bills;
    for (int i = 1; i <= 2; ++i)
        bills.append({{"voucher_number", QStringLiteral("S-%1").arg(i)},
            {"voucher_date", QStringLiteral("2024-04-0%1").arg(i + 1)}, {"account", "Rao"},
            {"total_amount", 10.0}, {"total_item_amount", 10.0}});
    QStringList ids;
    for (const Row &bill : cloud.client().from("sales").insert(bills).select().execute())
        ids << bill.value("id").toString();
    ASSERT_EQ(ids.size(), 2);
    const auto insert = [&cloud](const QList<QStringList> &movements) {
        RowList rows;
        for (const QStringList &m : movements)
            rows.append({{"product_name", "Tea"}, {"transaction_type", m[0]},
                {"total_units_quantity", m[1].toDouble()}, {"rate", m[2].toDouble()},
                {"total_units_value", std::abs(m[1].toDouble() * m[2].toDouble())},
                {"transaction_date", m[3]}, {"sale_id", m[4].isEmpty() ? QVariant() : m[4]}});
        cloud.client().from("stock_transactions").insert(rows).execute();
    };
    const QString other = ids[1];
    insert({{"purchase", "10", "2", "2024-04-01", ""}, {"sale", "-1", "5", "2024-04-02", ids[0]},
        {"sale", "-2", "5", "2024-04-03", other}, {"sale", "-4", "5", "2024-04-03", "0" + other},
        {"sale", "-4", "5", "2024-04-03", "+" + other},
        {"sale", "-4", "5", "2024-04-03", " " + other},
        {"sale", "-4", "5", "2024-04-03", other + ".0"}, {"sale", "-4", "5", "2024-04-03", "-0"},
        {"sale", "-4", "5", "2024-04-03", "99999999999999999999"}});
    cloud.signUp("someone.else@example.in");
    insert({{"purchase", "10", "100", "2024-04-01", ""}, {"sale", "-5", "5", "2024-04-02", ids[0]},
        {"sale", "-5", "5", "2024-04-03", other}});
    cloud.signIn("margins@example.in");

    const RowList margins = cloud.client().rpcRows("sale_margins");
    EXPECT_EQ(margins, cloud.backend().aggregate(kPlainSaleMargins, {owner}));
    ASSERT_EQ(margins.size(), 2);
    EXPECT_EQ(margins[0].value("voucher_number"), "S-2");
    EXPECT_DOUBLE_EQ(margins[0].value("cost").toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(margins[1].value("cost").toDouble(), 2.0);
    // A period's sales find their movements by their ids: the same costs.
    EXPECT_EQ(
        cloud.client().rpcRows("sale_margins", {{"p_from", "2024-04-03"}}), margins.mid(0, 1));
    EXPECT_EQ(cloud.client().rpcRows("sale_margins", {{"p_to", "2024-04-02"}}), margins.mid(1));
    EXPECT_TRUE(cloud.client().rpcRows("sale_margins", {{"p_from", "2024-05-01"}}).isEmpty());
}

// torvane_stock_kind tells a type's direction as the NOCASE lists of the stock procedures did.
TEST(LocalMovementSums, TellAMovementsDirectionAsTheListsOfTypesDid)
{
    test::TestCloud cloud;
    cloud.signUp("kinds@example.in");
    const std::string sql = "SELECT torvane_stock_kind(?1) = 1 AS is_in, ?1 COLLATE NOCASE IN "
                            "('purchase', 'buy', 'opening', 'opening_stock', 'return_in', "
                            "'returnin') AS was_in, torvane_stock_kind(?1) = 2 AS is_sale, ?1 "
                            "COLLATE NOCASE IN ('sale', 'sell') AS was_sale";
    const SqlValue types[] = {std::monostate {}, QString(""), QString("PURCHASE"),
        QString("Opening_Stock"), QString("returnIn"), QString("SELL"), QString("sales"),
        QString("sal"), QString("RENTAL_RETURN"), QString("ÉSALE"), QString("buy "), qint64(3)};
    for (const SqlValue &type : types) {
        const RowList rows = cloud.backend().aggregate(sql, {type});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value("is_in"), rows[0].value("was_in"));
        EXPECT_EQ(rows[0].value("is_sale"), rows[0].value("was_sale"));
    }
}

} // namespace
} // namespace torvane
