/*
 * Checks the credit note document and the rows that list notes in the review table. A record
 * shaped like the reader's output is opened as a sheet and its texts are compared in order; a
 * nearly empty record then shows which fallbacks take over. The last test feeds the same record,
 * and a debit note derived from it, to the row builder to see on which side the total lands.
 */
#include "ui/imports/voucher_detail_widget.h"

#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "support/sheet_window.h"
#include "ui/imports/busy_cash_rows.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A credit note as the note reader makes it.
Row readCreditNote()
{
    // The two entries differ, 1000 against 1180, so the expected texts show which figure each side
    // was taken from.
    return {{"type", "Credit Note"}, {"voucher_number", "CN7"}, {"VchNo", "CN7"},
        {"voucher_date", "05-04-2024"}, {"account", "Ravi"}, {"debit_account", "Sales Return"},
        {"credit_account", "Ravi"}, {"total_amount", "1180"},
        {"entries",
            QVariantList {
                Row {{"account", "Sales Return"}, {"debit_amount", "1000"}, {"credit_amount", "0"}},
                Row {{"account", "Ravi"}, {"debit_amount", "0"}, {"credit_amount", "1180"}}}}};
}

QString documentTexts(const test::SheetWindow &win)
{
    return win.sheetTexts();
}

TEST(VoucherDetailWidget, LaysOutACreditNoteAsTheReaderMakesIt)
{
    // The document is headed with the organisation in the application state, not with anything in
    // the record, so it is set before the sheet opens.
    AppState::organization()->setOrganization(
        {{"organizationName", "Asha Traders"}, {"organizationId", "org-1"}}, std::nullopt);
    test::SheetWindow win;
    ASSERT_NE(VoucherDetailWidget::open(win.page, readCreditNote()), nullptr);
    const QString texts = documentTexts(win);
    EXPECT_TRUE(texts.startsWith("Asha Traders|Credit Note Document|CREDIT NOTE|Party|Ravi|"
                                 "Credit Note No.|CN7|Date|05-04-2024"))
        << texts.toStdString();
    EXPECT_TRUE(texts.contains("DR|Sales Return|₹1000.00|CR|Ravi|₹1180.00"));
    // The record has no tax keys, so these lines stay at zero; the 180 between the two entries is
    // not taken for tax.
    EXPECT_TRUE(texts.contains("Subtotal|₹0.00|CGST|₹0.00|SGST|₹0.00"));
    EXPECT_TRUE(texts.contains("TOTAL CREDIT AMOUNT|Including all taxes|₹1180.00"));
}

TEST(VoucherDetailWidget, ShowsTheFallbacksForARecordWithoutItsKeys)
{
    test::SheetWindow win;
    // "abc" is not a number and must show as ₹0.00.
    VoucherDetailWidget::open(win.page, Row {{"tmpTotalAmt", "abc"}});
    const QString texts = documentTexts(win);
    EXPECT_TRUE(texts.contains("Party|Customer|Credit Note No.|N/A|Date|N/A"));
    // The two headings stand side by side because a record without entries puts no lines between
    // them.
    EXPECT_TRUE(texts.contains("AMOUNT|TAX BREAKDOWN"));
    EXPECT_TRUE(texts.contains("Including all taxes|₹0.00"));
    // Pads to two decimals and adds no rupee sign.
    EXPECT_EQ(VoucherDetailWidget::formatAmount("99.5"), "99.50");
}

TEST(BusyCashRows, PutsANotesTotalOnItsOwnSide)
{
    Row debitNote = readCreditNote();
    debitNote.insert("type", "Debit Note");
    // Without its own debit account, the row has to name the party from "account" instead.
    debitNote.remove("debit_account");
    // The second record holds nothing but its type in lower case, and it gets no row.
    const RowList credit
        = BusyCashRows::noteRows("Credit Note", {readCreditNote(), Row {{"type", "credit note"}}});
    ASSERT_EQ(credit.size(), 1);
    EXPECT_EQ(credit[0].value("creditAmount").toString(), "₹1180.00");
    // The other side is left blank rather than shown as a zero amount.
    EXPECT_EQ(credit[0].value("debitAmount").toString(), "");
    EXPECT_EQ(credit[0].value(BusyCashRows::kVoucher).toMap().value("voucher_number"), "CN7");
    const RowList debit = BusyCashRows::noteRows("Debit Note", {debitNote});
    EXPECT_EQ(debit[0].value("debitAmount").toString(), "₹1180.00");
    EXPECT_EQ(debit[0].value("debitAccount").toString(), "Ravi") << "falls back on the party";
    EXPECT_EQ(debit[0].value("creditAmount").toString(), "");
}

} // namespace
} // namespace torvane
