/*
 * Builds a cheque from one database row, column by column. Optional fields stay empty when their
 * column holds nothing usable and the others fall back to a default, so an incomplete row still
 * gives a cheque.
 */
#include "cheque_model.h"

#include "row_values.h"

namespace torvane {

namespace {

std::optional<qint64> optionalKey(const QVariant &value)
{
    bool ok = false;
    const qint64 key = value.toLongLong(&ok);
    // A null of a numeric type can convert to 0 with ok set, so isNull() is tested too; otherwise
    // a missing key would read as key 0.
    if (value.isNull() || !ok)
        return std::nullopt;
    return key;
}

QDateTime isoDate(const QVariant &value)
{
    // A value already typed as date and time passes unchanged; others are parsed as ISO text, and
    // unreadable text gives an invalid QDateTime.
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

} // namespace

ChequeModel ChequeModel::fromMap(const Row &row)
{
    ChequeModel cheque;
    cheque.id = optionalKey(row.value(QStringLiteral("id")));
    cheque.chequeNumber = RowValues::text(row.value(QStringLiteral("cheque_number")), QString());
    cheque.bankAccountId = row.value(QStringLiteral("bank_account_id")).toLongLong();
    cheque.chequeBookId = optionalKey(row.value(QStringLiteral("cheque_book_id")));
    cheque.payeeName = RowValues::text(row.value(QStringLiteral("payee_name")), QString());
    const QVariant amount = row.value(QStringLiteral("amount"));
    cheque.amount = amount.isNull() ? 0.0 : amount.toDouble();
    cheque.currency = RowValues::text(row.value(QStringLiteral("currency")), QStringLiteral("INR"));
    cheque.chequeDate = isoDate(row.value(QStringLiteral("cheque_date")));
    const QVariant clearance = row.value(QStringLiteral("clearance_date"));
    // Without the isValid() test, unreadable text would fill the optional with an invalid date and
    // the cheque would seem to have a clearance date.
    if (!clearance.isNull() && isoDate(clearance).isValid())
        cheque.clearanceDate = isoDate(clearance);
    cheque.status = RowValues::text(row.value(QStringLiteral("status")), QStringLiteral("ISSUED"));
    cheque.type = RowValues::text(row.value(QStringLiteral("type")), QStringLiteral("OUTGOING"));
    const QVariant remarks = row.value(QStringLiteral("remarks"));
    // A null column leaves remarks unset, while an empty text is kept as an empty remark.
    if (!remarks.isNull())
        cheque.remarks = remarks.toString();
    cheque.createdAt = isoDate(row.value(QStringLiteral("created_at")));
    return cheque;
}

} // namespace torvane
