/*
 * Turns a saved voucher, a loosely shaped map, into the label pairs, line lists and sums the view
 * panel shows. Keys may come in snake or camel case, and some lists may arrive as JSON text, so
 * the readers try several forms before they give up. The methods keep no state between calls;
 * totalAmount builds on itemsOf, itemAmount, billSundryAmount and discountAmount. Missing lists
 * come back empty rather than as errors.
 */
#include "ui/trade/sales_purchase_invoice_data.h"

#include "core/console.h"
#include "core/json_text.h"
#include "core/models/model_fields.h"
#include "core/number_text.h"
#include "core/row_values.h"

#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>

#include <initializer_list>

namespace torvane {

namespace {

// A key that is present with a null value counts as absent, so an empty database column does not
// pass for data.
bool holds(const Row &data, const char *key)
{
    const QVariant value = data.value(QString::fromLatin1(key));
    return value.isValid() && !value.isNull();
}

Money stored(double amount)
{
    // An amount that Money refuses counts as zero, so one bad figure does not stop the other sums.
    try {
        return Money::fromDouble(amount);
    } catch (const std::exception &) {
        return Money();
    }
}

QVariantList listOrNothing(const QVariant &value)
{
    // Text under the key gives an empty list here, which lets itemsOf go on to its next source.
    return value.typeId() == QMetaType::QVariantList ? value.toList() : QVariantList();
}

} // namespace

bool SalesPurchaseInvoiceData::isPurchase(const Row &voucher)
{
    // The presence of a key decides, even when its value is null or an empty list.
    return voucher.contains(QStringLiteral("purchase_items"))
        || voucher.contains(QStringLiteral("items")) || voucher.contains(QStringLiteral("party"));
}

QList<std::pair<QString, QString>> SalesPurchaseInvoiceData::voucherFields(
    const Row &data, bool purchase)
{
    QList<std::pair<QString, QString>> fields {
        {QStringLiteral("Voucher No"),
            RowValues::firstText(data, {"voucherNumber", "voucher_number"}, QStringLiteral("N/A"))},
        {QStringLiteral("Date"),
            formatDate(RowValues::first(data, {"voucherDate", "voucher_date"}))},
        {purchase ? QStringLiteral("Supplier") : QStringLiteral("Customer"),
            RowValues::firstText(data, {"party", "account"}, QStringLiteral("N/A"))},
    };
    // GST Nature and Payment Status are listed once their key holds a value, even an empty text,
    // whereas Reference and Notes need a text that is not empty.
    if (holds(data, "gstNature") || holds(data, "gst_nature"))
        fields.append({QStringLiteral("GST Nature"),
            RowValues::firstText(data, {"gstNature", "gst_nature"})});
    if (!RowValues::firstText(data, {"reference"}).isEmpty())
        fields.append({QStringLiteral("Reference"), RowValues::firstText(data, {"reference"})});
    if (holds(data, "payment_status"))
        fields.append(
            {QStringLiteral("Payment Status"), RowValues::firstText(data, {"payment_status"})});
    if (!RowValues::firstText(data, {"notes"}).isEmpty())
        fields.append({QStringLiteral("Notes"), RowValues::firstText(data, {"notes"})});
    return fields;
}

QVariantList SalesPurchaseInvoiceData::itemsOf(const Row &data, bool purchase)
{
    const QString first = purchase ? QStringLiteral("purchase_items") : QStringLiteral("items");
    const QString second = purchase ? QStringLiteral("items") : QStringLiteral("sale_items");
    // The second key is read when the first is missing, is no list or is an empty list.
    QVariantList rows = listOrNothing(data.value(first));
    if (rows.isEmpty())
        rows = listOrNothing(data.value(second));
    const QVariant text = data.value(QStringLiteral("items"));
    // A purchase may hold its items as JSON text. An array gives its elements as rows, and a
    // single object becomes a list of one row so that callers need no special case.
    if (purchase && rows.isEmpty() && text.typeId() == QMetaType::QString) {
        const auto decoded = JsonText::decode(text.toString());
        if (!decoded)
            Console::print(QStringLiteral("Error parsing items JSON in _getItems: invalid JSON"));
        else
            rows = decoded->isArray() ? decoded->toArray().toVariantList()
                                      : QVariantList {decoded->toVariant()};
    }
    if (!purchase)
        Console::print(QStringLiteral("🔍 DEBUG _getItems: Found %1 sale items").arg(rows.size()));
    return rows;
}

QVariantList SalesPurchaseInvoiceData::billSundriesOf(const Row &data)
{
    // The first key that holds a list wins, even an empty one; the JSON text is tried only when
    // neither does.
    for (const char *key : {"bill_sundry_items", "billSundryItems"}) {
        const QVariant value = data.value(QString::fromLatin1(key));
        if (value.typeId() == QMetaType::QVariantList)
            return value.toList();
    }
    const QVariant text = data.value(QStringLiteral("billSundryItems"));
    if (text.typeId() == QMetaType::QString) {
        const auto decoded = JsonText::decode(text.toString());
        if (decoded && decoded->isArray())
            return decoded->toArray().toVariantList();
        // Valid JSON that is no array also ends in an empty list, but without a message.
        if (!decoded)
            Console::print(QStringLiteral("Error parsing billSundryItems: invalid JSON"));
    }
    return {};
}

Money SalesPurchaseInvoiceData::itemAmount(const QVariantList &items)
{
    Money total;
    // Each amount becomes Money before it is added, so the sum gathers no floating-point error. An
    // item that is no map, or has no amount, adds zero.
    for (const QVariant &item : items)
        total += stored(item.toMap().value(QStringLiteral("amount")).toDouble());
    return total;
}

Money SalesPurchaseInvoiceData::billSundryAmount(const Row &data)
{
    QVariantList rows;
    for (const char *key : {"bill_sundry_items", "billSundryItems"}) {
        const QVariant value = data.value(QString::fromLatin1(key));
        if (value.typeId() == QMetaType::QVariantList) {
            rows = value.toList();
            break;
        }
    }
    // Finds the amount in a row kept in the form BillSundryItem::toString prints: "percent: 5.0,
    // amount: 50.0, sn: 2" gives 50.0. Being static, the pattern is compiled once.
    static const QRegularExpression amountText(QStringLiteral(R"(amount: ([\d.]+))"));
    Money total;
    for (const QVariant &row : rows) {
        if (row.typeId() == QMetaType::QVariantMap) {
            const QVariant amount = row.toMap().value(QStringLiteral("amount"));
            if (amount.isValid() && !amount.isNull())
                total += stored(NumberText::read(amount.toString()));
        } else if (row.typeId() == QMetaType::QString) {
            const auto match = amountText.match(row.toString());
            if (match.hasMatch())
                total += stored(NumberText::read(match.captured(1)));
        }
    }
    return total;
}

Money SalesPurchaseInvoiceData::discountAmount(const Row &data)
{
    return stored(NumberText::read(data.value(QStringLiteral("discount")).toString()));
}

Money SalesPurchaseInvoiceData::totalAmount(const Row &data, bool purchase)
{
    // A stored total is taken as it is, without checking it against the lines. Otherwise items of
    // 1000, sundries of 50 and a discount of 20 make 1030.
    if (purchase && holds(data, "total_amount"))
        return stored(NumberText::read(data.value(QStringLiteral("total_amount")).toString()));
    return itemAmount(itemsOf(data, purchase)) + billSundryAmount(data) - discountAmount(data);
}

QString SalesPurchaseInvoiceData::formatDate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("N/A");
    // The C locale keeps the month names English whatever the language of the machine.
    const auto date = ModelFields::parseLenient(value.toString());
    return date ? QLocale::c().toString(date->date(), QStringLiteral("dd MMM yyyy"))
                : value.toString();
}

} // namespace torvane
