/*
 * Checks how cash and journal vouchers read from a Busy export become review rows, summary chips,
 * voucher sheets and table cells. The first tests call BusyCashRows directly on hand-made
 * vouchers; the later ones pass its rows to BusyVoucherSheet or load the vouchers into a
 * TableViewWidget and read the result from the widgets. A row carries its voucher's place in the
 * full list, since voucher numbers may be empty or shared between kinds.
 */
#include "ui/imports/busy_cash_rows.h"

#include "support/sheet_window.h"
#include "ui/imports/busy_review_rows.h"
#include "ui/imports/busy_voucher_sheet.h"
#include "ui/imports/table_view_widget.h"
#include "ui/tables/centralized_data_table.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Builds a voucher with its number under both "voucher_number" and "VchNo". A null debit or credit
// leaves that key out altogether, which is how the tests make a voucher that names no account on
// one side. The total is text, so that "abc" can stand for an unreadable amount.
Row cashVoucher(
    const char *type, const char *number, const char *debit, const char *credit, const char *total)
{
    Row out {{"type", type}, {"voucher_number", number}, {"VchNo", number},
        {"voucher_date", "01-04-2024"}, {"total_amount", total}};
    if (debit)
        out.insert("debit_account", debit);
    if (credit)
        out.insert("credit_account", credit);
    return out;
}

// Builds one line of a voucher's "entries" list. Without a note the "short_narration" key is
// absent, not empty.
Row cashEntry(
    const char *account, const char *debit, const char *credit, const char *note = nullptr)
{
    Row out {{"account", account}, {"debit_amount", debit}, {"credit_amount", credit}};
    if (note)
        out.insert("short_narration", note);
    return out;
}

TEST(BusyCashRows, ShowsEachSidesAmountOnlyWhereTheVoucherNamesThatAccount)
{
    const RowList vouchers {cashVoucher("Receipt", "R1", "Bank", "Ravi", "100"),
        cashVoucher("Payment", "P1", nullptr, "Cash", "250.5"),
        cashVoucher("Payment", "", "Rent", "Cash", "abc"),
        cashVoucher("Credit Note", "C1", "Ravi", "Sales", "10")};
    const RowList rows = BusyCashRows::rows("Payment", vouchers);

    ASSERT_EQ(rows.size(), 2);
    // P1 names no debit account, so that side is blank, while its credit side shows the total with
    // two decimals.
    EXPECT_EQ(rows[0].value("debitAmount").toString(), "");
    EXPECT_EQ(rows[0].value("creditAmount").toString(), "₹250.50");
    EXPECT_EQ(rows[0].value("narration").toString(), "Payment Entry");
    // The position counts in the whole voucher list, not among the payments: the receipt at 0 is
    // passed over, so the two payments are 1 and 2.
    EXPECT_EQ(rows[0].value(BusyReviewRows::kSourcePosition).toInt(), 1);
    // An account is named here, so an amount is shown, and the unreadable "abc" counts as zero.
    // Blank and ₹0.00 thus mean different things.
    EXPECT_EQ(rows[1].value("debitAmount").toString(), "₹0.00");
    EXPECT_EQ(rows[1].value(BusyReviewRows::kSourcePosition).toInt(), 2);
    // Only P1 has a number, so two rows make one voucher. The debit total is zero because P1 has
    // no debit side and "abc" adds nothing.
    EXPECT_EQ(BusyCashRows::chips("Payment", vouchers),
        QStringList({"1 Vouchers", "2 Rows", "Dr: ₹0.00", "Cr: ₹250.50"}));
    // A kind without vouchers still gives all four chips, with zeros.
    EXPECT_EQ(BusyCashRows::chips("Contra", vouchers),
        QStringList({"0 Vouchers", "0 Rows", "Dr: ₹0.00", "Cr: ₹0.00"}));
}

TEST(BusyCashRows, CountsJournalsOfOneNumberAsOneVoucherOnBothSides)
{
    Row unnumbered = cashVoucher("Journal", "", "A", "B", "40");
    Row first = cashVoucher("Journal", "J1", "A", "B", "2500.00");
    first.insert("narration", "Year end");
    const RowList vouchers {first, cashVoucher("Journal", "J1", "C", "D", "100"), unnumbered};
    const RowList rows = BusyCashRows::rows("Journal", vouchers);

    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value("debitAmount").toString(), "₹2500.00");
    EXPECT_EQ(rows[0].value("creditAmount").toString(), "₹2500.00");
    EXPECT_EQ(rows[0].value("narration").toString(), "Year end");
    EXPECT_EQ(rows[1].value("narration").toString(), "Journal Entry");
    // The two J1 rows count as one voucher and the unnumbered row as none. The totals are 2500 +
    // 100 = 2600 on each side: the unnumbered 40 is listed as a row but not added.
    EXPECT_EQ(BusyCashRows::chips("Journal", vouchers),
        QStringList({"1 Vouchers", "3 Rows", "Dr: ₹2600.00", "Cr: ₹2600.00"}));
}

