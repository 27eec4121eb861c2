/*
 * Checks how bank statement lines are paired with ledger rows. The bank sees the account from the
 * other side, so a withdrawal fits a ledger credit and a deposit a ledger debit, with equal
 * amounts and dates at most three days apart. The result holds a ledger index or nothing for each
 * line, a flag for each ledger row and a count, from which the summary is written.
 */
#include "services/banking/bank_reconciliation.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

BankStatementModel statementLine(const QDate &day, double withdrawal, double deposit)
{
    BankStatementModel line;
    line.transactionDate = QDateTime(day, QTime(0, 0));
    // From the bank's side money going out is the debit, the reverse of the ledger, where it is a
    // credit.
    line.debit = withdrawal;
    line.credit = deposit;
    return line;
}

Row ledgerRow(const QDate &day, double debit, double credit)
{
    // The time of 10:00 differs from the midnight of the statement lines, so equal days must match
    // despite unequal times.
    return {
        {"date", day.toString(Qt::ISODate) + "T10:00:00"}, {"debit", debit}, {"credit", credit}};
}

TEST(BankReconciliation, MatchesMirroredAmountsWithinThreeDaysEachRowOnce)
{
    const QDate may10(2024, 5, 10);
    struct Case
    {
        const char *what;
        QList<BankStatementModel> lines;
        RowList ledger;
        QList<std::optional<qsizetype>> expected;
    } cases[] = {
        {"a withdrawal against a credit the same day", {statementLine(may10, 500, 0)},
            {ledgerRow(may10, 0, 500)}, {0}},
        {"a deposit against a debit three days on", {statementLine(may10.addDays(3), 0, 250.75)},
            {ledgerRow(may10, 250.75, 0)}, {0}},
        {"four days apart", {statementLine(may10.addDays(-4), 500, 0)}, {ledgerRow(may10, 0, 500)},
            {std::nullopt}},
        {"the same side", {statementLine(may10, 0, 500)}, {ledgerRow(may10, 0, 500)},
            {std::nullopt}},
        {"another amount", {statementLine(may10, 500.01, 0)}, {ledgerRow(may10, 0, 500)},
            {std::nullopt}},
        {"two equal amounts take a row each, the nearer first",
            {statementLine(may10.addDays(2), 500, 0), statementLine(may10, 500, 0)},
            {ledgerRow(may10, 0, 500), ledgerRow(may10.addDays(2), 0, 500)}, {1, 0}},
        {"a second line finds its row taken",
            {statementLine(may10, 500, 0), statementLine(may10, 500, 0)},
            {ledgerRow(may10, 0, 500)}, {0, std::nullopt}},
    };
    for (const Case &c : cases) {
        const BankReconciliation::Result result = BankReconciliation::match(c.lines, c.ledger);
        EXPECT_EQ(result.ledgerOfLine, c.expected) << c.what;
        // Counted from the expected list, so the total cannot drift from the pairs given in the
        // table.
        int matched = 0;
        for (const auto &row : c.expected)
            matched += row ? 1 : 0;
        EXPECT_EQ(result.matched, matched) << c.what;
        for (const auto &row : c.expected)
            if (row) {
                // A matched row must be flagged on the ledger side as well, which is what keeps a
                // second line from taking it.
                EXPECT_TRUE(result.ledgerMatched[*row]) << c.what;
            }
    }
}

TEST(BankReconciliation, SaysHowManyLinesMatched)
{
    const QDate day(2024, 5, 10);
    const auto result = BankReconciliation::match(
        {statementLine(day, 500, 0), statementLine(day, 70, 0)}, {ledgerRow(day, 0, 500)});
    // The total counts statement lines; the withdrawal of 70 has no ledger row and stays open.
    EXPECT_EQ(BankReconciliation::summary(result), "1 of 2 statement lines matched");
}

} // namespace
} // namespace torvane
