#pragma once

#include "row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// One cheque book: a numbered range of cheques of one bank account, built from a
// `cheque_books` row. The cheque service replaces the stored used and remaining counts and
// the status by the ones its cheques give.
struct ChequeBookModel
{
    std::optional<qint64> id;
    QString bookNumber;
    qint64 bankAccountId = 0; // the `id` of the bank's `accounts` row
    QString startChequeNumber; // digits as typed, leading zeros kept
    QString endChequeNumber;
    int totalCheques = 0;
    int usedCheques = 0;
    int remainingCheques = 0;
    QString status = QStringLiteral("ACTIVE"); // or "EXHAUSTED"
    QDateTime issuedDate;
    std::optional<QDateTime> exhaustedDate;
    std::optional<QString> remarks;
    QDateTime createdAt;

    // Reads the snake_case columns; dates are ISO-8601 text.
    static ChequeBookModel fromMap(const Row &row);
};

} // namespace torvane
