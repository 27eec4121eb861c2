/*
 * Reads stock movements in two steps and turns their types into text and back. mapOfStoredRow
 * takes a database row, whose values may stand under several column names, and gives a map with
 * fixed keys; fromMap makes a movement of such a map. Both catch the exceptions the number and
 * date checks throw and return a placeholder that says the data could not be read, so one bad row
 * does not stop a list from loading.
 */
#include "stock_transaction_model.h"

#include "core/date_format.h"
#include "core/row_values.h"
#include "core/zamko_logger.h"

#include <QUuid>

#include <cmath>
#include <stdexcept>

namespace torvane {

namespace {

QString freshId()
{
    // Without this flag the text would come in braces; this way it is the plain 36 characters.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A missing or null figure counts as 0, but text throws, even "12", and sends fromMap to its error
// movement.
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

// The tag the stock service logs under, where a stored row was read before.
const QString kStoredRowTag = QStringLiteral("StockService");

// Reals as the cloud gives them; anything else is a fault of the row.
double storedReal(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0.0;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || value.typeId() == QMetaType::QString)
        throw std::runtime_error(
            QStringLiteral("not a number: %1").arg(value.toString()).toStdString());
    return d;
}

} // namespace

Row StockTransactionModel::mapOfStoredRow(const Row &row)
{
    try {
        // The keys made once: a list of thousands of movements reads each row's.
        static const QStringList names {QStringLiteral("product_name"), QStringLiteral("account")};
        static const QStringList quantities {QStringLiteral("total_units_quantity"),
            QStringLiteral("units_quantity"), QStringLiteral("quantity")};
        static const QStringList rates {QStringLiteral("rate"), QStringLiteral("unit_rate")};
        static const QStringList values {
            QStringLiteral("total_units_value"), QStringLiteral("amount")};
        static const QStringList dates {
            QStringLiteral("transaction_date"), QStringLiteral("created_at")};
        static const QStringList references {
            QStringLiteral("sale_id"), QStringLiteral("voucher_id")};
        static const QStringList numbers {
            QStringLiteral("transaction_id"), QStringLiteral("voucher_no")};
        const QString name = RowValues::first(row, names).toString();
        const double quantity = storedReal(RowValues::first(row, quantities));
        const double rate = storedReal(RowValues::first(row, rates));
        const QVariant amountValue = RowValues::first(row, values);
        // With no amount in the row it is worked out from the size of the quantity, whose sign
        // only gives the direction: -3 units at a rate of 20 give 60, not -60.
        const double amount
            = amountValue.isValid() ? storedReal(amountValue) : std::abs(quantity) * rate;
        // The type is handed on in lower case but unchecked; what an unknown word means is left to
        // parseType, when fromMap reads the map.
        const QVariant type = row.value(QStringLiteral("transaction_type"));
        const QVariant date = RowValues::first(row, dates);
        const QVariant reference = RowValues::first(row, references);
        const QVariant number = RowValues::first(row, numbers);
        const QVariant notes = row.value(QStringLiteral("narration"));
        const QVariant id = row.value(QStringLiteral("id"));
        // productId and productName both carry the name read above, so the id in this map is the
        // product's name and not a separate key.
        return {
            {QStringLiteral("id"), id.isNull() ? QString() : id.toString()},
            {QStringLiteral("productId"), name},
            {QStringLiteral("productName"), name},
            {QStringLiteral("transactionType"),
                type.isNull() ? QStringLiteral("adjustment") : type.toString().toLower()},
            {QStringLiteral("quantity"), quantity},
            {QStringLiteral("rate"), rate},
            {QStringLiteral("amount"), amount},
            // A moment already read is handed on as it is.
            {QStringLiteral("transactionDate"),
                date.typeId() == QMetaType::QDateTime ? date
                    : date.isValid()                  ? QVariant(date.toString())
                                                      : QVariant(DateFormat::isoLocalNow())},
            {QStringLiteral("referenceId"),
                reference.isValid() ? reference.toString() : QVariant()},
            {QStringLiteral("referenceNumber"), number.isValid() ? number.toString() : QVariant()},
            {QStringLiteral("journalId"), QVariant()},
            {QStringLiteral("notes"), notes.isNull() ? QVariant() : notes.toString()},
        };
    } catch (const std::exception &error) {
        // The caller gets an ordinary map back, so the cause is logged here; the map itself only
        // says that loading failed.
        ZamkoLogger::error(
            QStringLiteral("Error converting DB map: %1").arg(error.what()), kStoredRowTag);
        // The same keys as above, so fromMap can read this map like any other. Zero figures add
        // nothing to a sum that takes the row in.
        return {
            {QStringLiteral("id"), QString()},
            {QStringLiteral("productId"), QString()},
            {QStringLiteral("productName"), QStringLiteral("Error Loading Data")},
            {QStringLiteral("transactionType"), QStringLiteral("adjustment")},
            {QStringLiteral("quantity"), 0.0},
            {QStringLiteral("rate"), 0.0},
            {QStringLiteral("amount"), 0.0},
            {QStringLiteral("transactionDate"), DateFormat::isoLocalNow()},
            {QStringLiteral("notes"), QStringLiteral("Error loading transaction data")},
        };
    }
}

// Case and outer spaces are ignored, so what valueName and storedText write reads back as the same
// type. The prefixed text of textForm matches none of the words and gives an adjustment.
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
    // There is no default case, so a compiler can warn when a new type has no name here. A new
    // type needs a word in parseType too, or its stored text reads back as an adjustment.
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
    // Reached only by a value outside the enum, such as one cast from a number.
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

// False does not mean that stock goes out: adjustment and rental_return give false as well.
bool StockTransactionModel::isStockIn(StockTransactionType type)
{
    return type == StockTransactionType::purchase || type == StockTransactionType::opening
        || type == StockTransactionType::return_in;
}

StockTransactionModel StockTransactionModel::fromMap(const Row &map)
{
    try {
        StockTransactionModel m;
        // An id made here is new at each reading, so it cannot be used to find the same movement
        // again later.
        m.id = RowValues::optionalText(map.value(QStringLiteral("id"))).value_or(freshId());
        m.productId
            = RowValues::optionalText(map.value(QStringLiteral("productId"))).value_or(QString());
        m.productName = RowValues::optionalText(map.value(QStringLiteral("productName")))
                            .value_or(QStringLiteral("Unknown Product"));
        // A missing type gives empty text, which parseType makes an adjustment.
        m.transactionType = parseType(map.value(QStringLiteral("transactionType")).toString());
        m.quantity = numberOf(map, QStringLiteral("quantity"));
        m.rate = numberOf(map, QStringLiteral("rate"));
        m.amount = numberOf(map, QStringLiteral("amount"));
        // No date means now, and a QDateTime is taken as it is. Text must be an ISO date, such as
        // 2024-03-05T10:30:00.250; any other text throws, and the whole map is then treated as
        // unreadable.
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
        // Starts from a new model, so nothing half read survives: if the rate fails after a
        // quantity of 5 was read, the quantity is 0 again and the type is back to adjustment.
        StockTransactionModel m;
        m.id = freshId();
        // The product's id and name are read again so that the failed movement can still be traced
        // to its product.
        m.productId = map.value(QStringLiteral("productId")).toString();
        m.productName = RowValues::optionalText(map.value(QStringLiteral("productName")))
                            .value_or(QStringLiteral("Error Loading Product"));
        m.transactionDate = QDateTime::currentDateTime();
        // The messages thrown above were made with toStdString, which gives UTF-8, so fromUtf8
        // brings back names and dates in any script.
        m.notes = QStringLiteral("Error parsing transaction data: %1")
                      .arg(QString::fromUtf8(error.what()));
        return m;
    }
}

} // namespace torvane