TEST(BusyCashRows, TakesTheNarrationOfAContraOrReceiptFromWhereTheReaderKeepsIt)
{
    // Three places are tried out here: the "Particulars" field, the short narration of an entry,
    // and, where neither exists, the kind followed by "Entry".
    Row particulars = cashVoucher("Contra", "C1", "Bank", "Cash", "5");
    particulars.insert("Particulars", "Deposit");
    Row entries = cashVoucher("Contra", "C2", "Bank", "Cash", "5");
    entries.insert("entries", QVariantList {cashEntry("Bank", "5", "0", "Cash deposited")});
    Row textEntries = cashVoucher("Receipt", "R1", "Bank", "Ravi", "5");
    // An "entries" value that is no list must lead to the default narration and not to a failure.
    textEntries.insert("entries", "not a list");
    EXPECT_EQ(BusyCashRows::rows("Contra",
                  {particulars, entries, cashVoucher("Contra", "C3", "Bank", "Cash", "5")})
                  .at(0)
                  .value("narration")
                  .toString(),
        "Deposit");
    const RowList contras = BusyCashRows::rows(
        "Contra", {particulars, entries, cashVoucher("Contra", "C3", "Bank", "Cash", "5")});
    EXPECT_EQ(contras[1].value("narration").toString(), "Cash deposited");
    EXPECT_EQ(contras[2].value("narration").toString(), "Contra Entry");
    EXPECT_EQ(BusyCashRows::rows("Receipt", {textEntries})[0].value("narration").toString(),
        "Receipt Entry");
}

TEST(BusyCashRows, ListsTheVouchersOwnLinesElseOneLineASide)
{
    // The debit is split over two accounts, 200 + 100 against a credit of 300. The voucher's own
    // accounts and total alone could not show the "Power" line.
    Row twoDebits = cashVoucher("Payment", "P2", "Rent", "Cash", "300");
    twoDebits.insert("entries",
        QVariantList {cashEntry("Rent", "200", "0"), cashEntry("Power", "100", "0"),
            cashEntry("Cash", "0", "300")});
    const RowList listed = BusyCashRows::entriesOf(twoDebits, "Payment Entry");
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[1].value("account").toString(), "Power");

    // Without entries, the lines are made from the voucher: one debit line and one credit line,
    // each for the full total of 300 and with the narration passed in.
    const RowList derived = BusyCashRows::entriesOf(
        cashVoucher("Payment", "P1", "Rent", "Cash", "300"), "Payment Entry");
    ASSERT_EQ(derived.size(), 2);
    EXPECT_EQ(derived[0].value("account").toString(), "Rent");
    EXPECT_EQ(derived[0].value("debit_amount").toDouble(), 300);
    EXPECT_EQ(derived[1].value("credit_amount").toDouble(), 300);
    EXPECT_EQ(derived[1].value("short_narration").toString(), "Payment Entry");
    // With one account missing no pair of lines can be made, so the result is empty, not half a
    // voucher.
    EXPECT_TRUE(
        BusyCashRows::entriesOf(cashVoucher("Payment", "P3", "Rent", nullptr, "5"), "x").isEmpty());
}

TEST(BusyVoucherSheet, ShowsTheVoucherAndItsLinesWithDashesForEmptySides)
{
    test::SheetWindow win;
    // The sheet is given a row made by rows(), not the bare voucher.
    const Row row
        = BusyCashRows::rows("Payment", {cashVoucher("Payment", "P1", "Rent", "Cash", "300")})
              .first();
    ASSERT_NE(BusyVoucherSheet::open(win.page, "Payment", row), nullptr);
    const QString texts = win.sheetTexts();
    EXPECT_TRUE(texts.contains("Payment Voucher Details"));
    EXPECT_TRUE(texts.contains("|P1|"));
    EXPECT_TRUE(texts.contains("Total Amount|: |₹300.00|Type|: |Payment Voucher|"));
    // Each line reads account, debit, credit, narration, and the side without an amount shows a
    // dash.
    EXPECT_TRUE(texts.contains("|Rent|₹300.00|-|Payment Entry|Cash|-|₹300.00|Payment Entry"));
    EXPECT_FALSE(texts.contains("Narration|: "));

    // With no credit account and no entries there are no lines to list, and "abc" gives a total of
    // ₹0.00. A contra is headed as a journal voucher and has a narration field, which the
    // payment's sheet above lacks.
    Row contra = cashVoucher("Contra", "C1", "Bank", nullptr, "abc");
    BusyVoucherSheet::open(win.page, "Contra", BusyCashRows::rows("Contra", {contra}).first());
    const QString contraTexts = win.sheetTexts();
    EXPECT_TRUE(contraTexts.contains("Journal Voucher Details"));
    EXPECT_TRUE(contraTexts.contains("|₹0.00|Type|: |Journal Voucher|Narration|: |N/A|"));
    EXPECT_TRUE(contraTexts.contains("No account entries found"));
}

