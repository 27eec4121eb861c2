/*
 * Checks the GST return screen from posted vouchers to what the user sees. Opening it loads a
 * worksheet for the month of the given date; the return type and the type filter then change what
 * is shown of it, while a new period from the configuration sheet loads it again. Other tests
 * generate a return and mark it as filed, make generation fail, and read the messages and the help
 * dialog. The last one builds this and three related screens by name through the registry.
 */
#include "ui/gst/window_gst_return_filing.h"

#include "app/screen_catalog.h"
#include "support/gst_books.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::postGstVoucher;

const Row kReturnOrganization {
    {"organizationId", "org-ret"}, {"financialYearStartDate", "01-04-2024"}};

class WindowGstReturnFilingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("gst@example.test");
        // Both ledgers are created before a test posts vouchers that name them.
        test::insertTaxAccount("Output CGST", "CGST", "Output");
        test::insertTaxAccount("Input CGST", "CGST", "Input");
    }

    // The date decides which month is opened. Tests whose vouchers lie in another month pass their
    // own date or choose the period afterwards.
    WindowGstReturnFiling *open(const QDate &today = QDate(2025, 2, 15))
    {
        auto *s = new WindowGstReturnFiling(kReturnOrganization, today);
        QSignalSpy loaded(s, &WindowGstReturnFiling::worksheetLoaded);
        w.navigator->push(s);
        EXPECT_TRUE(loaded.wait(3000));
        return s;
    }

    // The name must belong to a label that is already built, because the pointer is used at once.
    // Labels on an unvisited tab cannot be read this way.
    QString label(QWidget *s, const char *name) { return s->findChild<QLabel *>(name)->text(); }

    void press(WindowGstReturnFiling *s, const char *button)
    {
        // The spy must exist before the click, and the wait then needs a signal that arrives after
        // the click has returned. Success and failure both emit actionFinished, so the callers
        // tell them apart by the message.
        QSignalSpy done(s, &WindowGstReturnFiling::actionFinished);
        QTest::mouseClick(s->findChild<QPushButton *>(button), Qt::LeftButton);
        ASSERT_TRUE(done.wait(3000));
    }

    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(WindowGstReturnFilingTest, ShowsTheMonthsLinesCardsAndNetTax)
{
    postGstVoucher("S-1", "SALE", "2024-06-01", {{"Output CGST", 0, 90}});
    postGstVoucher("P-1", "PURCHASE", "2024-06-02", {{"Input CGST", 50, 0}});
    // One day before June, so its 7 must not appear in the figures below.
    postGstVoucher("S-0", "SALE", "2024-05-31", {{"Output CGST", 0, 7}});
    auto *s = open(QDate(2024, 6, 20));
    EXPECT_EQ(s->selectedPeriod(), "01.06.2024");
    EXPECT_EQ(label(s, "gstScope"), "Period 01.06.2024");
    CentralizedDataTable *table = s->summaryTable();

    // GSTR-1 holds the outward supplies alone.
    EXPECT_EQ(label(s, "gstInvoices"), "1");
    EXPECT_EQ(label(s, "gstBreakdownCGST"), "₹90.00");
    EXPECT_EQ(label(s, "gstStatusChip"), "1 Records");
    EXPECT_EQ(table->totalText(6), "₹90");
    // The details tab is built when first shown, with the lines loaded before it.
    EXPECT_EQ(s->detailsTable(), nullptr);
    s->tabs()->setCurrentIndex(1);
    ASSERT_NE(s->detailsTable(), nullptr);
    EXPECT_EQ(s->detailsTable()->config().rows.size(), 1);

    // No wait follows, so the change of type must take effect at once on the lines already loaded.
    s->setReturnType("GSTR-3B (Summary Return)");
    EXPECT_EQ(label(s, "gstInvoices"), "2");
    // The card shows output tax less input tax, 90 - 50 = 40. The table's total below adds the
    // same column over both lines, 90 + 50 = 140.
    EXPECT_EQ(label(s, "gstBreakdownCGST"), "₹40.00");
    EXPECT_EQ(label(s, "gstBreakdownTotalTax"), "₹40.00");
    EXPECT_EQ(label(s, "gstStatusChip"), "2 Records");
    EXPECT_EQ(table->totalText(6), "₹140"); // "#", type, number, date, party, taxable, CGST
    // Column 4 is the party; the vouchers were posted without one, and the cell shows a dash.
    EXPECT_EQ(table->text(0, 4), "—");

    s->setTypeFilter("Sale");
    EXPECT_EQ(label(s, "gstStatusChip"), "1 Records");
    EXPECT_EQ(label(s, "gstBreakdownCGST"), "₹40.00"); // the cards keep every line
}

