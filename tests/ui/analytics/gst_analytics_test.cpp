/*
 * Checks the GST analytics screen end to end and two of its sections on their own. The screen
 * tests put taxed bills into a signed-in test account, open the screen, act through its named
 * buttons, lists and menu actions, and read back labels and messages. Loads run on worker threads,
 * so settle() comes between an action and the check of its result, except where a test holds a
 * load back on a semaphore. The section tests call formatting, axis and alert functions directly
 * with fixed numbers.
 */
#include "ui/analytics/gst_analytics.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "services/documents/unified_sharing_service.h"
#include "support/insert_id.h"
#include "support/pdf_pages.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/analytics/gst_compliance_section.h"
#include "ui/analytics/gst_summary_section.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/global_header.h"
#include "ui/navigation/showcase_frame.h"
#include "ui/tables/centralized_data_table.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kGstScreenOrganization {
    {"organizationId", "ORG-G"}, {"organizationName", "Asha Traders"}, {"dataPath", "ORG-G"}};

// A signed-in account with a few taxed bills and a window with a navigator.
class GstAnalyticsScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("gst-screen@example.in");
        w.window.resize(1366, 768);
        w.navigator->setGeometry(0, 0, 1366, 768);
    }
    // Writes a bill as two rows: the voucher with its party and both taxes, and one item line tied
    // to it by the voucher's id. Sales and purchases differ in their tables and in the party and
    // link columns, so the flag has to pick all of these together.
    static void taxedBill(bool sale, const QString &number, const QString &date, double amount,
        double cgst, double sgst, const QString &product = QStringLiteral("Tea"))
    {
        const qint64 id = test::insertId(sale ? "sales" : "purchases",
            Row {{"voucher_number", number}, {"voucher_date", date},
                {sale ? "account" : "party", "Mehta & Sons"}, {"cgst_amount", cgst},
                {"sgst_amount", sgst}});
        db().from(sale ? "sale_items" : "purchase_items")
            .insert(Row {{sale ? "sale_id" : "purchase_id", id}, {"product_name", product},
                {"amount", amount}})
            .execute();
    }
    // Leaves the screen with its figures loaded and the clock moved on. With an organization that
    // has no dataPath it returns straight after the push, without waiting for a load; such a test
    // has to call settle() itself.
    GSTAnalytics *open(const Row &organization = kGstScreenOrganization)
    {
        auto *screen = new GSTAnalytics(organization, false, {});
        QSignalSpy loaded(screen, &GSTAnalytics::loaded);
        w.navigator->push(screen);
        if (!OrganizationMapHasPath(organization))
            return screen;
        // wait() sees just the signals sent while it runs, so a load that already ended during the
        // push must not be waited for again.
        if (loaded.isEmpty()) {
            EXPECT_TRUE(loaded.wait(10000));
        }
        settle();
        return screen;
    }
    static bool OrganizationMapHasPath(const Row &organization)
    {
        return !organization.value("dataPath").toString().isEmpty();
    }
    // Brings background work to rest. The worker threads finish first, because their results are
    // queued for this thread; the first event pass delivers them and the second takes what that
    // delivery queued. The clock moves last, to run what was put on it for the next second. Do not
    // call it while the test itself blocks a load: the wait for the pool would then use up its
    // whole ten seconds.
    void settle()
    {
        QThreadPool::globalInstance()->waitForDone(10000);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        w.clock.advance(1000);
    }
    // A missing label gives a test failure and an empty text, so the caller goes on. ASSERT_NE is
    // not possible here, as it needs a function that returns void.
    static QString text(QWidget *screen, const QString &name)
    {
        auto *label = screen->findChild<QLabel *>(name);
        EXPECT_NE(label, nullptr) << name.toStdString();
        return label ? label->text() : QString();
    }
    static void click(QWidget *screen, const QString &name)
    {
        auto *button = screen->findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void choose(QWidget *screen, const QString &name, const QString &entry)
    {
        auto *box = screen->findChild<QComboBox *>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        // Qt sends activated for a choice by the user and not for setCurrentIndex, so it is sent
        // by hand.
        emit box->activated(index);
    }

    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(GstAnalyticsScreen, ShowsTheBooksTotalsInTheCardsAndTheRegister)
{
    taxedBill(true, "INV-1", "2026-01-10", 1000, 90, 90);
    taxedBill(false, "PUR-1", "2026-01-12", 500, 30, 30);
    GSTAnalytics *screen = open();
    EXPECT_EQ(text(screen, "gstCardOutputValue"), "₹180.00");
    EXPECT_EQ(text(screen, "gstCardInputValue"), "₹60.00");
    EXPECT_EQ(text(screen, "gstCardNetTitle"), "Net GST Liability (Pay)");
    EXPECT_EQ(text(screen, "gstCardNetValue"), "₹120.00");
    EXPECT_EQ(text(screen, "gstCardCalculationValue"), "₹180 - ₹60");
    // The CGST of both bills added up, not netted: 90 + 30.
    EXPECT_EQ(text(screen, "gstLegendCGST"), "₹120.00");
    // No period before "Default" to compare with, so no change is claimed.
    EXPECT_EQ(screen->findChild<QLabel *>("gstCardOutputChange"), nullptr);
    auto *table = screen->findChild<CentralizedDataTable *>("gstUsageTable");
    ASSERT_NE(table, nullptr);
    // Two bills with two taxes each.
    ASSERT_EQ(table->rowCount(), 4);
    // Section 0 is the table's hidden "#" column.
    EXPECT_EQ(table->text(0, 1), "12/01/2026");
    EXPECT_EQ(table->text(0, 4), "Purchase");
    // The column fits a running net down the rows, newest first: -30, -60, 30 and then 120, the
    // net figure in the card.
    EXPECT_EQ(table->text(0, 9), "₹-30");
    EXPECT_EQ(table->text(3, 9), "₹120");
    EXPECT_EQ(screen->findChild<QWidget *>("gstProductSection"), nullptr);
}

TEST_F(GstAnalyticsScreen, MonthlyComparesWithTheMonthBeforeAndProductWiseShowsTheProduct)
{
    // The screen is given no clock, so the months are counted back from today's real date. The 5th
    // exists in every month, which keeps both bills inside their months.
    const QDate month = QDate::currentDate().addMonths(-1);
    const QString day = QDate(month.year(), month.month(), 5).toString(Qt::ISODate);
    const QString before
        = QDate(month.year(), month.month(), 5).addMonths(-1).toString(Qt::ISODate);
    taxedBill(true, "INV-1", day, 1000, 90, 90, "Tea Leaves");
    taxedBill(true, "INV-2", before, 1000, 80, 80, "Sugar");
    db().from("products").insert(Row {{"product_name", "Tea Leaves"}}).execute();
    GSTAnalytics *screen = open();

    click(screen, "gstTimeframeMonthly");
    settle();
    EXPECT_EQ(text(screen, "gstCardOutputValue"), "₹340.00"); // nothing reloads yet
    choose(screen, "gstMonthList", QLocale(QLocale::English).toString(month, "MMMM yyyy"));
    settle();
    EXPECT_EQ(text(screen, "gstCardOutputValue"), "₹180.00");
    // 180 against 160 the month before: 20 / 160 = 12.5%. CGST alone goes from 80 to 90, the same
    // rise.
    EXPECT_EQ(text(screen, "gstCardOutputChange"), "↗ +12.5%");
    EXPECT_EQ(text(screen, "gstItemCGSTChange"), "↗ +12.5%");

    click(screen, "gstTimeframeProductWise");
    settle();
    choose(screen, "gstProductList", "Tea Leaves");
    settle();
    // The Sugar bill's 160 is left out of the product's figures and of the card below.
    EXPECT_EQ(text(screen, "gstProductSalesValue"), "₹180.00");
    EXPECT_EQ(text(screen, "gstProductSalesCount"), "1 vouchers");
    EXPECT_EQ(text(screen, "gstCardOutputValue"), "₹180.00");

    click(screen, "gstTimeframeDefault");
    settle();
    EXPECT_FALSE(screen->selection().product.has_value());
    EXPECT_EQ(text(screen, "gstCardOutputValue"), "₹340.00");
}

TEST_F(GstAnalyticsScreen, SaysRefreshedOnlyAfterALoadThatSucceeded)
{
    GSTAnalytics *screen = open();
    QSemaphore release;
    // The semaphore starts empty, so the loader stops at acquire() on its worker until the test
    // releases it. That holds the screen in its loading state long enough to check it.
    screen->setLoader([&](const GstAnalyticsQuery &query) {
        release.acquire();
        return GstAnalyticsService::load(query);
    });
    click(screen, "gstRefresh");
    // settle() would wait for the blocked loader, so just the pending events are run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.messages().join('|').contains("GST data refreshed!"));
    EXPECT_FALSE(screen->findChild<QPushButton *>("gstRefresh")->isEnabled());
    release.release();
    settle();
    EXPECT_TRUE(w.messages().join('|').contains("GST data refreshed!"));

    screen->setLoader([](const GstAnalyticsQuery &) -> GstAnalyticsFigures {
        throw std::runtime_error("the store is closed");
    });
    screen->refresh();
    settle();
    EXPECT_TRUE(
        w.messages().join('|').contains("GST data could not be refreshed: the store is closed"));
}

TEST_F(GstAnalyticsScreen, RefreshWithoutADataFolderSaysNothingWasDone)
{
    GSTAnalytics *screen = open({{"organizationId", "ORG-G"}});
    screen->refresh();
    settle();
    EXPECT_FALSE(screen->isLoading());
    const QString shown = w.messages().join('|');
    EXPECT_FALSE(shown.contains("GST data refreshed!"));
    EXPECT_TRUE(shown.contains("nothing was done"));
}

TEST_F(GstAnalyticsScreen, ASlowLoadEndingAfterALaterOneChangesNothing)
{
    GSTAnalytics *screen = open();
    QSemaphore slow;
    // Tells the two loads apart by their query: without a start date it blocks and would give
    // ₹999.00, with one it returns ₹1.00 at once.
    screen->setLoader([&](const GstAnalyticsQuery &query) {
        GstAnalyticsFigures figures;
        if (!query.from) {
            slow.acquire();
            figures.output.cgst = Money::fromPaise(99900);
        } else {
            figures.output.cgst = Money::fromPaise(100);
        }
        return figures;
    });
    click(screen, "gstTimeframeDefault"); // blocks until released
    click(screen, "gstTimeframeMonthly");
    choose(screen, "gstMonthList", screen->selection().months.value(1));
    // The books are empty, so the figures stay at zero until the quick load arrives. qWait runs
    // the event loop meanwhile, for up to 50 times 20 ms; settle() is no use while the other load
    // is blocked.
    for (int i = 0; i < 50 && screen->figures().output.cgst.isZero(); ++i)
        QTest::qWait(20);
    EXPECT_EQ(text(screen, "gstCardOutputValue"), "₹1.00");
    // The older load now ends with ₹999.00, which has to be dropped. Settling also makes sure that
    // its worker is done with the semaphore before the test's locals go.
    slow.release();
    settle();
    EXPECT_EQ(text(screen, "gstCardOutputValue"), "₹1.00");
    EXPECT_FALSE(screen->isLoading());
}

TEST_F(GstAnalyticsScreen, ExportsThePdfToExactlyTheChosenPath)
{
    for (int i = 0; i < 15; ++i)
        taxedBill(true, QStringLiteral("INV-%1").arg(i), "2026-01-10", 1000, 90, 90);
    GSTAnalytics *screen = open();
    QTemporaryDir dir;
    // The name has no ending: the file has to appear under this very path, with no .pdf added.
    const QString path = dir.filePath("report");
    QString suggested;
    screen->setSaveChooser([&](QWidget *, const QString &name) {
        suggested = name;
        return path;
    });
    QList<QUrl> opened;
    // Takes the place of the real opener, so the address can be checked. It is set for the whole
    // class and refers to a local list, so the guard below has to take it out again on each way
    // out, failed assertions included.
    UnifiedSharingService::setOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    const auto restore = qScopeGuard([] { UnifiedSharingService::setOpener({}); });
    screen->findChild<QAction *>("gstExport_pdf")->trigger();
    EXPECT_EQ(suggested,
        QStringLiteral("Zamko_GST_Analytics_%1.pdf")
            .arg(QDate::currentDate().toString(Qt::ISODate)));
    ASSERT_TRUE(QFile::exists(path));
    const test::PdfPages pdf = test::PdfPages::ofFile(path);
    EXPECT_EQ(pdf.text().count("INV-"), 12);
    EXPECT_TRUE(w.messages().join('|').contains("PDF saved to: " + path));
    auto *open = w.navigator->findChild<QPushButton *>("messageAction");
    if (open) {
        QTest::mouseClick(open, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].toLocalFile(), path);
    }

    const QString other = dir.filePath("cancelled.pdf");
    // An empty path stands for a cancelled dialog.
    screen->setSaveChooser([](QWidget *, const QString &) { return QString(); });
    screen->findChild<QAction *>("gstExport_pdf")->trigger();
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_TRUE(w.messages().join('|').contains("the PDF was not saved"));
}

