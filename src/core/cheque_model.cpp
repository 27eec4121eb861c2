#include "cheque_model.h"

#include "cheque_book_model.h"

namespace torvane {

namespace {

std::optional<qint64> optionalKey(const QVariant &value)
{
    bool ok = false;
    const qint64 key = value.toLongLong(&ok);
    if (value.isNull() || !ok)
        return std::nullopt;
    return key;
}

QString textOr(const QVariant &value, const QString &fallback)
{
    return value.isNull() ? fallback : value.toString();
}

QDateTime isoDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

std::optional<QDateTime> optionalDate(const QVariant &value)
{
    if (value.isNull() || !isoDate(value).isValid())
        return std::nullopt;
    return isoDate(value);
}

std::optional<QString> optionalText(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

ChequeBookModel ChequeBookModel::fromMap(const Row &row)
{
    ChequeBookModel book;
    book.id = optionalKey(row.value(QStringLiteral("id")));
    book.bookNumber = textOr(row.value(QStringLiteral("book_number")), QString());
    book.bankAccountId = row.value(QStringLiteral("bank_account_id")).toLongLong();
    book.startChequeNumber = textOr(row.value(QStringLiteral("start_cheque_number")), QString());
    book.endChequeNumber = textOr(row.value(QStringLiteral("end_cheque_number")), QString());
    book.totalCheques = row.value(QStringLiteral("total_cheques")).toInt();
    book.usedCheques = row.value(QStringLiteral("used_cheques")).toInt();
    book.remainingCheques = row.value(QStringLiteral("remaining_cheques")).toInt();
    book.status = textOr(row.value(QStringLiteral("status")), QStringLiteral("ACTIVE"));
    book.issuedDate = isoDate(row.value(QStringLiteral("issued_date")));
    book.exhaustedDate = optionalDate(row.value(QStringLiteral("exhausted_date")));
    book.remarks = optionalText(row.value(QStringLiteral("remarks")));
    book.createdAt = isoDate(row.value(QStringLiteral("created_at")));
    return book;
}

ChequeModel ChequeModel::fromMap(const Row &row)
{
    ChequeModel cheque;
    cheque.id = optionalKey(row.value(QStringLiteral("id")));
    cheque.chequeNumber = textOr(row.value(QStringLiteral("cheque_number")), QString());
    cheque.bankAccountId = row.value(QStringLiteral("bank_account_id")).toLongLong();
    cheque.chequeBookId = optionalKey(row.value(QStringLiteral("cheque_book_id")));
    cheque.payeeName = textOr(row.value(QStringLiteral("payee_name")), QString());
    const QVariant amount = row.value(QStringLiteral("amount"));
    cheque.amount = amount.isNull() ? 0.0 : amount.toDouble();
    cheque.currency = textOr(row.value(QStringLiteral("currency")), QStringLiteral("INR"));
    cheque.chequeDate = isoDate(row.value(QStringLiteral("cheque_date")));
    cheque.clearanceDate = optionalDate(row.value(QStringLiteral("clearance_date")));
    cheque.status = textOr(row.value(QStringLiteral("status")), QStringLiteral("ISSUED"));
    cheque.type = textOr(row.value(QStringLiteral("type")), QStringLiteral("OUTGOING"));
    cheque.remarks = optionalText(row.value(QStringLiteral("remarks")));
    cheque.createdAt = isoDate(row.value(QStringLiteral("created_at")));
    return cheque;
}

} // namespace torvane
