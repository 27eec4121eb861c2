/*
 * Checks the figures worked out for the purchase list and the filters that narrow it. Small
 * helpers build stored rows and read back either the derived values or just the voucher numbers,
 * so most expectations are short lists of numbers in order. The figures cover bill sundry, item
 * summaries, the total row, search and sort. The filter tests show which rows pass, that the
 * result comes back sorted by date, and that a field may sit under several keys.
 */
#include "ui/purchase/purchase_list_filters.h"
#include "ui/trade/trade_list_figures.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TradeListFigures purchaseFigures()
{
    return TradeListFigures(TradeKind::Purchase);
}

// Builds a purchase with a single item, stored under both item keys. The amount belongs to the
// whole line and is not a rate: 4 pieces at 1000 give a price of 250. The default total of 0 is
// below the items, so it adds no bill sundry.
Row purchaseListRow(const QString &number, const QString &date, double qty, double amount,
    double total = 0, const QString &party = "Asha Mills", const QString &nature = "Input (18%)")
{
    const QVariantList items {
        QVariantMap {{"product_name", "Cable"}, {"qty", qty}, {"amount", amount}}};
    return {{"id", number}, {"voucher_number", number}, {"voucher_date", date}, {"party", party},
        {"gst_nature", nature}, {"total_amount", total}, {"purchase_items", items},
        {"items", items}, {"billSundryItems", QVariantList()}};
}

// A number kept as a double is printed in its shortest form, so an expected "0.0" or "4.00" can
// match only if the derived value is already text.
QString purchaseDerived(const Row &row, const char *key)
{
    const QVariant value = row.value(TradeListRow::kDerived).toMap().value(key);
    return value.typeId() == QMetaType::Double ? QString::number(value.toDouble())
                                               : value.toString();
}

QStringList purchaseNumbers(const RowList &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out << row.value("voucher_number").toString();
    return out;
}

