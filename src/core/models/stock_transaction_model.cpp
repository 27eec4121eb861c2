#include "stock_transaction_model.h"

#include "core/row_values.h"

#include <QUuid>

#include <stdexcept>

namespace torvane {

namespace {

QString freshId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

double numberOf(const Row &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (!value.isValid() || value.isNull())
        return 0.0;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    default:
        throw std::runtime_error(QStringLiteral("%1 is not a number").arg(key).toStdString());
    }
}

} // namespace

StockTransactionType StockTransactionModel::parseType(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"purchase" || t == u"buy")
        return StockTransactionType::purchase;
    if (t == u"sale" || t == u"sell")
        return StockTransactionType::sale;
    if (t == u"rent" || t == u"rental")
        return StockTransactionType::rent;
    if (t == u"rental_return" || t == u"returnrental")
        return StockTransactionType::rental_return;
    if (t == u"opening" || t == u"opening_stock")
        return StockTransactionType::opening;
    if (t == u"return_in" || t == u"returnin")
        return StockTransactionType::return_in;
    if (t == u"return_out" || t == u"returnout")
        return StockTransactionType::return_out;
    return StockTransactionType::adjustment;
}

QString StockTransactionModel::valueName(StockTransactionType type)
{
    switch (type) {
    case StockTransactionType::purchase:
        return QStringLiteral("purchase");
    case StockTransactionType::sale:
        return QStringLiteral("sale");
    case StockTransactionType::rent:
        return QStringLiteral("rent");
    case StockTransactionType::rental_return:
        return QStringLiteral("rental_return");
    case StockTransactionType::opening:
        return QStringLiteral("opening");
    case StockTransactionType::adjustment:
        return QStringLiteral("adjustment");
    case StockTransactionType::return_in:
        return QStringLiteral("return_in");
    case StockTransactionType::return_out:
        return QStringLiteral("return_out");
    }
    return QStringLiteral("adjustment");
}

QString StockTransactionModel::storedText(StockTransactionType type)
{
    return valueName(type).toUpper();
}

QString StockTransactionModel::textForm(StockTransactionType type)
{
    return QStringLiteral("StockTransactionType.") + valueName(type);
}

bool StockTransactionModel::isStockIn(StockTransactionType type)
{
    return type == StockTransactionType::purchase || type == StockTransactionType::opening
        || type == StockTransactionType::return_in;
}

StockTransactionModel StockTransactionModel::fromMap(const Row &map)
{
    try {
        StockTransactionModel m;
        m.id = RowValues::optionalText(map.value(QStringLiteral("id"))).value_or(freshId());
        m.productId
            = RowValues::optionalText(map.value(QStringLiteral("productId"))).value_or(QString());
        m.productName = RowValues::optionalText(map.value(QStringLiteral("productName")))
                            .value_or(QStringLiteral("Unknown Product"));
        m.transactionType = parseType(map.value(QStringLiteral("transactionType")).toString());
        m.quantity = numberOf(map, QStringLiteral("quantity"));
        m.rate = numberOf(map, QStringLiteral("rate"));
        m.amount = numberOf(map, QStringLiteral("amount"));
        const QVariant date = map.value(QStringLiteral("transactionDate"));
        if (!date.isValid() || date.isNull()) {
            m.transactionDate = QDateTime::currentDateTime();
        } else if (date.typeId() == QMetaType::QDateTime) {
            m.transactionDate = date.toDateTime();
        } else {
            m.transactionDate = QDateTime::fromString(date.toString(), Qt::ISODateWithMs);
            if (!m.transactionDate.isValid())
                throw std::runtime_error(
                    QStringLiteral("Invalid date format: %1").arg(date.toString()).toStdString());
        }
        m.referenceId = RowValues::optionalText(map.value(QStringLiteral("referenceId")));
        m.referenceNumber = RowValues::optionalText(map.value(QStringLiteral("referenceNumber")));
        m.notes = RowValues::optionalText(map.value(QStringLiteral("notes")));
        return m;
    } catch (const std::exception &error) {
        StockTransactionModel m;
        m.id = freshId();
        m.productId = map.value(QStringLiteral("productId")).toString();
        m.productName = RowValues::optionalText(map.value(QStringLiteral("productName")))
                            .value_or(QStringLiteral("Error Loading Product"));
        m.transactionDate = QDateTime::currentDateTime();
        m.notes = QStringLiteral("Error parsing transaction data: %1")
                      .arg(QString::fromUtf8(error.what()));
        return m;
    }
}

} // namespace torvane
