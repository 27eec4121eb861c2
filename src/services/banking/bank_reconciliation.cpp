/*
 * Pairs statement lines with ledger rows by a signed paise amount and then by nearness in date.
 * Ledger rows are first bucketed by that key, so each statement line looks only at rows of its own
 * amount and direction. Lines then choose greedily in their given order, and a chosen row is
 * flagged so that no later line can take it. The result refers to both inputs by index, so it
 * holds only while the two lists keep their order.
 */
#include "services/banking/bank_reconciliation.h"

#include "core/money.h"
#include "services/ledger/ledger_statement.h"

#include <QDate>
#include <QHash>

#include <cstdlib>
#include <vector>

namespace torvane {

namespace {

// A side and an amount in paise: positive for money in (a ledger debit, a deposit), negative for
// money out.
using Key = std::int64_t;

struct Candidate
{
    qsizetype row;
    qint64 day;
};

// A withdrawal of 500.00 gives -50000, the same key as a ledger credit of 500.00. If both columns
// are filled, the deposit decides.
Key lineKey(const BankStatementModel &line)
{
    const Money deposit = Money::fromDouble(line.credit);
    return deposit.isZero() ? -Money::fromDouble(line.debit).paise() : deposit.paise();
}

Key ledgerKey(const Row &row)
{
    const Money debit = Money::fromDouble(row.value(QStringLiteral("debit")).toDouble());
    return debit.isZero()
        ? -Money::fromDouble(row.value(QStringLiteral("credit")).toDouble()).paise()
        : debit.paise();
}

} // namespace

BankReconciliation::Result BankReconciliation::match(
    const QList<BankStatementModel> &lines, const RowList &ledger)
{
    Result result;
    result.ledgerOfLine.resize(lines.size());
    result.ledgerMatched.resize(ledger.size(), false);
    QHash<Key, std::vector<Candidate>> byAmount;
    for (qsizetype i = 0; i < ledger.size(); ++i) {
        const auto date = LedgerStatement::parseDate(ledger[i].value(QStringLiteral("date")));
        const Key key = ledgerKey(ledger[i]);
        // Rows without a readable date or an amount never become candidates, so their
        // ledgerMatched flag stays false.
        if (date && key != 0)
            byAmount[key].push_back({i, date->date().toJulianDay()});
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Key key = lineKey(lines[i]);
        const auto bucket = byAmount.find(key);
        if (key == 0 || bucket == byAmount.end())
            continue;
        const qint64 day = lines[i].transactionDate.date().toJulianDay();
        std::optional<Candidate> best;
        for (const Candidate &candidate : *bucket) {
            const qint64 apart = std::llabs(candidate.day - day);
            if (result.ledgerMatched[candidate.row] || apart > kDays)
                continue;
            // The strict comparison keeps the earlier ledger row on a tie: for a line of the 10th,
            // rows of the 8th and 12th are both two days apart, and the one listed first stays.
            if (!best || apart < std::llabs(best->day - day))
                best = candidate;
        }
        if (!best)
            continue;
        result.ledgerOfLine[i] = best->row;
        result.ledgerMatched[best->row] = true;
        ++result.matched;
    }
    return result;
}

QString BankReconciliation::summary(const Result &result)
{
    return QStringLiteral("%1 of %2 statement lines matched")
        .arg(result.matched)
        .arg(result.ledgerOfLine.size());
}

} // namespace torvane
