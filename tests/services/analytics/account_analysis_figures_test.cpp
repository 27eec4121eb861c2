/*
 * Checks the figures of an account analysis in two ways. The first tests build it by hand from
 * ledger rows and a summary: rows feed the months, voucher types, growth and volatility, while the
 * summary feeds the balance, the entry count and the judgements drawn from them. The later tests
 * post real vouchers and go through load, which takes sums kept by the store when it can supply
 * them and reads the whole ledger otherwise. Both routes must give the same text, so the ledger
 * route serves as the reference for the summed one.
 */
#include "services/analytics/account_analysis_figures.h"

#include "cloud/client/supabase_service.h"
#include "services/ledger/account_ledger_service.h"
#include "services/ledger/transaction_service.h"
#include "support/ledger_books.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace torvane {
namespace {

using Figures = AccountAnalysisFigures;
using Tone = AccountAnalysisFigures::Tone;

// An invalid type leaves the voucherType key out altogether, which is a different case from an
// empty text: the first is reported as Unknown, the second stays empty.
Row analysisRow(const QString &date, double debit, double credit, const QVariant &type = "Receipt")
{
    Row row {{"date", date}, {"debit", debit}, {"credit", credit}};
    if (type.isValid())
        row.insert("voucherType", type);
    return row;
}

// Debits and credits default to 0 and are not tied to the balance, so a test can set a balance
// that the totals would not produce.
Row analysisSummary(double balance, int entries, double debits = 0, double credits = 0)
{
    return {{"closingBalance", balance}, {"totalTransactions", entries}, {"totalDebits", debits},
        {"totalCredits", credits}};
}

// Rows whose monthly nets are the given ones, one row a month from January 2024.
RowList monthsNetting(const QList<double> &nets)
{
    RowList rows;
    for (qsizetype i = 0; i < nets.size(); ++i) {
        const QString date = QDate(2024, 1, 1).addMonths(i).toString(Qt::ISODate);
        // A positive net becomes a debit and a negative one a credit, so -250 gives debit 0 and
        // credit 250. A net of 0 still adds a row, which makes the month exist with nothing in it.
        rows.append(analysisRow(date, std::max(nets[i], 0.0), std::max(-nets[i], 0.0)));
    }
    return rows;
}

TEST(AccountAnalysisFigures, MonthsKeepTheirFirstSeenOrderAndYears)
{
    // The dates come with a time, without one and with milliseconds, and all three forms must be
    // read. April appears in two years, so grouping by month name alone would merge 2024 with
    // 2025.
    const RowList ledger = {
        analysisRow("2024-04-02T10:00:00", 1000, 0), analysisRow("2024-04-20", 0, 400),
        analysisRow("2025-04-01T09:00:00.000", 0, 250),
        analysisRow("2024-03-31", 70, 0), // out of order: first seen after April
    };
    const auto months = Figures::monthly(ledger);
    ASSERT_EQ(months.size(), 3);
    const struct
    {
        const char *key;
        const char *label;
        double debit, credit, net;
        int transactions;
    } expected[] = {
        {"Apr 2024", "Apr 24", 1000, 400, 600, 2},
        {"Apr 2025", "Apr 25", 0, 250, -250, 1},
        {"Mar 2024", "Mar 24", 70, 0, 70, 1},
    };
    for (int i = 0; i < 3; ++i) {
        const auto &e = expected[i];
        EXPECT_EQ(months[i].key, e.key);
        EXPECT_EQ(months[i].label(), e.label);
        EXPECT_DOUBLE_EQ(months[i].debit.toDouble(), e.debit) << e.key;
        EXPECT_DOUBLE_EQ(months[i].credit.toDouble(), e.credit) << e.key;
        EXPECT_DOUBLE_EQ(months[i].net.toDouble(), e.net) << e.key;
        EXPECT_EQ(months[i].transactions, e.transactions) << e.key;
    }
    // A row whose date cannot be read is not dropped: its amount is filed under the first day of
    // the current month.
    const auto unreadable = Figures::monthly({analysisRow("last Tuesday", 5, 0)});
    ASSERT_EQ(unreadable.size(), 1);
    EXPECT_EQ(
        unreadable[0].first, QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
}

TEST(AccountAnalysisFigures, VoucherTypesAreKeptAsStored)
{
    const RowList ledger = {
        analysisRow("2024-04-01", 100, 0, "SALE"),
        analysisRow("2024-04-02", 0, 40, "Sales"),
        analysisRow("2024-04-03", 10, 0, ""),
        analysisRow("2024-04-04", 0, 5, QVariant()),
        analysisRow("2024-04-05", 1, 2, "SALE"),
    };
    // Types are compared as exact text, so SALE and Sales stay apart. The two SALE rows add up to
    // debit 100 + 1 = 101 and credit 0 + 2 = 2.
    const auto types = Figures::voucherTypes(ledger);
    const struct
    {
        const char *type;
        double debit, credit;
        int count;
    } expected[] = {{"SALE", 101, 2, 2}, {"Sales", 0, 40, 1}, {"", 10, 0, 1}, {"Unknown", 0, 5, 1}};
    ASSERT_EQ(types.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(types[i].type, expected[i].type);
        EXPECT_DOUBLE_EQ(types[i].debit.toDouble(), expected[i].debit) << expected[i].type;
        EXPECT_DOUBLE_EQ(types[i].credit.toDouble(), expected[i].credit) << expected[i].type;
        EXPECT_EQ(types[i].count, expected[i].count) << expected[i].type;
    }
}

TEST(AccountAnalysisFigures, JudgementsTurnAtTheirBoundaries)
{
    struct Case
    {
        double balance;
        int entries;
        const char *health;
        Tone healthTone;
        const char *trend;
        Tone trendTone;
        const char *activity;
        const char *optimization;
        const char *risk;
    };
    // The rows sit on both sides of the limits. A balance of 10000 is still Positive and 10000.01
    // is Strong, yet -10000 is already Critical and -9999.99 only Declining, so the upper limit is
    // exclusive and the lower one inclusive. Activity steps up between 10 and 11 entries and again
    // between 20 and 21.
    const Case cases[] = {
        {5000, 0, "No Data", Tone::Neutral, "Positive ↗", Tone::Good, "Inactive", "65%",
            "Medium Risk"},
        {0, 11, "Excellent", Tone::Best, "Neutral →", Tone::Neutral, "Medium", "40%", "Low Risk"},
        {-10000, 20, "Fair", Tone::Warning, "Critical ↘", Tone::Bad, "Medium", "40%", "High Risk"},
        {-9999.99, 6, "Fair", Tone::Warning, "Declining ↘", Tone::Warning, "Low", "40%",
            "High Risk"},
        {10000, 10, "Good", Tone::Good, "Positive ↗", Tone::Good, "Low", "65%", "Low Risk"},
        {10000.01, 21, "Excellent", Tone::Best, "Strong ↗", Tone::Best, "High", "95%", "Low Risk"},
        {-1, 5, "Poor", Tone::Bad, "Declining ↘", Tone::Warning, "Low", "40%", "High Risk"},
        {1, 51, "Excellent", Tone::Best, "Positive ↗", Tone::Good, "Very High", "95%", "Low Risk"},
    };
    for (const Case &c : cases) {
        // The ledger is empty on purpose: these judgements rest on the balance and entry count of
        // the summary alone.
        const Figures figures({}, analysisSummary(c.balance, c.entries));
        // A failing check is the only one that streams its message, so this text is built just for
        // failures.
        const auto label = [&] { return testing::Message() << c.balance << " / " << c.entries; };
        EXPECT_EQ(figures.health().label, c.health) << label();
        EXPECT_EQ(figures.health().tone, c.healthTone) << label();
        EXPECT_EQ(figures.balanceTrend().label, c.trend) << label();
        EXPECT_EQ(figures.balanceTrend().tone, c.trendTone) << label();
        EXPECT_EQ(figures.activityLevel(), c.activity) << label();
        EXPECT_EQ(figures.optimizationScore(), c.optimization) << label();
        EXPECT_EQ(figures.riskAssessment(), c.risk) << label();
    }
    // Having no entries decides the advice even though the balance is positive.
    EXPECT_TRUE(Figures({}, analysisSummary(5000, 0))
                    .smartRecommendation()
                    .startsWith("This account shows no activity."));
    // With 60 entries the account is also very active, but the negative balance is reported first.
    EXPECT_TRUE(Figures({}, analysisSummary(-1, 60))
                    .smartRecommendation()
                    .startsWith("Negative balance detected."));
    EXPECT_TRUE(Figures({}, analysisSummary(1, 51))
                    .smartRecommendation()
                    .startsWith("High activity with positive balance."));
}

TEST(AccountAnalysisFigures, GrowthComparesTheTwoLatestMonthsWithRows)
{
    struct Case
    {
        const char *what;
        RowList ledger;
        double growth;
        const char *prediction;
    };
    // Growth is the change divided by the size of the earlier net, without its sign: from -1000 to
    // 500 is 1500 / 1000 = 150%, where the signed divisor would give -150%. An earlier net of 0
    // cannot be divided by, so a rise from it counts as 100 and a fall as 0. Months without rows
    // are skipped, which is why May is measured against March.
    const Case cases[] = {
        {"May against March, no April",
            {analysisRow("2024-03-10", 1000, 0), analysisRow("2024-05-10", 1500, 0)}, 50,
            "Bullish"},
        {"from nothing to 250", monthsNetting({0, 250}), 100, "Bullish"},
        {"from nothing to -250", monthsNetting({0, -250}), 0, "Neutral"},
        {"-1000 to 500", monthsNetting({-1000, 500}), 150, "Bullish"},
        {"a fall of 3.04%", monthsNetting({1000, 969.6}), -3.04, "Neutral"},
        {"a fall of 10%", monthsNetting({1000, 900}), -10, "Bearish"},
        {"one month", {analysisRow("2024-03-10", 1000, 0), analysisRow("2024-03-11", 5, 0)}, 0,
            "Neutral"},
        {"an unreadable date",
            {analysisRow("2024-03-10", 1000, 0), analysisRow("2024-05-10", 1500, 0),
                analysisRow("soon", 1, 0)},
            0, "Neutral"},
    };
    for (const Case &c : cases) {
        // The unreadable date in the last case would land in the current month with a net of 1 and
        // suggest a fall of about 99.9%. The expected 0 shows that such a ledger gets no growth
        // figure at all.
        const Figures figures(c.ledger, analysisSummary(0, 2));
        EXPECT_NEAR(figures.growthRate(), c.growth, 1e-9) << c.what;
        EXPECT_EQ(figures.prediction(), c.prediction) << c.what;
    }
}

TEST(AccountAnalysisFigures, ForecastAndVolatilityFollowTheMonths)
{
    // Growth is (1100 - 1000) / 1000 = 10%, and the forecast scales the closing balance by it:
    // 100000 becomes 110000. Digits are grouped in the Indian manner, and a minus sign follows the
    // rupee sign.
    const RowList tenPercent = monthsNetting({1000, 1100});
    EXPECT_EQ(Figures(tenPercent, analysisSummary(100000, 2)).nextMonthForecast(), "₹1,10,000");
    EXPECT_EQ(Figures(tenPercent, analysisSummary(-100000, 2)).nextMonthForecast(), "₹-1,10,000");

    // Sigma is the population one, which for two months is half their distance: 0 and 100000 give
    // 50,000. Dividing by n - 1 instead would give about 70,711 and turn the first case High. Each
    // level starts strictly above its limit, and a single month has no spread.
    const struct
    {
        QList<double> nets;
        const char *volatility;
    } cases[] = {
        {{0, 100000}, "Medium"}, // sigma exactly 50,000
        {{0, 100002}, "High"},
        {{0, 40000}, "Low"}, // sigma exactly 20,000
        {{0, 40002}, "Medium"},
        {{900000}, "Low"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Figures(monthsNetting(c.nets), {}).volatility(), c.volatility) << c.nets.last();
}

TEST(AccountAnalysisFigures, CardFiguresComeFromTheSummaryAndTheMonths)
{
    // The share is the balance over debits plus credits: 600000 / 1400000 = 42.9%.
    EXPECT_EQ(Figures({}, analysisSummary(600000, 5, 1000000, 400000)).balanceShare(), "+42.9%");
    // With no debits or credits the divisor acts as 1, so -5000 reads as -500000.0% instead of
    // failing on a division by zero.
    EXPECT_EQ(Figures({}, analysisSummary(-5000, 0)).balanceShare(), "-500000.0%");
    EXPECT_EQ(Figures({}, analysisSummary(0, 0)).balanceShare(), "+0.0%");
    // Entries are divided by 30 and rounded up: 31 / 30 is just over 1 and already gives 2, where
    // ordinary rounding would give 1.
    for (const auto &[entries, rate] : {std::pair {0, 0}, {30, 1}, {31, 2}, {45, 2}})
        EXPECT_EQ(Figures({}, analysisSummary(0, entries)).monthlyRate(), rate) << entries;

    // The mean takes the turnover and not the balance: (3000 + 5000) / 40 = 200. Zero entries give
    // 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(Figures({}, analysisSummary(-250000, 40, 3000, 5000)).meanEntryAmount(), 200);
    EXPECT_DOUBLE_EQ(Figures({}, analysisSummary(150000, 0, 0, 0)).meanEntryAmount(), 0);

    RowList fiveRows;
    for (int i = 0; i < 5; ++i)
        fiveRows.append(analysisRow(
            "2024-04-0" + QString::number(i + 1), i == 0 ? 1000 : 0, i == 1 ? 500 : 0, "Payment"));
    // One debit of 1000, one credit of 500 and three zero rows total 1500. The zero rows still
    // count as vouchers, so the average is 1500 / 5 = 300 and not 1500 / 2 = 750.
    const Figures vouchers(fiveRows, {});
    EXPECT_EQ(vouchers.voucherCount(), 5);
    EXPECT_DOUBLE_EQ(vouchers.voucherTotal(), 1500);
    EXPECT_DOUBLE_EQ(vouchers.averageVoucherAmount(), 300);
    EXPECT_EQ(vouchers.types().size(), 1);
    EXPECT_EQ(Figures::shareOf(3000, 4000), "75.0%");
    EXPECT_EQ(Figures::shareOf(1000, 4000), "25.0%");
    // A share of a zero total is an empty text, not 0.0%.
    EXPECT_EQ(Figures::shareOf(0, 0), "");
    EXPECT_DOUBLE_EQ(Figures({}, {}).averageVoucherAmount(), 0);
}

TEST(AccountAnalysisFigures, ChipsCompareTheLatestMonthWithTheOneBefore)
{
    struct Case
    {
        const char *what;
        RowList ledger;
        std::optional<double> debits;
        std::optional<double> credits;
    };
    // Debits rise from 1000 to 1250, which is +25%, and credits fall from 400 to 300, which is
    // -25%. Unlike growthRate, which reports 100 for a rise from nothing, a chip has no value when
    // the earlier month's figure is 0 or there is no earlier month.
    const Case cases[] = {
        {"two months", {analysisRow("2024-04-05", 1000, 400), analysisRow("2024-05-05", 1250, 300)},
            25, -25},
        {"no credits before",
            {analysisRow("2024-04-05", 1000, 0), analysisRow("2024-05-05", 500, 300)}, -50,
            std::nullopt},
        {"one month", {analysisRow("2024-05-05", 1000, 400)}, std::nullopt, std::nullopt},
        {"nothing", {}, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const Figures figures(c.ledger, {});
        // The flag picks the side: true compares debits and false compares credits.
        EXPECT_EQ(figures.latestMonthChange(true), c.debits) << c.what;
        EXPECT_EQ(figures.latestMonthChange(false), c.credits) << c.what;
    }
    EXPECT_EQ(Figures::percent(25, true), "+25.0%");
    EXPECT_EQ(Figures::percent(-8.34, true), "-8.3%");
}

TEST(AccountAnalysisFigures, ChartsAndRecentActivityTakeTheNewest)
{
    QList<double> nets;
    // Fourteen months from January 2024 to February 2025, with debits of 1000 up to 14000, so
    // there are more months than the chart takes.
    for (int i = 0; i < 14; ++i)
        nets.append(1000 * (i + 1));
    const Figures figures(monthsNetting(nets), {});
    // The chart keeps the newest twelve months but lists them oldest first, and asking for more
    // months than exist returns those there are.
    const auto latest = figures.latestMonths(12);
    ASSERT_EQ(latest.size(), 12);
    EXPECT_EQ(latest.first().key, "Mar 2024");
    EXPECT_EQ(latest.last().key, "Feb 2025");
    EXPECT_EQ(figures.latestMonths(20).size(), 14);
    // Recent rows run the other way from the chart, newest first: February 2025 back to October
    // 2024.
    const RowList recent = figures.recentRows(5);
    ASSERT_EQ(recent.size(), 5);
    EXPECT_EQ(recent.first().value("date").toString(), "2025-02-01");
    EXPECT_EQ(recent.last().value("date").toString(), "2024-10-01");
    // The average spans all fourteen months, 105000 / 14 = 7500; over the twelve charted ones it
    // would be 8500.
    EXPECT_DOUBLE_EQ(figures.averageMonthlyDebits(), 7500);
    EXPECT_DOUBLE_EQ(Figures({}, {}).averageMonthlyTransactions(), 0);
}

// LedgerBooks supplies the account helpers, the user id and the sign-out used below. The subclass
// adds nothing and only gives these tests a suite name of their own.
class AccountAnalysisLoad : public test::LedgerBooks
{
};

TEST_F(AccountAnalysisLoad, ReadsTheLedgerAndTheSummaryOfTheAccount)
{
    account("Cash");
    account("Sales");
    // Each journal debits Cash and credits Sales by the same amount, so the voucher balances and
    // the Cash balance grows by that amount.
    const auto journal = [](const QDate &day, double amount) {
        TransactionService::createJournal(
            {{{"account", "Cash"}, {"debitAmount", amount}, {"creditAmount", 0.0}},
                {{"account", "Sales"}, {"debitAmount", 0.0}, {"creditAmount", amount}}},
            "test", QDateTime(day, QTime(10, 0)), "J", amount, amount);
    };
    journal(QDate(2024, 4, 5), 1000);
    journal(QDate(2024, 5, 6), 1500);
    const Figures cash = Figures::load("Cash");
    EXPECT_EQ(cash.recentRows(5).size(), 2);
    EXPECT_EQ(cash.entries(), 2);
    EXPECT_DOUBLE_EQ(cash.balance(), 2500);
    EXPECT_DOUBLE_EQ(cash.totalDebits(), 2500);
    ASSERT_EQ(cash.months().size(), 2);
    EXPECT_EQ(cash.months().last().key, "May 2024");
    // April nets 1000 and May 1500, so growth is 500 / 1000 = 50%.
    EXPECT_DOUBLE_EQ(cash.growthRate(), 50);
    EXPECT_EQ(cash.types().size(), 1);

    signOut();
    // Loading without a session yields an empty analysis rather than an error, and zero entries
    // then read as No Data.
    const Figures nobody = Figures::load("Cash");
    EXPECT_TRUE(nobody.recentRows(5).isEmpty());
    EXPECT_EQ(nobody.health().label, "No Data");
}

// What a user reads of an analysis: every month and voucher type with its sums, the growth, the
// recent activity and the summary's figures.
QString analysisText(const Figures &figures)
{
    // Lists are written in the order the analysis gives them, so two analyses with equal sums but
    // a different order of months, types or rows do not compare equal.
    QStringList lines;
    for (const auto &month : figures.months())
        lines.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(month.key, month.debit.toString(), month.credit.toString())
                         .arg(month.transactions));
    // The brackets keep a voucher type with an empty name visible in the text.
    for (const auto &type : figures.types())
        lines.append(QStringLiteral("[%1] %2 %3 %4")
                         .arg(type.type, type.debit.toString(), type.credit.toString())
                         .arg(type.count));
    for (const Row &row : figures.recentRows(Figures::kRecentRows))
        lines.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(row.value("date").toString(), row.value("voucherType").toString(),
                             row.value("debit").toString(), row.value("credit").toString()));
    lines.append(QStringLiteral("growth %1 balance %2 entries %3 debits %4 credits %5")
                     .arg(figures.growthRate())
                     .arg(figures.balance())
                     .arg(figures.entries())
                     .arg(figures.totalDebits())
                     .arg(figures.totalCredits()));
    return lines.join(u'\n');
}

TEST_F(AccountAnalysisLoad, TheStoresSumsReadAsTheWholeLedgerWould)
{
    const qint64 cash = account("Cash");
    const qint64 sales = account("Sales");
    struct Line
    {
        const char *date;
        QVariant type;
        double debit;
        double credit;
    };
    // Two types of one rank on one day, a type written two ways, one of an empty type, and a
    // month with nothing but a zero line.
    const Line lines[] = {
        {"2024-04-05T10:00:00.000", "SALE", 1000, 0},
        {"2024-04-05T10:00:00.000", "Sales", 250, 0},
        {"2024-04-05T09:00:00.000", "PAYMENT", 0, 300},
        {"2024-05-06T10:00:00.000", "", 1500, 0},
        {"2024-05-07T10:00:00.000", "JOURNAL", 0.01, 0},
        {"2024-06-01T00:00:00.000", "RECEIPT", 0, 0},
        {"2024-07-31T23:59:59.999", "PAYMENT", 0, 2000.5},
    };
    int posted = 0;
    // Writes the tables directly, because the test needs free voucher types, exact times and a
    // line without an account id. The voucher goes in first since both entries need its id. The
    // Sales entry mirrors the Cash one, debit for credit, which keeps the voucher balanced.
    const auto post = [&](const QString &date, const QVariant &type, double debit, double credit,
                          const QVariant &accountId) {
        const QString number = QStringLiteral("V-%1").arg(++posted);
        const QVariant voucher = db().from("transactions")
                                     .insert(Row {{"user_id", userId}, {"voucher_no", number},
                                         {"voucher_type", type}, {"transaction_date", date}})
                                     .select("id")
                                     .single()
                                     .value("id");
        db().from("transaction_entries")
            .insert(RowList {{{"user_id", userId}, {"transaction_id", voucher}, {"account", "Cash"},
                                 {"account_id", accountId}, {"entry_order", 0},
                                 {"debit_amount", debit}, {"credit_amount", credit}},
                {{"user_id", userId}, {"transaction_id", voucher}, {"account", "Sales"},
                    {"account_id", sales}, {"entry_order", 1}, {"debit_amount", credit},
                    {"credit_amount", debit}}})
            .execute();
    };
    for (const Line &line : lines)
        post(line.date, line.type, line.debit, line.credit, cash);
    // The reference analysis, built from the full ledger through the constructor. It is a function
    // so that each call reads the books again after they have changed.
    const auto whole = [] {
        return Figures(AccountLedgerService::getAccountLedger("Cash").toRows(),
            AccountLedgerService::getAccountSummary("Cash"));
    };
    // Without this check the test could pass for the wrong reason: if the store gave no sums, load
    // would read the ledger and the comparison would set the ledger against itself.
    ASSERT_TRUE(AccountLedgerService::getStatementBreakdown("Cash", 5)) << "the store sums it";
    const Figures summed = Figures::load("Cash");
    EXPECT_EQ(analysisText(summed), analysisText(whole()));
    // April, May, June and July: the zero line alone is enough to make June a month.
    EXPECT_EQ(summed.months().size(), 4);
    ASSERT_EQ(summed.types().size(), 6);
    // PAYMENT was posted third yet heads the list, so types follow the order of the statement and
    // not of posting. Its count of 2 joins the April and July lines.
    EXPECT_EQ(summed.types().at(0).type, "PAYMENT");
    EXPECT_EQ(summed.types().at(0).count, 2);
    EXPECT_EQ(summed.types().at(1).type, "SALE");
    EXPECT_EQ(summed.types().at(3).type, "");
    EXPECT_EQ(summed.recentRows(5).first().value("voucherType").toString(), "PAYMENT");

    // A line named without the account's id: the store cannot order the statement, so the
    // analysis reads the ledger and counts the line in.
    post("2024-07-01T10:00:00.000", "JOURNAL", 40, 0, QVariant());
    EXPECT_FALSE(AccountLedgerService::getStatementBreakdown("Cash", 5));
    const Figures named = Figures::load("Cash");
    EXPECT_EQ(analysisText(named), analysisText(whole()));
    // July now holds the payment of the 31st and the line without an id, which the ledger finds by
    // the account name.
    EXPECT_EQ(named.months().last().transactions, 2);
}

// Every post, edit and delete of a voucher reaches the sums the store keeps for the analysis:
// after each, the analysis the store sums reads as the whole ledger does.
TEST_F(AccountAnalysisLoad, KeptSumsFollowEveryPostEditAndDeleteOfAVoucher)
{
    account("Cash");
    account("Sales");
    account("Bank");
    // The debit side can be switched to another account, which lets a later step take a voucher
    // out of Cash while Sales stays as it was.
    const auto cashIn = [](double amount, const char *cashSide = "Cash") {
        return RowList {{{"account", cashSide}, {"debitAmount", amount}, {"creditAmount", 0.0}},
            {{"account", "Sales"}, {"debitAmount", 0.0}, {"creditAmount", amount}}};
    };
    const auto at = [](int month, int day, int hour) {
        return QDateTime(QDate(2024, month, day), QTime(hour, 0));
    };
    const QString receipt
        = TransactionService::createReceipt(cashIn(500), "", at(4, 5, 10), "R", 500, 500)
              .value("transaction_id")
              .toString();
    const QString journal
        = TransactionService::createJournal(cashIn(120), "", at(4, 5, 12), "J", 120, 120)
              .value("transaction_id")
              .toString();
    const QString payment
        = TransactionService::createPayment(cashIn(80), "", at(5, 2, 9), "P", 80, 80)
              .value("transaction_id")
              .toString();
    // The update calls want the voucher number as well as the id, so it is looked up from the
    // stored voucher.
    const auto numberOf = [](const QString &id) {
        return db()
            .from("transactions")
            .select("voucher_no")
            .eq("id", id)
            .single()
            .value("voucher_no")
            .toString();
    };
    struct Step
    {
        const char *change;
        std::function<void()> apply;
    };
    // The steps build on each other and must keep their order: the journal moves to June before
    // its line moves to Bank, and the payment is edited before it is deleted. The first step
    // changes nothing, so the loop also checks the books as first posted.
    const Step steps[] = {
        {"posted", [] {}},
        {"a voucher moves to another month",
            [&] {
                TransactionService::updateJournal(
                    cashIn(120), "", at(6, 1, 9), journal, numberOf(journal), 120, 120);
            }},
        {"an amount changes",
            [&] {
                TransactionService::updatePayment(
                    cashIn(95.5), "", at(5, 2, 9), payment, numberOf(payment), 95.5, 95.5);
            }},
        {"a voucher's type changes",
            [&] {
                // This edit goes straight to the table and changes only the voucher, not its
                // entries, so the kept sums have to follow a write that bypasses
                // TransactionService.
                db().from("transactions")
                    .update({{"voucher_type", "JOURNAL"}})
                    .eq("id", receipt)
                    .execute();
            }},
        {"another type comes first on the same day",
            [&] { TransactionService::createPayment(cashIn(5), "", at(4, 5, 8), "P2", 5, 5); }},
        {"a voucher's cash line moves to another account",
            [&] {
                TransactionService::updateJournal(
                    cashIn(120, "Bank"), "", at(6, 1, 9), journal, numberOf(journal), 120, 120);
            }},
        {"a voucher is deleted", [&] { TransactionService::deleteVoucherById(payment); }},
    };
    const auto whole = [] {
        return Figures(AccountLedgerService::getAccountLedger("Cash").toRows(),
            AccountLedgerService::getAccountSummary("Cash"));
    };
    for (const Step &step : steps) {
        // Names the step in any failure below, since all steps share the same two checks.
        SCOPED_TRACE(step.change);
        step.apply();
        ASSERT_TRUE(AccountLedgerService::getStatementBreakdown("Cash", 5)) << "the store sums it";
        EXPECT_EQ(analysisText(Figures::load("Cash")), analysisText(whole()));
    }
    // Only April is left for Cash: the June journal now debits Bank and the May payment is gone.
    // The receipt, now of type JOURNAL, brings 500 and the added payment 5, which makes 505.00.
    // The months they left must disappear rather than stay behind as zeros.
    const Figures last = Figures::load("Cash");
    ASSERT_EQ(last.types().size(), 2);
    EXPECT_EQ(last.types().at(0).type, "PAYMENT");
    EXPECT_EQ(last.types().at(1).type, "JOURNAL");
    ASSERT_EQ(last.months().size(), 1);
    EXPECT_EQ(last.months().first().debit.toString(), "505.00");
}

} // namespace
} // namespace torvane