TEST_F(WindowGstReturnFilingTest, ShowsTenRowsAndSaysHowManyMore)
{
    // Eleven vouchers are one more than the summary shows, so the note appears, while the details
    // tab lists them all.
    for (int i = 1; i <= 11; ++i)
        postGstVoucher(
            QStringLiteral("S-%1").arg(i), "SALE", "2024-07-01", {{"Output CGST", 0, 1}});
    auto *s = open(QDate(2024, 7, 31));
    EXPECT_EQ(s->summaryTable()->config().rows.size(), 10);
    EXPECT_EQ(label(s, "gstSummaryNote"), "Showing first 10 of 11 transactions");
    s->tabs()->setCurrentIndex(1);
    EXPECT_EQ(s->detailsTable()->config().rows.size(), 11);

    // No line is a purchase, so the chip reports no data, yet the invoice card still counts all
    // eleven.
    s->setTypeFilter("Purchase");
    EXPECT_EQ(label(s, "gstStatusChip"), "No Data Found");
    EXPECT_EQ(label(s, "gstInvoices"), "11");
}

TEST_F(WindowGstReturnFilingTest, TheCurrentMonthIsChosenAndGeneratedAtOnce)
{
    // Written straight to the sales table and dated in the month that open() uses by default, so
    // no period has to be chosen before generating.
    db().from("sales")
        .insert(Row {{"voucher_number", "S-9"}, {"voucher_date", "2025-02-03"},
            {"final_price", 1000}, {"cgst_amount", 90}, {"sgst_amount", 90}})
        .execute();
    auto *s = open();
    EXPECT_EQ(s->findChild<QPushButton *>("gstPeriodField")->text(), "01.02.2025");
    press(s, "gstGenerateButton");
    EXPECT_TRUE(w.messages().contains("GST Return generated successfully!"));
    // Marking as filed needs a stored return for the period, which the step before has just made
    // for February.
    press(s, "gstMarkFiledButton");
    EXPECT_TRUE(w.messages().contains("GSTR-1 marked as filed"));

    // Nothing was generated for June, so the same button is now refused. The February return must
    // not count for it.
    s->setPeriod("01.06.2024");
    press(s, "gstMarkFiledButton");
    EXPECT_TRUE(w.messages().contains("Error marking GSTR as filed: No GSTR-1 return is stored for "
                                      "01.06.2024; generate it first"));
}

TEST_F(WindowGstReturnFilingTest, AFailedGenerationSaysWhyAndFreesTheButton)
{
    // The organization row is empty, which makes the generation fail. open() would pass a complete
    // one, so the screen is built by hand.
    auto *s = new WindowGstReturnFiling(Row {}, QDate(2025, 2, 15));
    w.navigator->push(s);
    s->setPeriod("01.06.2024");
    QSignalSpy done(s, &WindowGstReturnFiling::actionFinished);
    s->generateReturn();
    // Checked before the event loop runs again: the call must return while the work is still going
    // on, and the flag must fall only when it ends.
    EXPECT_TRUE(s->isGenerating());
    ASSERT_TRUE(done.wait(3000));
    EXPECT_FALSE(s->isGenerating());
    EXPECT_TRUE(s->findChild<QPushButton *>("gstGenerateButton")->isEnabled());
    const QStringList messages = w.messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
        [](const QString &m) { return m.startsWith("Error generating return: "); }));
}

