/*
 * Opens the account picker and the account analysis over a small set of books, once in the light
 * look and once in the dark, and fails for text that does not stand out from its background. SetUp
 * signs up to a test cloud, writes the accounts and vouchers, and sizes the window before a screen
 * is built. The test then applies a look, pushes a screen, waits for its load, and hands it to
 * expectLegible, which reports each poor text without stopping the run.
 */
#include "cloud/client/supabase_service.h"
#include "services/ledger/transaction_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "support/text_contrast.h"
#include "ui/analytics/account_analysis.h"
#include "ui/analytics/account_selection_screen.h"
#include "ui/foundation/app_style_sheet.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kContrastOrganization {
    {"organizationId", "ORG-C"}, {"organizationName", "Asha Traders"}, {"dataPath", "ORG-C"}};

// Cash taken in and paid out over two months, so every card of the analysis has figures.
class AnalyticsContrast : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud.signUp("contrast@example.in");
        db().from("accounts")
            .insert(RowList {{{"account_name", "Cash"}, {"balance", 0.0}},
                {{"account_name", "Sales"}, {"balance", 0.0}}})
            .execute();
        // Cash ends at 5000 - 1200 + 800 = 4600, with movement in both April and May.
        contrastVoucher(QDate(2024, 4, 5), 5000, 0);
        contrastVoucher(QDate(2024, 5, 9), 0, 1200);
        contrastVoucher(QDate(2024, 5, 20), 800, 0);
        w.window.resize(1400, 900);
        w.navigator->setGeometry(0, 0, 1400, 900);
    }
    // One of debit and credit is expected to be zero, seen from the Cash side, so their sum is the
    // voucher's amount. The Sales line mirrors the two figures, which keeps the voucher balanced:
    // (0, 1200) credits Cash and debits Sales by 1200, and goes in as a payment.
    static void contrastVoucher(const QDate &day, double debit, double credit)
    {
        const double amount = debit + credit;
        const RowList lines {
            {{"account", "Cash"}, {"debitAmount", debit}, {"creditAmount", credit}},
            {{"account", "Sales"}, {"debitAmount", credit}, {"creditAmount", debit}}};
        const QDateTime at(day, QTime(10, 0));
        if (credit > 0)
            TransactionService::createPayment(lines, "test", at, "P", amount, amount);
        else
            TransactionService::createReceipt(lines, "test", at, "R", amount, amount);
    }
    // Fails naming the screen, the look and every text that does not stand out.
    void expectLegible(QWidget *screen, const std::string &name, bool dark)
    {
        // ADD_FAILURE does not return, so one run lists the poor texts of a screen together.
        for (const test::PoorText &poor : test::poorTexts(screen)) {
            // Emoji are drawn in their own colours whatever the look.
            if (!std::any_of(poor.text.cbegin(), poor.text.cend(),
                    [](QChar c) { return c.isLetterOrNumber(); }))
                continue;
            ADD_FAILURE() << name << (dark ? " (dark): " : " (light): ") << poor.text.toStdString()
                          << " (" << poor.objectName.toStdString() << ") at " << poor.ratio
                          << ":1, " << poor.drawn.ink.name().toStdString() << " on "
                          << poor.drawn.background.name().toStdString();
        }
    }

    test::TestCloud cloud;
    test::SheetWindow w;
};

TEST_F(AnalyticsContrast, TheAccountPickerAndEveryTabOfTheAnalysisReadInBothLooks)
{
    for (bool dark : {false, true}) {
        // The look is set before the screens are built, so each pass reads screens made under that
        // look.
        AppStyleSheet::apply(dark);

        auto *picker = new AccountSelectionScreen(kContrastOrganization);
        // The spy must exist before the push, since the push may start the load. wait() counts
        // signals that arrive while it runs, so the load has to end after push has returned.
        QSignalSpy listed(picker, &AccountSelectionScreen::loaded);
        w.navigator->push(picker);
        ASSERT_TRUE(listed.wait(10000));
        w.clock.advance(400);
        expectLegible(picker, "account picker", dark);
        w.navigator->pop();

        auto *analysis = new AccountAnalysis(kContrastOrganization, "Cash");
        QSignalSpy loaded(analysis, &AccountAnalysis::loaded);
        w.navigator->push(analysis);
        ASSERT_TRUE(loaded.wait(10000));
        QTest::qWait(1300); // the page fades in once
        w.clock.advance(400);
        auto *tabs = analysis->findChild<QTabBar *>("analysisTabs");
        ASSERT_NE(tabs, nullptr);
        // The same analysis page is read again after each switch, and the tab's own text goes into
        // the failure message to tell the passes apart.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            expectLegible(analysis, "account analysis, " + tabs->tabText(tab).toStdString(), dark);
        }
        w.navigator->pop();
    }
}

} // namespace
} // namespace torvane
