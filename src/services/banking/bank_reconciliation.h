#pragma once

#include "core/models/bank_statement_model.h"
#include "core/row.h"

#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// Matches a bank's statement against the bank account's ledger: each statement line to at most
// one ledger row of the same amount on the mirrored side (a withdrawal against a credit of the
// bank account, a deposit against a debit) dated at most `kDays` days apart. Nothing is stored.
class BankReconciliation
{
public:
    static constexpr int kDays = 3;

    struct Result
    {
        // Per statement line, the index of its ledger row.
        QList<std::optional<qsizetype>> ledgerOfLine;
        // Per ledger row, whether a statement line took it.
        QList<bool> ledgerMatched;
        int matched = 0;
    };

    // Lines in their order each take the unmatched row nearest in date, the earlier row on a
    // tie. Ledger rows are getAccountLedger's ("date", "debit", "credit").
    static Result match(const QList<BankStatementModel> &lines, const RowList &ledger);
    // "<m> of <n> statement lines matched"
    static QString summary(const Result &result);
};

} // namespace torvane
