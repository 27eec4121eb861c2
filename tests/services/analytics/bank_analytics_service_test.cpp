/*
 * Writes vouchers into test books and checks what BankAnalyticsService::load derives from them:
 * the bank accounts with their balances, the figures of a period and of the one before it, the
 * daily balance trend and the newest bank lines. The fixture adds the accounts on the other side
 * of the entries, and a test adds its bank accounts before it moves money through them. Dates are
 * counted back from the current day, so which calendar days the vouchers fall on changes with each
 * day the tests run.
 */
#include "services/analytics/bank_analytics_service.h"

#include "support/group_account_rows.h"
#include "support/ledger_books.h"
#include "support/ledger_vouchers.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

using test::writeLedgerVoucher;

class BankAnalyticsServiceTest : public test::LedgerBooks
{
protected:
    // The base set-up goes first, so the three contra accounts are added to books that already
    // stand.
    void SetUp() override
    {
        LedgerBooks::SetUp();
        for (const char *name : {"Capital", "Rent", "Interest Income"})
            account(name);
    }
    // A voucher `daysAgo` days before today at 10:00 moving `amount` into (or, below 0, out of)
    // `bank` against `other`.
    void move(const QString &bank, int daysAgo, double amount, const QString &other = "Capital")
    {
        // The fixed hour keeps days in order and leaves room for a later voucher on the same day,
        // such as the 11:00 transfer in a test below.
        const QString date
            = QDateTime(today.addDays(-daysAgo), QTime(10, 0)).toString(Qt::ISODateWithMs);
        // One signed amount becomes a balanced pair of lines, each written as account, debit,
        // credit. For -200 the bank gets debit 0 and credit 200, and the other account debit 200
        // and credit 0.
        writeLedgerVoucher(QStringLiteral("V-%1").arg(++vouchers), "JOURNAL", date,
            {{bank, std::max(amount, 0.0), std::max(-amount, 0.0)},
                {other, std::max(-amount, 0.0), std::max(amount, 0.0)}});
    }
    // Puts name and balance into one string, so a single list comparison checks which accounts are
    // there, their order and their amounts. A balance of 400.0 prints as "400".
    static QStringList names(const BankAnalyticsFigures &figures)
    {
        QStringList out;
        for (const AccountModel &account : figures.accounts)
            out << QStringLiteral("%1 %2").arg(account.accountName).arg(account.balance);
        return out;
    }
    // Taken once for each test, so the vouchers and the load call agree on the day even if
    // midnight passes in between.
    const QDate today = QDate::currentDate();
    // Numbers the vouchers from V-1 in the order move() is called; the test of recent lines relies
    // on this to tell which day a row came from.
    int vouchers = 0;
};

TEST_F(BankAnalyticsServiceTest, BankAccountsAreTheGroupAndItsSubGroupsHighestBalanceFirst)
{
    test::insertGroup("Bank OD", "Bank Accounts");
    account("HDFC", 0, "Bank Accounts");
    account("SBI", 0, "Bank OD");
    // This group differs from the real one only by a small letter, and Kotak's only by a trailing
    // space. Both accounts hold 900, so a looser match would put them at the head of the list.
    account("Axis", 0, "Bank accounts");
    account("Kotak", 0, "Bank Accounts ");
    move("HDFC", 40, 100);
    move("SBI", 40, 400);
    move("Axis", 40, 900);
    move("Kotak", 40, 900);

    // No month has 40 days, so the moves lie before the period whatever day the test runs. The
    // balances must still hold them.
    const BankAnalyticsFigures figures
        = BankAnalyticsService::load(DateRange::monthHolding(today), today);
    ASSERT_TRUE(figures.signedIn);
    EXPECT_EQ(names(figures), QStringList({"SBI 400", "HDFC 100"}));
    EXPECT_DOUBLE_EQ(figures.totalBalance, 500);
}

TEST_F(BankAnalyticsServiceTest, PeriodFiguresComeFromTheBooksAgainstTheEqualPeriodBefore)
{
    account("HDFC", 0, "Bank Accounts");
    move("HDFC", 45, 1000);
    move("HDFC", 15, -200, "Rent");
    move("HDFC", 12, 50, "Interest Income");
    move("HDFC", 5, 300);
    move("HDFC", 3, -100, "Rent");
    move("HDFC", 2, 20, "Interest Income");
    move("Capital", 1, 999, "Rent"); // no bank line

    // Seven days, so the period before runs from 13 to 7 days ago: the 50 of 12 days ago falls in
    // it, the 200 of 15 days ago in neither.
    const DateRange lastWeek {today.addDays(-6), today};
    const BankAnalyticsFigures figures = BankAnalyticsService::load(lastWeek, today);
    // Interest counts as a deposit too: 300 + 20 = 320, with the 20 shown again on its own.
    EXPECT_DOUBLE_EQ(figures.deposits, 320);
    EXPECT_DOUBLE_EQ(figures.withdrawals, 100);
    EXPECT_DOUBLE_EQ(figures.interest, 20);
    EXPECT_DOUBLE_EQ(figures.previousDeposits, 50);
    EXPECT_DOUBLE_EQ(figures.previousWithdrawals, 0);
    EXPECT_DOUBLE_EQ(figures.previousInterest, 50);
    // All that came before the week: 1000 - 200 + 50 = 850. The week then adds 320 and takes 100,
    // which gives the 1070 below.
    EXPECT_DOUBLE_EQ(figures.balanceBefore, 850);
    EXPECT_DOUBLE_EQ(figures.totalBalance, 1070);

    // The trend runs oldest first and ends today, so the day n days ago sits at index 29 - n. Its
    // first value already holds the 1000 moved 45 days ago, and five days ago it stands at 1000 -
    // 200 + 50 + 300 = 1150.
    ASSERT_EQ(figures.balanceTrend.size(), BankAnalyticsService::kTrendDays);
    EXPECT_DOUBLE_EQ(figures.balanceTrend.first(), 1000); // 29 days ago
    EXPECT_DOUBLE_EQ(figures.balanceTrend.at(29 - 15), 800);
    EXPECT_DOUBLE_EQ(figures.balanceTrend.at(29 - 5), 1150);
    EXPECT_DOUBLE_EQ(figures.balanceTrend.last(), 1070);
}