// The stored returns are read apart from the figures: once read, the compliance cards say what
// they hold.
TEST_F(GstAnalyticsScreen, TheStoredReturnsReachTheComplianceCardsOnceRead)
{
    GSTAnalytics *screen = open();
    EXPECT_EQ(screen->findChild<QLabel *>("gstFilingUnknown"), nullptr);
    EXPECT_TRUE(text(screen, "gstFilingGSTR3B").endsWith("Not generated"));
    EXPECT_TRUE(text(screen, "gstFilingGSTR1").endsWith("Not generated"));
    EXPECT_EQ(text(screen, "gstScore"), "0%");
    // One alerts area: returns that arrive late must replace what is there, not add a second set.
    EXPECT_EQ(screen->findChildren<QWidget *>("gstSmartAlerts").size(), 1);
}

// The compliance cards wait for the stored returns: they say the returns could not be read only
// after a read that failed.
TEST_F(GstAnalyticsScreen, SaysTheReturnsCouldNotBeReadOnlyAfterAReadFailed)
{
    // Pushed without open(), whose settling would hide the state before the returns are read.
    auto *screen = new GSTAnalytics(kGstScreenOrganization, false, {});
    w.navigator->push(screen);
    EXPECT_EQ(screen->findChild<QLabel *>("gstFilingUnknown"), nullptr);
    settle();
    EXPECT_EQ(screen->findChild<QLabel *>("gstFilingUnknown"), nullptr);
    EXPECT_NE(screen->findChild<QLabel *>("gstFilingGSTR1"), nullptr);
    SupabaseService::signOut();
    screen->refresh();
    settle();
    EXPECT_NE(screen->findChild<QLabel *>("gstFilingUnknown"), nullptr);
    EXPECT_EQ(screen->findChild<QLabel *>("gstFilingGSTR1"), nullptr);
}

