/*
 * Checks how TradeListFigures reads, sorts, searches and totals the rows of the trade lists for
 * sales and for purchases. Each test runs a table of two cases over the same rows, with the
 * expected results of both kinds side by side, so a rule of one kind that leaks into the other
 * shows up as a wrong value. The rows are built in memory, and neither books nor a window are
 * needed.
 */
#include "ui/trade/trade_list_figures.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

QVariantList itemsNamed(const QString &name, double qty, double amount, const QString &unit = {})
{
    return {QVariantMap {{"product_name", name}, {"qty", qty}, {"amount", amount}, {"unit", unit}}};
}

// One row that holds what either kind could list: each kind reads its own keys of it.
Row eitherKind()
{
    // The figures differ, so the value shown tells which key was read: quantity 1 or 2, sundry
    // rows of 5 or 7. The total of 150 less items of 100 leaves 50, which neither sundry list
    // gives.
    return {{"voucher_number", "V-1"}, {"Account", "Upper Account"}, {"party", "Supplier"},
        {"account", "Lower Account"}, {"sale_items", itemsNamed("Soap", 1, 100)},
        {"purchase_items", itemsNamed("Cable", 2, 100)}, {"total_amount", 150},
        {"bill_sundry_items", QVariantList {QVariantMap {{"amount", 5}}}},
        {"billSundryItems", QVariantList {QVariantMap {{"amount", 7}}}}};
}

QString derived(const Row &row, const char *key)
{
    return row.value(TradeListRow::kDerived).toMap().value(key).toString();
}

TEST(TradeListFigures, EachKindReadsItsOwnKeysOfAListedVoucher)
{
    struct Case
    {
        TradeKind kind;
        const char *partyKey, *party, *items, *quantity;
        const char *sundries; // without a stated figure
        const char *stated;
        const char *totalsParty;
    };
    const Case cases[] = {
        {TradeKind::Sale, "account", "Upper Account", "Soap", "1.0", "5.00", "10.00",
            "All Accounts"},
        {TradeKind::Purchase, "party", "Supplier", "Cable", "2.0", "50.00", "20.00", "All Parties"},
    };
    for (const Case &c : cases) {
        const TradeListFigures figures(c.kind);
        const Row shown = figures.displayRow(eitherKind());
        EXPECT_EQ(shown.value(c.partyKey), c.party);
        EXPECT_EQ(derived(shown, "items"), c.items);
        EXPECT_EQ(derived(shown, "quantity"), c.quantity);
        // A sale's sundries are its rows; a purchase's the total less the items first.
        EXPECT_EQ(figures.billSundryAmount(eitherKind()).toString(), c.sundries);
        Row stated = eitherKind();
        // Both keys go in at once: a stated figure wins over the computed one, and 10 or 20 shows
        // whose key was read.
        stated.insert("total_bs_amount", 10);
        stated.insert("billSundryAmount", 20);
        EXPECT_EQ(figures.billSundryAmount(stated).toString(), c.stated);
        EXPECT_EQ(figures.totalRow({eitherKind()}).value(c.partyKey), c.totalsParty);
    }
}

QStringList numbersOf(const RowList &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out << row.value("voucher_number").toString();
    return out;
}

TEST(TradeListFigures, EachKindSortsAndSearchesByItsOwnRules)
{
    // On one day, the later first; "10" before "9" as text; the smaller quantity first; only the
    // first in pieces.
    const RowList rows {
        {{"voucher_number", "INV-10"}, {"voucher_date", "2026-04-01T18:00:00"},
            {"sale_items", itemsNamed("Cloth", 1, 10, "pcs")},
            {"purchase_items", itemsNamed("Cloth", 1, 10, "pcs")}},
        {{"voucher_number", "INV-9"}, {"voucher_date", "2026-04-01T08:00:00"},
            {"sale_items", itemsNamed("Cloth", 2, 10)},
            {"purchase_items", itemsNamed("Cloth", 2, 10)}},
    };
    struct Case
    {
        TradeKind kind;
        QStringList byDate, byNumber; // ascending
        QStringList byQuantity; // descending
        QStringList foundByUnit;
    };
    // Sales order by the time as well, 08:00 before 18:00, while the purchases' result is the
    // order given, as a tie on the day leaves it. By descending quantity purchases put 2 before 1,
    // and there the sales' result is the order given.
    const Case cases[] = {
        {TradeKind::Sale, {"INV-9", "INV-10"}, {"INV-10", "INV-9"}, {"INV-10", "INV-9"},
            {"INV-10"}},
        {TradeKind::Purchase, {"INV-10", "INV-9"}, {"INV-9", "INV-10"}, {"INV-9", "INV-10"}, {}},
    };
    for (const Case &c : cases) {
        const TradeListFigures figures(c.kind);
        RowList sorted = rows;
        figures.sort(sorted, "voucher_date", true);
        EXPECT_EQ(numbersOf(sorted), c.byDate) << int(c.kind);
        // sort() works in place, so each check starts from a fresh copy; otherwise ties would
        // carry over the order of the sort before.
        sorted = rows;
        figures.sort(sorted, "voucher_number", true);
        EXPECT_EQ(numbersOf(sorted), c.byNumber) << int(c.kind);
        sorted = rows;
        figures.sort(sorted, "quantity", false);
        EXPECT_EQ(numbersOf(sorted), c.byQuantity) << int(c.kind);
        EXPECT_EQ(numbersOf(figures.search(rows, "PCS")), c.foundByUnit) << int(c.kind);
        // The quantity 2 is found by its shown text "2.0", for both kinds.
        EXPECT_EQ(numbersOf(figures.search(rows, "2.0")), QStringList({"INV-9"})) << int(c.kind);
    }
}

} // namespace
} // namespace torvane