TEST_F(WindowGstReturnFilingTest, TheConfigurationSheetChoosesThePeriodAndReloads)
{
    // One voucher in each of two months, and neither in February, where the screen opens. Only a
    // reload for July can give exactly the line S-JUL.
    postGstVoucher("S-JUN", "SALE", "2024-06-01", {{"Output CGST", 0, 90}});
    postGstVoucher("S-JUL", "SALE", "2024-07-01", {{"Output CGST", 0, 10}});
    auto *s = open();
    EXPECT_EQ(s->findChild<QPushButton *>("gstPeriodField")->text(), "01.02.2025");
    s->openConfiguration();
    auto *period = w.sheetContent<QComboBox>();
    ASSERT_TRUE(period);
    QComboBox *periods = w.navigator->openSheets().last()->findChild<QComboBox *>("configPeriod");
    periods->setCurrentText("01.07.2024");
    // Setting the text from code does not emit textActivated, which Qt keeps for a choice made by
    // the user, so the test emits it itself.
    emit periods->textActivated("01.07.2024");
    QSignalSpy loaded(s, &WindowGstReturnFiling::worksheetLoaded);
    QTest::mouseClick(
        w.navigator->openSheets().last()->findChild<QPushButton *>("configApply"), Qt::LeftButton);
    ASSERT_TRUE(loaded.wait(3000));
    EXPECT_EQ(s->selectedPeriod(), "01.07.2024");
    ASSERT_EQ(s->worksheet().lines.size(), 1);
    EXPECT_EQ(s->worksheet().lines.first().invoiceNo, "S-JUL");
}

TEST_F(WindowGstReturnFilingTest, SaysPlainlyWhatIsNotDoneHere)
{
    auto *s = open();
    s->validateReturn();
    s->transferReturn();
    ASSERT_TRUE(s->fileReturn());
    const QString shown = w.messages().join('\n');
    EXPECT_TRUE(shown.contains("validation is not available here"));
    EXPECT_TRUE(shown.contains("nothing was transferred"));
    // The three actions share one joined text, so a claim of success from one of them fails the
    // test.
    EXPECT_FALSE(shown.contains("successfully"));
    s->tabs()->setCurrentIndex(4);
    EXPECT_TRUE(s->tabs()->currentPage()->findChild<QLabel *>("sampleBadge"));
}

TEST_F(WindowGstReturnFilingTest, TheHelpBesideFileReturnExplainsItAndGotItClosesIt)
{
    auto *s = open();
    QTest::mouseClick(s->findChild<QToolButton *>("gstFileHelp"), Qt::LeftButton);
    auto *dialog = w.navigator->findChild<QWidget *>("gstHelpDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(
        dialog->findChild<QLabel *>("gstHelpEnglish")
            ->text()
            .startsWith("This is the final step to submit your GST return to the GSTN portal."));
    EXPECT_EQ(dialog->findChild<QLabel *>("gstHelpHindi")->text(),
        "यह GSTN portal पर आपका GST return जमा करने का अंतिम कदम है।");
    // Looked up before the click, while the dialog is still open in its sheet; afterwards only the
    // sheet is asked.
    BottomSheet *sheet = BottomSheet::of(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton *>("gstHelpGotIt"), Qt::LeftButton);
    EXPECT_TRUE(sheet->isFinished());
}

TEST_F(WindowGstReturnFilingTest, OpenUnderTheSidebarsNames)
{
    // Fills the registry with the screens; build() below looks them up by name.
    ScreenCatalog::registerAll();
    DestinationArgs args;
    args.organization = kReturnOrganization;
    const auto opens = [&](const char *name) {
        // The test owns the built screen and destroys it after each check.
        std::unique_ptr<QWidget> screen(DestinationRegistry::build(name, name, args));
        // className() includes the namespace, hence the prefix. Comparing the class shows that the
        // name leads to its own screen and not to some other widget.
        return screen->metaObject()->className() == QStringLiteral("torvane::") + name;
    };
    for (const char *name : {"WindowGstReturnFiling", "WindowGstAccountManagement", "TaxManagement",
             "TaxManagementScreen"})
        EXPECT_TRUE(opens(name)) << name;
}

} // namespace
} // namespace torvane