TEST(PurchaseListFigures, BillSundryAmountByTheThreeRules)
{
    struct Case
    {
        const char *name;
        Row purchase;
        const char *amount;
    };
    // The total exceeds the items by 4000, yet the stated 12.5 is the answer, so a stated figure
    // comes before the other rules.
    Row stated = purchaseListRow("PUV_1", "2026-04-01", 1, 1000, 5000);
    stated.insert("billSundryAmount", 12.5);
    // The total of 950 is below the items' 1000, so the rows are added up instead: -50 + 150.5 =
    // 100.50. The second row is loose text, not JSON, and still yields its amount; the third has
    // no figure and adds nothing.
    Row discount = purchaseListRow("PUV_2", "2026-04-01", 1, 1000, 950);
    discount.insert("billSundryItems",
        QVariantList {QVariantMap {{"label", "Discount"}, {"amount", -50}},
            QString("{label: Freight, amount: 150.5}"), QString("no figure")});
    // The list arrives as JSON text, with one amount as a string and one as a number: 20 + 5 = 25.
    Row json = purchaseListRow("PUV_3", "2026-04-01", 1, 1000, 0);
    json.insert("billSundryItems", QString(R"([{"amount": "20"}, {"amount": 5}])"));
    const Case cases[] = {
        {"a stated figure", stated, "12.50"},
        {"the total above the items", purchaseListRow("PUV_4", "2026-04-01", 1, 1000, 1180),
            "180.00"},
        {"the signed rows of a discount", discount, "100.50"},
        {"rows held as JSON text", json, "25.00"},
        {"neither", purchaseListRow("PUV_5", "2026-04-01", 1, 1000, 0), "0.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(purchaseFigures().billSundryAmount(c.purchase).toString(), c.amount) << c.name;
}

TEST(PurchaseListFigures, SummarisesItemsAndShowsNeutralFiguresWithoutThem)
{
    const auto items = [](QVariantList rows) { return Row {{"items", rows}}; };
    const QVariantMap a {{"product_name", "A"}}, b {{"item", "B"}}, c {{"productName", "C"}};
    // Two names are written out and the rest only counted, so three items give "+1 more". The
    // three items also hold their names under three different keys.
    EXPECT_EQ(purchaseFigures().itemsSummary(items({a, b, c})), "A, B +1 more");
    EXPECT_EQ(purchaseFigures().itemsSummary(items({a, b})), "A, B");
    EXPECT_EQ(purchaseFigures().itemsSummary(items({a})), "A");
    EXPECT_EQ(
        purchaseFigures().itemsSummary(Row {{"items", R"({"product_name":"Solo"})"}}), "Solo");
    EXPECT_EQ(purchaseFigures().itemsSummary(Row {{"items", "not json"}}), "Parse error");

    // With no items at all, the derived values are fixed placeholders and not blanks.
    const Row empty = purchaseFigures().displayRow(Row {{"voucher_number", "PUV_1"}});
    EXPECT_EQ(purchaseDerived(empty, "items"), "No items");
    EXPECT_EQ(purchaseDerived(empty, "quantity"), "0.0");
    EXPECT_EQ(purchaseDerived(empty, "quantityExpressions"), "N/A");
    EXPECT_EQ(purchaseDerived(empty, "price"), "0");
}

// The labels sit in the ordinary columns, so the total can be shown like any other row. The price
// is the amount over the quantity, 1000 / 4 = 250, and bill sundry is zero because the total
// equals the items.
TEST(PurchaseListFigures, TotalRowOfOnePurchase)
{
    const Row total
        = purchaseFigures().totalRow({purchaseListRow("PUV_1", "2026-04-01", 4, 1000, 1000)});
    EXPECT_EQ(total.value("voucher_date").toString(), "TOTAL");
    EXPECT_EQ(total.value("voucher_number").toString(), "1 Records");
    EXPECT_EQ(total.value("party").toString(), "All Parties");
    EXPECT_EQ(purchaseDerived(total, "items"), "All Items");
    EXPECT_EQ(purchaseDerived(total, "quantity"), "4.00");
    EXPECT_EQ(purchaseDerived(total, "price"), "₹250.00");
    EXPECT_EQ(purchaseDerived(total, "amount"), "₹1,000.00");
    EXPECT_EQ(purchaseDerived(total, "bill_sundry"), "₹0.00");
    EXPECT_EQ(purchaseDerived(total, "total_amount"), "₹1,000.00");
}

TEST(PurchaseListFigures, SearchesTheFullListAndSortsNumbersNaturally)
{
    RowList rows {purchaseListRow("PUV_10", "2026-04-01T18:00:00", 15, 100),
        purchaseListRow("PUV_9", "2026-04-01T08:00:00", 2, 300),
        purchaseListRow("PUV_X", "2026-03-01", 1, 50, 0, "Kiran Traders")};
    // Only the quantity 15 matches. PUV_X has an item amount of 50 and is not found, so item
    // amounts are not searched.
    EXPECT_EQ(purchaseNumbers(purchaseFigures().search(rows, "5")), QStringList({"PUV_10"}));
    EXPECT_EQ(purchaseNumbers(purchaseFigures().search(rows, "kiran")), QStringList({"PUV_X"}));
    EXPECT_EQ(purchaseNumbers(purchaseFigures().search(rows, "")).size(), 3);

    // Sorts the list in place, so each sort below starts from the order left by the one before.
    // Digits compare as numbers: 9 comes before 10, although "1" precedes "9" as text.
    purchaseFigures().sort(rows, "voucher_number", true);
    EXPECT_EQ(purchaseNumbers(rows), QStringList({"PUV_9", "PUV_10", "PUV_X"}));
    // Same day, whatever the time: kept in their order.
    purchaseFigures().sort(rows, "voucher_date", false);
    EXPECT_EQ(purchaseNumbers(rows), QStringList({"PUV_9", "PUV_10", "PUV_X"}));
    // The amounts are 300, 100 and 50. Compared as text, 50 would come first.
    purchaseFigures().sort(rows, "amount", false);
    EXPECT_EQ(purchaseNumbers(rows), QStringList({"PUV_9", "PUV_10", "PUV_X"}));
}

TEST(PurchaseListFigures, SearchFindsTheTextInAnyFieldIgnoringCase)
{
    Row noted = purchaseListRow("PUV_7", "2026-04-02", 2.5, 80, 0, "Asha Mills");
    noted.insert("notes", "Urgent DELIVERY");
    const QVariantList two {QVariantMap {{"product_name", "Wire"}, {"qty", 1}},
        QVariantMap {{"item", "Bolt"}, {"qty", 1}}};
    Row named = purchaseListRow("PUV_8", "2026-04-03", 1, 10, 0, "Ravi & Sons");
    // Only purchase_items is replaced, and items still says Cable. The search for "cable" must not
    // find this row, which shows that purchase_items is read first.
    named.insert("purchase_items", two);
    Row huge = purchaseListRow("PUV_9", "2026-04-04", 1, 10, 0, "Kiran Traders");
    // The two quantities add up to more than a double can hold, so their sum is infinity and its
    // text is what "Inf" finds.
    huge.insert("purchase_items",
        QVariantList {QVariantMap {{"item", "Pipe"}, {"qty", 1e308}},
            QVariantMap {{"item", "Pipe"}, {"qty", 1e308}}});
    const RowList rows {purchaseListRow("PUV_12", "2026-04-01", 15, 100), noted, named, huge};
    struct Case
    {
        const char *text;
        QStringList found;
    };
    // The "-" finds nothing although each stored date contains one, so dates are not searched in
    // their stored form.
    const Case cases[] = {
        {"puv_1", {"PUV_12"}}, {"ASHA", {"PUV_12", "PUV_7"}}, {"delivery", {"PUV_7"}},
        {"2.5", {"PUV_7"}}, // the quantity
        {"15", {"PUV_12"}}, {"-", {}}, {"e, b", {"PUV_8"}}, // across the names of the summary
        {"cable", {"PUV_12", "PUV_7"}}, {"Inf", {"PUV_9"}}, // a quantity past what a double holds
    };
    for (const Case &c : cases)
        EXPECT_EQ(purchaseNumbers(purchaseFigures().search(rows, c.text)), c.found) << c.text;
}

TEST(PurchaseListFilters, KeepsThePurchasesThatPassEveryStoredChoice)
{
    // PUV_4 has an empty date and PUV_5 has none at all, and they differ: a date range drops PUV_4
    // but lets PUV_5 through.
    const RowList rows {purchaseListRow("PUV_1", "2026-04-01T00:00:00", 1, 1000, 1000),
        purchaseListRow("PUV_2", "2026-04-02T10:00:00", 1, 500, 500, "Kiran Traders"),
        purchaseListRow("PUV_3", "2026-04-02T00:00:00", 1, 2000, 2000, "Ravi & Sons", "Exempt"),
        purchaseListRow("PUV_4", "", 1, 1000, 1000), Row {{"voucher_number", "PUV_5"}}};
    const QDateTime april1(QDate(2026, 4, 1), QTime(0, 0));
    const QDateTime april2(QDate(2026, 4, 2), QTime(0, 0));
    struct Case
    {
        const char *name;
        PurchaseListFilters filters;
        QStringList kept;
    };
    // No date can be both after April 2 and before April 1, so only the row without a date is
    // left.
    PurchaseListFilters backwards;
    backwards.startDate = april2;
    backwards.endDate = april1;
    PurchaseListFilters days;
    days.startDate = april1;
    days.endDate = april2;
    // Both bounds are inclusive, so a total of exactly 1000 stays. PUV_5 has no total and is
    // dropped.
    PurchaseListFilters exactly;
    exactly.minimumAmount = 1000;
    exactly.maximumAmount = 1000;
    // Values within one choice are alternatives, but separate choices must all hold: PUV_3 has a
    // listed party and fails on its nature.
    PurchaseListFilters twoParties;
    twoParties.parties = {"Kiran Traders", "Ravi & Sons"};
    twoParties.gstNatures = {"Input (18%)"};
    const Case cases[] = {
        {"start after end keeps the undated", backwards, {"PUV_5"}},
        // An undated purchase sorts as 1 January 1970, so first.
        {"midnight of the end day is in, later is out", days, {"PUV_5", "PUV_1", "PUV_3"}},
        {"a total equal to both bounds", exactly, {"PUV_4", "PUV_1"}},
        {"either party with the nature", twoParties, {"PUV_2"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(purchaseNumbers(c.filters.apply(rows)), c.kept) << c.name;
    EXPECT_FALSE(PurchaseListFilters().hasActiveFilters());
    EXPECT_TRUE(twoParties.hasActiveFilters());
    // Options are distinct and in alphabetical order. Asha Mills occurs twice and is offered once,
    // and PUV_5 adds no blank entry.
    EXPECT_EQ(PurchaseListFilters::options(rows, PurchaseListFilters::Field::Party),
        QStringList({"Asha Mills", "Kiran Traders", "Ravi & Sons"}));
}

// Rows as older screens hand them over: each value under another of its keys, or a null under
// the first key and the value under the next.
TEST(PurchaseListFilters, ReadEachFieldUnderAnyOfItsKeys)
{
    // PUV_1 and PUV_2 should pass, with the total once as a number and once as text. The others
    // each miss by a single field: PUV_3 by its nature, PUV_4 by a date past the end, PUV_5 by a
    // total of 301. If a key were not read, a row that should pass would be lost.
    const RowList rows {
        {{"voucherNumber", "PUV_1"}, {"voucherDate", "2026-04-02T10:00:00"},
            {"account", "Asha Mills"}, {"gstNature", "Exempt"}, {"material_center", "Main"},
            {"totalAmount", 300}},
        {{"voucher_number", QVariant()}, {"voucherNumber", "PUV_2"}, {"voucher_date", QVariant()},
            {"voucherDate", "2026-04-01T10:00:00"}, {"party", QVariant()},
            {"account", "Asha Mills"}, {"gst_nature", QVariant()}, {"gstNature", "Exempt"},
            {"mat_centre", QVariant()}, {"matCentre", "Main"}, {"total_amount", QVariant()},
            {"totalAmount", "300"}},
        {{"voucherNumber", "PUV_3"}, {"voucherDate", "2026-04-01T10:00:00"},
            {"account", "Asha Mills"}, {"gstNature", "Input (18%)"}, {"matCentre", "Main"},
            {"totalAmount", 300}},
        {{"voucherNumber", "PUV_4"}, {"voucherDate", "2026-04-03T10:00:00"},
            {"account", "Asha Mills"}, {"gstNature", "Exempt"}, {"matCentre", "Main"},
            {"totalAmount", 300}},
        {{"voucherNumber", "PUV_5"}, {"voucherDate", "2026-04-01T10:00:00"},
            {"account", "Asha Mills"}, {"gstNature", "Exempt"}, {"matCentre", "Main"},
            {"totalAmount", 301}},
    };
    PurchaseListFilters filters;
    filters.startDate = QDateTime(QDate(2026, 4, 1), QTime(0, 0));
    // The end is a moment and not a whole day, so 23:59 is needed to let in PUV_1 at 10:00.
    filters.endDate = QDateTime(QDate(2026, 4, 2), QTime(23, 59));
    filters.minimumAmount = 300;
    filters.maximumAmount = 300;
    filters.parties = {"Asha Mills"};
    filters.gstNatures = {"Exempt"};
    filters.materialCentres = {"Main"};
    QStringList kept;
    // The number is read through listRow, because the rows keep it under different keys. PUV_2
    // comes first as it is dated a day before PUV_1.
    for (const Row &row : filters.apply(rows))
        kept << purchaseFigures().listRow(row).voucherNumber.toString();
    EXPECT_EQ(kept, QStringList({"PUV_2", "PUV_1"}));
    EXPECT_EQ(PurchaseListFilters::options(rows, PurchaseListFilters::Field::MaterialCentre),
        QStringList({"Main"}));
    // Options come from the full list and not from the filtered one, so the nature of the rejected
    // PUV_3 is still offered.
    EXPECT_EQ(PurchaseListFilters::options(rows, PurchaseListFilters::Field::GstNature),
        QStringList({"Exempt", "Input (18%)"}));
}

} // namespace
} // namespace torvane