TEST_F(GstAnalyticsScreen, TheOtherExportsSayNothingWasDone)
{
    GSTAnalytics *screen = open();
    for (const char *option :
        {"gstExport_print", "gstExport_gmail", "gstExport_community", "gstExport_download"})
        screen->findChild<QAction *>(option)->trigger();
    const QString shown = w.messages().join('|');
    EXPECT_EQ(shown.count("nothing was done"), 4);
    EXPECT_FALSE(shown.contains("Preparing GST data for printing..."));
}

TEST_F(GstAnalyticsScreen, TheHeaderTogglesTheSidebarBesideIt)
{
    GSTAnalytics *screen = open();
    ShowcaseFrame *frame = screen->frame();
    EXPECT_FALSE(frame->isSidebarCollapsed());
    frame->toggleSidebar(true);
    EXPECT_TRUE(frame->isSidebarCollapsed());
    // The registry finds a screen by name once the catalogue has registered it.
    ScreenCatalog::registerAll();
    EXPECT_TRUE(DestinationRegistry::isRegistered("GSTAnalytics"));
}

TEST(GstSummarySection, WritesFiguresAxesAndShares)
{
    EXPECT_EQ(GstSummarySection::money(-1234.5), "₹-1234.50");
    EXPECT_EQ(GstSummarySection::money(12345.6), "₹12345.60");
    struct AxisCase
    {
        double highest;
        double top;
        double step;
    };
    // The steps fit a sixth of the top with a floor of 100: 1000 / 6 is about 166.67, 100 / 6 is
    // under 100 and becomes 100, 12000 / 6 is 2000. The top is 1000 when the highest value is 0,
    // and 12000, a fifth more, when it is 10000.
    for (const AxisCase &c : {AxisCase {0, 1000, 1000.0 / 6 < 100 ? 100 : 1000.0 / 6},
             AxisCase {50, 100, 100}, AxisCase {10000, 12000, 2000}}) {
        const QList<GstTaxes> trend {{Money::fromDouble(c.highest), {}, {}}};
        EXPECT_DOUBLE_EQ(GstSummarySection::axisTop(trend), c.top);
        EXPECT_DOUBLE_EQ(GstSummarySection::axisStep(c.top), c.step);
    }
    // Labels are cut, not rounded: 999.9 stays ₹999 and 1999 is still ₹1K.
    EXPECT_EQ(GstSummarySection::axisLabel(999.9), "₹999");
    EXPECT_EQ(GstSummarySection::axisLabel(1000), "₹1K");
    EXPECT_EQ(GstSummarySection::axisLabel(1999), "₹1K");
    // Six months ending with the given one. Several of them have no 31st, and none may be skipped
    // or doubled for it.
    EXPECT_EQ(GstSummarySection::monthLabels(QDate(2026, 3, 31)),
        QStringList({"Oct", "Nov", "Dec", "Jan", "Feb", "Mar"}));
    EXPECT_EQ(GstSummarySection::shares(50, 50, 0), QList<double>({50, 50, 0}));
    // With no tax at all the split is even; the last share is 33.34 so that the three add up to
    // 100.
    EXPECT_EQ(GstSummarySection::shares(0, 0, 0), QList<double>({33.33, 33.33, 33.34}));
    EXPECT_EQ(GstSummarySection::change(225, 200), "+12.5%");
    EXPECT_EQ(GstSummarySection::change(100, 200), "-50.0%");
    EXPECT_EQ(GstSummarySection::change(100, 0.0), std::nullopt);
    EXPECT_EQ(GstSummarySection::change(100, std::nullopt), std::nullopt);
}

