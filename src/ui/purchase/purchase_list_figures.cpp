#include "ui/purchase/purchase_list_figures.h"

#include "core/json_text.h"
#include "core/models/model_fields.h"
#include "core/number_text.h"
#include "core/row_order.h"
#include "core/row_values.h"
#include "ui/sales/sales_list_figures.h"
#include "ui/trade/bill_sundry_rows.h"

#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>
#include <variant>
#include <vector>

namespace torvane {

namespace {

QVariantList decoded(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantList)
        return value.toList();
    if (value.typeId() != QMetaType::QString)
        return {};
    const auto json = JsonText::decode(value.toString());
    if (!json)
        return {};
    return json->isArray() ? json->toArray().toVariantList() : QVariantList {json->toVariant()};
}

// A number as it is, else its text read as a decimal number; 0 when absent or unreadable.
double numberField(const Row &row, const char *key)
{
    const QVariant value = row.value(QString::fromLatin1(key));
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : NumberText::read(value.toString());
}

QString partyOf(const Row &purchase)
{
    return RowValues::first(purchase, {"party", "account"}).toString();
}

QString nameOf(const Row &item)
{
    const QString name
        = RowValues::first(item, {"product_name", "item", "productName", "product"}).toString();
    return name.isEmpty() ? QStringLiteral("Unknown Item") : name;
}

struct ItemFigures
{
    Money amount;
    double quantity = 0.0;
};

ItemFigures itemFigures(const Row &purchase)
{
    ItemFigures figures;
    const QVariantList items = PurchaseListFigures::itemsOf(purchase); // read, not copied
    for (const QVariant &entry : items) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        const Row item = entry.toMap();
        figures.amount += BillSundryRows::stored(numberField(item, "amount"));
        figures.quantity
            += numberField(item, item.contains(QStringLiteral("qty")) ? "qty" : "quantity");
    }
    return figures;
}

// Voucher numbers: those with digits first, by the value of their digits (compared as digit
// strings, so no length overflows), then by text; a total order.
struct NumberKey
{
    bool noDigits;
    QString digits;
    QString text;

    bool operator<(const NumberKey &other) const
    {
        if (noDigits != other.noDigits)
            return !noDigits;
        if (digits.size() != other.digits.size())
            return digits.size() < other.digits.size();
        if (digits != other.digits)
            return digits < other.digits;
        return text < other.text;
    }
};

NumberKey numberKey(const QString &number)
{
    QString digits;
    for (const QChar c : number)
        if (c >= u'0' && c <= u'9')
            digits += c;
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return {digits.isEmpty(), digits, number};
}

using SortKey = std::variant<QString, qint64, double, NumberKey>;

SortKey sortKey(const Row &purchase, const QString &key)
{
    if (key == QLatin1String("voucher_date")) {
        const auto date = ModelFields::parseLenient(
            RowValues::first(purchase, {"voucher_date", "voucherDate"}).toString());
        return (date ? date->date() : QDate(1970, 1, 1)).toJulianDay();
    }
    if (key == QLatin1String("voucher_number"))
        return numberKey(
            RowValues::first(purchase, {"voucher_number", "voucherNumber"}).toString());
    if (key == QLatin1String("party"))
        return partyOf(purchase);
    if (key == QLatin1String("quantity"))
        return PurchaseListFigures::totalQuantity(purchase);
    if (key == QLatin1String("amount"))
        return PurchaseListFigures::itemAmount(purchase).paise();
    if (key == QLatin1String("total_amount"))
        return PurchaseListFigures::rowTotal(purchase).paise();
    return purchase.value(key).toString();
}

} // namespace

QVariantList PurchaseListFigures::itemsOf(const Row &purchase)
{
    const QVariant listed = purchase.value(QStringLiteral("purchase_items"));
    if (listed.typeId() == QMetaType::QVariantList)
        return listed.toList();
    return decoded(purchase.value(QStringLiteral("items")));
}

Money PurchaseListFigures::itemAmount(const Row &purchase)
{
    return itemFigures(purchase).amount;
}

double PurchaseListFigures::totalQuantity(const Row &purchase)
{
    return itemFigures(purchase).quantity;
}

double PurchaseListFigures::averagePrice(const Row &purchase)
{
    const ItemFigures figures = itemFigures(purchase);
    return figures.quantity > 0 ? figures.amount.toDouble() / figures.quantity : 0.0;
}

