/*
 * Checks the cash analytics screen against vouchers written to a test ledger, and the date ranges
 * behind its period switches. The fixture creates the accounts, a test adds its vouchers and opens
 * the screen, and the cards are then read by object name. The last test needs no screen, as it
 * calls the static periodOf with a fixed day.
 */
#include "ui/analytics/cash_analytics.h"

#include "support/ledger_screen_window.h"
#include "ui/analytics/analytics_period_bar.h"
#include "ui/tables/centralized_data_table.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kCashAnalyticsOrganization {{"organizationId", "ORG-C"}, {"organizationName", "Asha"}};

class CashAnalyticsScreenTest : public test::LedgerScreenWindow
{
protected:
    void SetUp() override
    {
        LedgerScreenWindow::SetUp();
        // The group is what makes this a cash account. Sales and Rent have none given, so the
        // screen is expected to count one.
        ledgerAccount("Cash", "Cash-in-hand");
        ledgerAccount("Sales");
        ledgerAccount("Rent");
    }
    static QString text(QWidget *screen, const QString &name)
    {
        auto *label = screen->findChild<QLabel *>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
};

TEST_F(CashAnalyticsScreenTest, ShowsThisMonthsCashFromTheBooks)
{
    const QDate today = QDate::currentDate();
    const QString day = QDateTime(today, QTime(9, 0)).toString(Qt::ISODate);
    ledgerVoucher("R-1", "RECEIPT", day, {{"Cash", 150, 0}, {"Sales", 0, 150}});
    ledgerVoucher("P-1", "PAYMENT", day, {{"Rent", 100, 0}, {"Cash", 0, 100}});
    // Two months back is never in the current month, so this payment is kept out of the month's
    // cash while still lowering the balance.
    ledgerVoucher("P-0", "PAYMENT", today.addMonths(-2).toString(Qt::ISODate),
        {{"Rent", 700, 0}, {"Cash", 0, 700}});

    auto *screen = open(new CashAnalytics(kCashAnalyticsOrganization));
    EXPECT_EQ(text(screen, "cashIn"), "₹150");
    EXPECT_EQ(text(screen, "cashOut"), "₹100");
    // The month has 150 in and 100 out, so the net is 50 and the ratio 150 / 100 = 1.50.
    EXPECT_EQ(text(screen, "cashNetFlow"), "₹50");
    EXPECT_EQ(text(screen, "cashEfficiency"), "75.0%");
    EXPECT_EQ(text(screen, "cashRatio"), "1.50");
    EXPECT_EQ(text(screen, "cashAccountCount"), "Cash accounts: 1");
    // The balance runs over the whole books: 150 - 100 - 700 = -650.
    EXPECT_EQ(text(screen, "cashAccount1Balance"), "₹-650");
    auto *recent = screen->findChild<CentralizedDataTable *>("cashRecentTable");
    ASSERT_NE(recent, nullptr);
    // The recent list holds the old payment as well, so it is not cut to the chosen month.
    EXPECT_EQ(recent->rowCount(), 3);
    EXPECT_NE(screen->findChild<QWidget *>("cashFlowBars"), nullptr);

    // A year holds the payment of two months ago too, unless that fell before 1 April.
    QSignalSpy loaded(screen, &CashAnalytics::loaded);
    QList<QPushButton *> switches = screen->periodBar()->findChildren<QPushButton *>();
    for (QPushButton *option : switches) {
        if (option->property("timeframe").toString() == "Yearly")
            QTest::mouseClick(option, Qt::LeftButton);
    }
    ASSERT_TRUE(loaded.wait(5000));
    // The expected sum depends on the day of the run. In June the old payment falls in April,
    // inside the financial year, and the total is 100 + 700 = 800. In May it falls in March, the
    // year before, and the total stays 100. Yearly needs no picked dates, so the result can be
    // dereferenced.
    const DateRange year = *AnalyticsPeriodBar::periodOf("Yearly", {}, {}, today);
    const bool both = year.contains(today.addMonths(-2));
    EXPECT_EQ(text(screen, "cashOut"), both ? "₹800" : "₹100");
}

// The accounts exist but nothing has moved. The ratio and the efficiency must read as zero
// although there is no cash out or in to divide by.
TEST_F(CashAnalyticsScreenTest, EmptyBooksShowTheEmptyCards)
{
    auto *screen = open(new CashAnalytics(kCashAnalyticsOrganization));
    EXPECT_EQ(text(screen, "cashIn"), "₹0");
    EXPECT_EQ(text(screen, "cashRatio"), "0.00");
    EXPECT_EQ(text(screen, "cashEfficiency"), "0.0%");
    EXPECT_NE(screen->findChild<QLabel *>("cashNoFlow"), nullptr);
    EXPECT_NE(screen->findChild<QLabel *>("cashNoRecent"), nullptr);
}

TEST(AnalyticsPeriodBarPeriod, MonthYearWeekAndCustomCoverTheirDays)
{
    const QDate today(2025, 2, 12); // a Wednesday
    const struct
    {
        const char *timeframe;
        DateRange expected;
    } cases[] = {
        {"Monthly", {QDate(2025, 2, 1), QDate(2025, 2, 28)}},
        {"Yearly", {QDate(2024, 4, 1), QDate(2025, 3, 31)}},
        {"This Month", {QDate(2025, 2, 1), QDate(2025, 2, 28)}},
        {"This Week", {QDate(2025, 2, 10), QDate(2025, 2, 16)}},
        {"Custom", {QDate(2025, 1, 5), QDate(2025, 1, 9)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.timeframe);
        EXPECT_EQ(
            AnalyticsPeriodBar::periodOf(c.timeframe, QDate(2025, 1, 5), QDate(2025, 1, 9), today),
            c.expected);
    }
    // One date is not enough for a custom period, so the result is empty rather than a range with
    // an open end.
    EXPECT_FALSE(AnalyticsPeriodBar::periodOf("Custom", QDate(2025, 1, 5), std::nullopt, today));
}

} // namespace
} // namespace torvane