TEST(BusyVoucherSheet, OpensTheVoucherOfItsOwnRowWhereAReceiptAndAPaymentShareANumber)
{
    test::SheetWindow win;
    BusyExport records;
    // Both vouchers are number 7 and the payment comes first, so a search by number alone would
    // find the payment. The amounts and accounts differ to show which one was opened.
    records.vouchers = {cashVoucher("Payment", "7", "Rent", "Cash", "300"),
        cashVoucher("Receipt", "7", "Bank", "Ravi", "900")};
    auto *table = new TableViewWidget({}, win.page);
    table->setData(records, {}, std::nullopt);
    table->setKind("Receipt");
    table->resize(1200, 700);
    table->show();
    QApplication::processEvents();
    QPushButton *debit = nullptr;
    // The loop keeps the last button found; one receipt is in the data, so its debit cell is the
    // one wanted.
    for (QPushButton *button : table->findChildren<QPushButton *>("debitAmountCell"))
        debit = button;
    ASSERT_NE(debit, nullptr);
    EXPECT_EQ(debit->text(), "₹900.00");
    QTest::mouseClick(debit, Qt::LeftButton);
    EXPECT_TRUE(win.sheetTexts().contains("Receipt Voucher Details"));
    EXPECT_TRUE(win.sheetTexts().contains("|Bank|₹900.00|-|Receipt Entry|Ravi|"));
    EXPECT_FALSE(win.sheetTexts().contains("Rent"));
}

TEST(TableViewWidget, BoxesEachJournalAndDrawsUnnumberedPaymentsSmaller)
{
    test::SheetWindow win;
    BusyExport records;
    records.vouchers = {cashVoucher("Journal", "J1", "Rent", "Cash", "300"),
        cashVoucher("Journal", "", "Rent", "Cash", "50"),
        cashVoucher("Payment", "P1", "Rent", "Cash", "300"),
        cashVoucher("Payment", "", "Rent", "Cash", "70")};
    auto *table = new TableViewWidget({}, win.page);
    table->setData(records, {}, std::nullopt);
    table->resize(1200, 700);
    table->show();
    const struct
    {
        const char *kind;
        // The looks expected of the first and second row of the kind, in the order smaller,
        // framed, opensFrame. The unnumbered journal stays inside the frame that J1 opens; the
        // unnumbered payment has no frame and is drawn smaller.
        CentralizedDataTable::RowLook first, second;
    } cases[] = {{"Journal", {false, true, true}, {false, true, false}},
        {"Payment", {false, false, false}, {true, false, false}}};
    for (const auto &c : cases) {
        table->setKind(c.kind);
        QApplication::processEvents();
        // The grid is asked for again after each change of kind, once the pending events have run.
        const CentralizedDataTable *grid = table->table();
        for (const auto &[row, look] : {std::pair {0, c.first}, {1, c.second}}) {
            const CentralizedDataTable::RowLook shown = grid->lookOf(row);
            EXPECT_EQ(shown.smaller, look.smaller) << c.kind << row;
            EXPECT_EQ(shown.framed, look.framed) << c.kind << row;
            EXPECT_EQ(shown.opensFrame, look.opensFrame) << c.kind << row;
        }
        const QAbstractItemModel *model = grid->view()->model();
        const double numbered = model->index(0, 1).data(Qt::FontRole).value<QFont>().pointSizeF();
        const double unnumbered = model->index(1, 1).data(Qt::FontRole).value<QFont>().pointSizeF();
        // Smaller means exactly one point less than the numbered row; for journals both rows have
        // the same size.
        EXPECT_EQ(unnumbered, c.second.smaller ? numbered - 1 : numbered) << c.kind;
    }
    // Widgets given up with deleteLater() are not removed by processEvents() here, so their
    // deletion is forced. Otherwise the search below could still find the journals' buttons.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<double> amountSizes; // of the payments' cells, the journals' gone
    for (QPushButton *button : table->findChildren<QPushButton *>("debitAmountCell"))
        if (button->isVisible())
            amountSizes << button->font().pointSizeF();
    ASSERT_EQ(amountSizes.size(), 2);
    EXPECT_EQ(amountSizes[1], amountSizes[0] - 1);
}

} // namespace
} // namespace torvane