TEST_F(BankAnalyticsServiceTest, AChosenAccountHasItsOwnFiguresAndTheListStaysWhole)
{
    account("HDFC", 0, "Bank Accounts");
    account("SBI", 0, "Bank Accounts");
    move("HDFC", 20, 1000);
    move("SBI", 20, 400);
    move("HDFC", 3, -100, "Rent");
    move("SBI", 2, 60, "Interest Income");
    move("HDFC", 1, 5, "Interest Income");
    // A transfer between the two: a deposit of one, a withdrawal of the other.
    writeLedgerVoucher("T-1", "CONTRA",
        QDateTime(today.addDays(-1), QTime(11, 0)).toString(Qt::ISODateWithMs),
        {{"SBI", 70, 0}, {"HDFC", 0, 70}});

    const DateRange lastWeek {today.addDays(-6), today};
    // HDFC ends at 1000 - 100 + 5 - 70 = 835 and SBI at 400 + 60 + 70 = 530. Over both accounts
    // the transfer of 70 stays on each side: deposits 60 + 5 + 70 = 135, withdrawals 100 + 70 =
    // 170. The recent counts take in the lines of 20 days ago, as they are not cut to the week.
    struct Case
    {
        const char *account;
        double balance, deposits, withdrawals, interest;
        int recent;
    } const cases[] = {
        {"", 1365, 135, 170, 65, 7}, {"HDFC", 835, 5, 170, 5, 4}, {"SBI", 530, 130, 0, 60, 3},
        {"Canara", 1365, 135, 170, 65, 7}, // no such bank account: all of them
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        const BankAnalyticsFigures f = BankAnalyticsService::load(lastWeek, today, c.account);
        // The same list is expected on each pass: the choice narrows the figures, not the accounts
        // offered.
        EXPECT_EQ(names(f), QStringList({"HDFC 835", "SBI 530"}));
        EXPECT_DOUBLE_EQ(f.totalBalance, c.balance);
        EXPECT_DOUBLE_EQ(f.deposits, c.deposits);
        EXPECT_DOUBLE_EQ(f.withdrawals, c.withdrawals);
        EXPECT_DOUBLE_EQ(f.interest, c.interest);
        EXPECT_DOUBLE_EQ(f.balanceTrend.last(), c.balance);
        EXPECT_EQ(f.recentTransactions.size(), c.recent);
    }
}

TEST_F(BankAnalyticsServiceTest, RecentLinesAreTheNewestTenAsTheBankWritesThem)
{
    account("HDFC", 0, "Bank Accounts");
    // Runs from the oldest day, so the voucher of day d is V-(13 - d). Odd days bring money in,
    // even days take it out.
    for (int day = 12; day >= 1; --day)
        move("HDFC", day, day % 2 ? day * 10.0 : -day * 10.0, "Rent");
    // A line naming the bank without its id still counts, by its name.
    writeLedgerVoucher("N-1", "RECEIPT", QDateTime(today, QTime(9, 0)).toString(Qt::ISODate),
        {{"HDFC", 5, 0}, {"Rent", 0, 5}}, "Cash deposited");

    const RowList rows
        = BankAnalyticsService::load(DateRange::monthHolding(today), today).recentTransactions;
    // Thirteen lines exist; today's and those of one to nine days ago remain, so row n is n days
    // old.
    ASSERT_EQ(rows.size(), BankAnalyticsService::kRecentLines);
    EXPECT_EQ(rows[0].value("description"), "Cash deposited");
    EXPECT_EQ(rows[0].value("reference_number"), "N-1");
    EXPECT_EQ(rows[0].value("bank_account_name"), "HDFC");
    // The bank's view turns the books round: a debit to the bank account in the ledger is a credit
    // on its statement.
    EXPECT_DOUBLE_EQ(rows[0].value("credit_amount").toDouble(), 5);
    EXPECT_DOUBLE_EQ(rows[1].value("credit_amount").toDouble(), 10); // one day ago: money in
    EXPECT_DOUBLE_EQ(rows[2].value("debit_amount").toDouble(), 20); // two days ago: money out
    // With no narration to show, the voucher type stands in as the description.
    EXPECT_EQ(rows[2].value("description"), "JOURNAL");
    EXPECT_EQ(rows[9].value("reference_number"), "V-4"); // nine days ago
}

TEST_F(BankAnalyticsServiceTest, GivesNothingWhenSignedOutAndCountsThePreviousPeriodByDays)
{
    signOut();
    EXPECT_FALSE(BankAnalyticsService::load(DateRange::monthHolding(today), today).signedIn);
    // March has 31 days, so the period before is the 31 days ending on 28 February: all 28 of that
    // month and three of January. A step back by calendar month would start on 1 February.
    const DateRange march {QDate(2025, 3, 1), QDate(2025, 3, 31)};
    EXPECT_EQ(BankAnalyticsService::previousOf(march),
        (DateRange {QDate(2025, 1, 29), QDate(2025, 2, 28)}));
}

} // namespace
} // namespace torvane
