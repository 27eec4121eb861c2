#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// One line of a bank account's statement: an entry posted on an account of "Bank Accounts", or a
// line of the bank's own statement read from a file (debit a withdrawal, credit a deposit).
struct BankStatementModel
{
    std::optional<qint64> id;
    qint64 accountId = 0;
    QDateTime transactionDate;
    QString description;
    QString reference;
    double debit = 0.0;
    double credit = 0.0;
    QDateTime createdAt;
    // The running balance a bank's statement prints, when it has one.
    std::optional<double> balance;
};

} // namespace torvane