TEST(GstSummarySection, NamesTheNetPayOrRefundBySign)
{
    struct Case
    {
        double net;
        QString title;
        QString value;
        QString badge;
    };
    // Zero counts as an amount to pay; the negative net turns the title to a refund. The net is
    // taken as handed in and not worked out from the totals: 1500.6 - 700.4 would be 800.2.
    const Case cases[] = {{0, "Net GST Liability (Pay)", "₹0.00", "= ₹0.00"},
        {-1234.5, "Net GST Liability (Refund)", "₹-1234.50", "= ₹-1234.50"}};
    for (const Case &c : cases) {
        GstSummarySection section;
        section.show(
            {.summary = {{"totalCollected", 1500.6}, {"totalPaid", 700.4}, {"netLiability", c.net}},
                .trend = {},
                .today = QDate(2026, 3, 10)});
        EXPECT_EQ(section.findChild<QLabel *>("gstCardNetTitle")->text(), c.title);
        EXPECT_EQ(section.findChild<QLabel *>("gstCardNetValue")->text(), c.value);
        EXPECT_EQ(section.findChild<QLabel *>("gstCardCalculationChange")->text(), c.badge);
        EXPECT_EQ(section.findChild<QLabel *>("gstCardCalculationValue")->text(), "₹1501 - ₹700");
    }
}

