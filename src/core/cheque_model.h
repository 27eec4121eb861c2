#pragma once

#include "row.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace torvane {

// One cheque as the cheque screen holds it; built from a `cheques` row or from the form.
struct ChequeModel
{
    std::optional<qint64> id;
    QString chequeNumber;
    qint64 bankAccountId = 0; // the `id` of the bank's `accounts` row
    std::optional<qint64> chequeBookId;
    QString payeeName;
    double amount = 0.0;
    QString currency = QStringLiteral("INR");
    QDateTime chequeDate;
    std::optional<QDateTime> clearanceDate;
    QString status = QStringLiteral("ISSUED");
    QString type = QStringLiteral("OUTGOING"); // or "INCOMING" for a cheque received
    std::optional<QString> remarks;
    QDateTime createdAt;

    // Reads the snake_case columns; dates are ISO-8601 text.
    static ChequeModel fromMap(const Row &row);
};

} // namespace torvane