Money PurchaseListFigures::billSundryAmount(const Row &purchase)
{
    if (purchase.contains(QStringLiteral("billSundryAmount"))) {
        bool ok = false;
        const double stated = purchase.value(QStringLiteral("billSundryAmount")).toDouble(&ok);
        return BillSundryRows::stored(ok ? stated : 0.0);
    }
    const Row totals {
        {QStringLiteral("total"), RowValues::first(purchase, {"total_amount", "totalAmount"})}};
    const Money difference
        = BillSundryRows::stored(numberField(totals, "total")) - itemAmount(purchase);
    if (difference > Money())
        return difference;
    static const QRegularExpression amountText(QStringLiteral(R"(amount: ([\d.]+))"));
    Money sum;
    const QVariantList rows = decoded(purchase.value(QStringLiteral("billSundryItems")));
    for (const QVariant &entry : rows) {
        if (entry.typeId() == QMetaType::QVariantMap) {
            sum += BillSundryRows::stored(numberField(entry.toMap(), "amount"));
        } else if (entry.typeId() == QMetaType::QString) {
            const auto match = amountText.match(entry.toString());
            if (match.hasMatch())
                sum += BillSundryRows::stored(NumberText::read(match.captured(1)));
        }
    }
    return sum;
}

Money PurchaseListFigures::rowTotal(const Row &purchase)
{
    return itemAmount(purchase) + billSundryAmount(purchase);
}

QString PurchaseListFigures::itemsSummary(const Row &purchase)
{
    const QVariant items = purchase.value(QStringLiteral("items"));
    if (purchase.value(QStringLiteral("purchase_items")).typeId() != QMetaType::QVariantList
        && items.typeId() == QMetaType::QString && !JsonText::decode(items.toString()))
        return QStringLiteral("Parse error");
    const QVariantList rows = itemsOf(purchase);
    const qsizetype count = rows.size();
    if (count == 0)
        return QStringLiteral("No items");
    QStringList names;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, count); ++i)
        if (rows.at(i).typeId() == QMetaType::QVariantMap)
            names << nameOf(rows.at(i).toMap());
    if (names.isEmpty())
        return QStringLiteral("%1 items").arg(count);
    if (count == 1)
        return names.first();
    const qsizetype rest = count - names.size();
    const QString shown = names.join(QStringLiteral(", "));
    return rest == 0 ? shown : shown + QStringLiteral(" +%1 more").arg(rest);
}

TradeListRow PurchaseListFigures::listRow(const Row &purchase, qsizetype position)
{
    const ItemFigures figures = itemFigures(purchase);
    const Money sundries = billSundryAmount(purchase);
    TradeListRow row;
    row.id = purchase.value(QStringLiteral("id"));
    row.voucherDate = RowValues::first(purchase, {"voucher_date", "voucherDate"});
    row.voucherNumber = RowValues::first(purchase, {"voucher_number", "voucherNumber"});
    row.party = partyOf(purchase);
    row.position = position;
    row.items = itemsSummary(purchase);
    row.quantity = figures.quantity;
    row.quantityExpressions = SalesListFigures::quantityExpressions(purchase);
    row.price = figures.quantity > 0 ? figures.amount.toDouble() / figures.quantity : 0.0;
    row.amount = figures.amount.toDouble();
    row.billSundry = sundries.toDouble();
    row.totalAmount = (figures.amount + sundries).toDouble();
    return row;
}

Row PurchaseListFigures::displayRow(const Row &purchase, qsizetype position)
{
    return listRow(purchase, position).toRow(QStringLiteral("party"));
}

Row PurchaseListFigures::totalRow(const RowList &shown)
{
    double quantity = 0.0;
    Money items, sundries;
    for (const Row &purchase : shown) {
        const ItemFigures figures = itemFigures(purchase);
        quantity += figures.quantity;
        items += figures.amount;
        sundries += billSundryAmount(purchase);
    }
    return TradeListRow::totalsRow(shown.size(), QStringLiteral("party"),
        QStringLiteral("All Parties"), quantity, items, sundries);
}

RowList PurchaseListFigures::search(const RowList &rows, const QString &text)
{
    if (text.isEmpty())
        return rows;
    const auto has
        = [&text](const QString &value) { return value.contains(text, Qt::CaseInsensitive); };
    RowList found;
    for (const Row &purchase : rows)
        if (has(purchase.value(QStringLiteral("voucher_number")).toString())
            || has(partyOf(purchase)) || has(purchase.value(QStringLiteral("notes")).toString())
            || has(NumberText::shortForm(totalQuantity(purchase)))
            || has(SalesListFigures::productSummary(
                purchase.value(QStringLiteral("purchase_items")).toList())))
            found.append(purchase);
    return found;
}

void PurchaseListFigures::sortInListOrder(RowList &rows)
{
    RowOrder::sortBy(
        rows,
        [](const Row &row) {
            return std::pair(std::get<qint64>(sortKey(row, QStringLiteral("voucher_date"))),
                std::get<NumberKey>(sortKey(row, QStringLiteral("voucher_number"))));
        },
        true);
}

void PurchaseListFigures::sort(RowList &rows, const QString &key, bool ascending)
{
    RowOrder::sortBy(
        rows, [&key](const Row &row) { return sortKey(row, key); }, ascending);
}

} // namespace torvane