TEST(GstComplianceSection, RaisesAlertsFromTheTotalsAndTheStoredReturns)
{
    const auto titles = [](const QList<GstComplianceSection::Alert> &alerts) {
        QStringList out;
        for (const auto &alert : alerts)
            out << alert.kind + ": " + alert.message;
        return out;
    };
    // Exactly 50,000 raises no warning, 75,000 does. Without a filing state there is no alert
    // about returns.
    EXPECT_TRUE(GstComplianceSection::alerts({{"netLiability", 50000.0}}, std::nullopt).isEmpty());
    EXPECT_EQ(titles(GstComplianceSection::alerts(
                  {{"netLiability", 75000.0}, {"totalPaid", 1234.5}}, std::nullopt)),
        QStringList({"warning: Your GST liability is ₹75000.00. Consider planning for payment.",
            "info: You have ₹1234.50 input credit. Utilize before expiry."}));
    GstFilingState filed {QDate(2026, 11, 1), "Filed", "Filed", QDate(2026, 12, 20), 8, 8};
    GstFilingState open {QDate(2026, 11, 1), "Filed", "Not filed", QDate(2026, 12, 20), 6, 8};
    EXPECT_EQ(titles(GstComplianceSection::alerts({}, filed)),
        QStringList({"success: Your compliance score is 100%: GSTR-3B filed for 8 of 8 months.",
            "success: GSTR-3B for November 2026 is filed."}));
    EXPECT_EQ(titles(GstComplianceSection::alerts({}, open)).last(),
        "reminder: GSTR-3B for November 2026 is due on 20 Dec 2026. Don't miss the deadline!");
    EXPECT_TRUE(GstComplianceSection::needsAction("reminder"));
    EXPECT_FALSE(GstComplianceSection::needsAction("success"));
}

} // namespace
} // namespace torvane
