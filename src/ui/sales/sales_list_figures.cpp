/*
 * Turns stored sale rows into the figures and texts of the sales list, and searches and sorts
 * those rows. A single pass over a sale's items, itemFigures(), gathers the amount, the
 * quantities, the first two names and, when asked, the typed quantities; the list row, the totals
 * row, the search and the single figures draw on it. Bill sundries are worked out apart from the
 * items by sundryAmount(), and a sale's total is the sum of the two.
 */
#include "ui/sales/sales_list_figures.h"

#include "core/json_text.h"
#include "core/models/model_fields.h"
#include "core/number_text.h"
#include "core/row_key_picker.h"
#include "core/row_order.h"

#include <QStringBuilder>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <variant>
#include <vector>

namespace torvane {

namespace {

// Only a real list counts here: items that are absent or held in another form give an empty list,
// and so zero figures and "No items".
QVariantList saleItems(const Row &sale)
{
    const QVariant items = sale.value(QStringLiteral("sale_items"));
    return items.typeId() == QMetaType::QVariantList ? items.toList() : QVariantList();
}

Money stored(const QVariant &amount)
{
    try {
        return Money::fromDouble(amount.toDouble());
    } catch (const std::exception &) {
        return Money();
    }
}

// What the list reads of an item row.
struct ItemFields
{
    QVariant amount;
    QVariant qty;
    QString names[3]; // product_name, item, description
    QString typedExpression; // quantityExpression
    QString expression; // quantity_expression
    QString unit;
};

ItemFields fieldsOf(const Row &item)
{
    // The order of these keys fixes the indexes used below, from 0 for amount to 7 for unit, so
    // the two must change together. An absent key leaves a null pointer, which text() turns into
    // an empty string. The result holds its own copies, so the item may be a temporary, as it is
    // in itemFigures().
    static const RowKeyPicker keys({QStringLiteral("amount"), QStringLiteral("qty"),
        QStringLiteral("product_name"), QStringLiteral("item"), QStringLiteral("description"),
        QStringLiteral("quantityExpression"), QStringLiteral("quantity_expression"),
        QStringLiteral("unit")});
    std::array<const QVariant *, 8> values;
    keys.find(item, values);
    const auto value = [&](int k) { return RowKeyPicker::valueOf(values[size_t(k)]); };
    const auto text
        = [&](int k) { return values[size_t(k)] ? values[size_t(k)]->toString() : QString(); };
    return {value(0), value(1), {text(2), text(3), text(4)}, text(5), text(6), text(7)};
}

QString itemName(const ItemFields &item)
{
    for (const QString &name : item.names)
        if (!name.isEmpty())
            return name;
    return QStringLiteral("Unknown Item");
}

// Searched key by key: most rows hold the first, and a search of the tree costs less than a walk
// over all of its keys.
QString itemName(const Row &item)
{
    // Keep this order the same as in ItemFields::names, or productSummary() and listRow() would
    // name the same item differently.
    static const QString keys[]
        = {QStringLiteral("product_name"), QStringLiteral("item"), QStringLiteral("description")};
    for (const QString &key : keys)
        if (const auto found = item.constFind(key); found != item.cend())
            if (QString text = found->toString(); !text.isEmpty())
                return text;
    return QStringLiteral("Unknown Item");
}

QString partyOf(const Row &sale)
{
    // isNull() is also true for an absent key, so "account" is read when "Account" is missing or
    // null. An empty text under "Account" is kept as it is.
    const QVariant upper = sale.value(QStringLiteral("Account"));
    return (upper.isNull() ? sale.value(QStringLiteral("account")) : upper).toString();
}

// The quantity as typed ("3*4"), else the quantity's short form, else "0".
QString expressionOf(const ItemFields &item)
{
    if (!item.typedExpression.isEmpty())
        return item.typedExpression;
    if (!item.expression.isEmpty())
        return item.expression;
    return item.qty.isNull() || !item.qty.isValid() ? QStringLiteral("0")
                                                    : NumberText::shortForm(item.qty.toDouble());
}

QString joinedExpressions(const QStringList &entries)
{
    return entries.isEmpty() ? QStringLiteral("N/A") : entries.join(QStringLiteral(", "));
}

// What one pass over a sale's item rows gives the list.
struct ItemFigures
{
    Money amount;
    // Adds up the rows whatever their unit; quantities is given the unit along with each figure.
    double quantity = 0.0;
    UnitQuantities quantities;
    qsizetype count = 0;
    QString first;
    QString second;
    QStringList expressions; // only when asked for

    // Two names are all the text needs, which is why the pass keeps no more: five items read "A, B
    // +3 more".
    QString summary() const
    {
        if (count == 0)
            return QStringLiteral("No items");
        if (count == 1)
            return first;
        if (count == 2)
            return first % QLatin1String(", ") % second;
        return first % QLatin1String(", ") % second % QLatin1String(" +")
            % QString::number(count - 2) % QLatin1String(" more");
    }
};

ItemFigures itemFigures(const QVariantList &items, bool withExpressions = false)
{
    ItemFigures figures;
    if (withExpressions)
        figures.expressions.reserve(items.size());
    for (const QVariant &entry : items) {
        const ItemFields item = fieldsOf(entry.toMap());
        // An entry that is not a map still counts below but adds no expression.
        // quantityExpressions() skips such entries too, so both routes give the same text.
        if (withExpressions && entry.typeId() == QMetaType::QVariantMap)
            figures.expressions << expressionOf(item);
        figures.amount += stored(item.amount);
        figures.quantity += item.qty.toDouble();
        figures.quantities.add(item.unit, item.qty.toDouble());
        if (figures.count < 2)
            (figures.count == 0 ? figures.first : figures.second) = itemName(item);
        ++figures.count;
    }
    return figures;
}

ItemFigures itemFigures(const Row &sale)
{
    return itemFigures(saleItems(sale));
}

// The stated total of the bill sundries when there is one, else the sum of their rows.
Money sundryAmount(const QVariant &stated, const QVariant &rows)
{
    // A stated total of 0 is taken as it is. With rows of 50 and 20, a stated 0 gives 0, and only
    // an absent or null total gives 70.
    if (stated.isValid() && !stated.isNull())
        return stored(stated);
    Money total;
    const QVariantList list = rows.toList(); // const: a shared list is read, not copied
    for (const QVariant &row : list)
        total += stored(row.toMap().value(QStringLiteral("amount")));
    return total;
}

using SortKey = std::variant<QString, qint64>;

// Dates become milliseconds and money becomes paise, so they are ordered as numbers; other columns
// are ordered as text. A given key yields the same alternative of the variant for every row, so a
// number is never compared with a text.
SortKey sortKey(const Row &sale, const QString &key)
{
    if (key == QLatin1String("voucher_date")) {
        const auto date = ModelFields::parseLenient(sale.value(key).toString());
        // A missing or unreadable date counts as the start of 1970, which keeps such rows together
        // and gives every row a key.
        return (date ? *date : QDateTime(QDate(1970, 1, 1), QTime(0, 0))).toMSecsSinceEpoch();
    }
    if (key == QLatin1String("account"))
        return partyOf(sale);
    if (key == QLatin1String("amount"))
        return SalesListFigures::itemAmount(sale).paise();
    if (key == QLatin1String("total_amount"))
        return SalesListFigures::rowTotal(sale).paise();
    return sale.value(key).toString();
}

} // namespace

Money SalesListFigures::itemAmount(const Row &sale)
{
    return itemFigures(sale).amount;
}

double SalesListFigures::totalQuantity(const Row &sale)
{
    return itemFigures(sale).quantity;
}

Money SalesListFigures::billSundryAmount(const Row &sale)
{
    return sundryAmount(sale.value(QStringLiteral("total_bs_amount")),
        sale.value(QStringLiteral("bill_sundry_items")));
}

std::optional<double> SalesListFigures::averagePrice(const Row &sale)
{
    const ItemFigures figures = itemFigures(sale);
    // Bill sundries take no part in the price, which rests on the item amounts and quantities
    // alone.
    return TradeListRow::priceOf(figures.amount, figures.quantities);
}

Money SalesListFigures::rowTotal(const Row &sale)
{
    return itemAmount(sale) + billSundryAmount(sale);
}

// Fills only the count and the names of an ItemFigures so that summary() can word the text. Items
// after the second are not looked at.
QString SalesListFigures::productSummary(const QVariantList &items)
{
    ItemFigures named;
    named.count = items.size();
    if (named.count > 0)
        named.first = itemName(items.at(0).toMap());
    if (named.count > 1)
        named.second = itemName(items.at(1).toMap());
    return named.summary();
}

QString SalesListFigures::quantityExpressions(const Row &sale)
{
    // The presence of the key decides, not its content: an empty sale_items does not lead on to
    // items.
    const QVariant source = sale.contains(QStringLiteral("sale_items"))
        ? sale.value(QStringLiteral("sale_items"))
        : sale.value(QStringLiteral("items"));
    QStringList entries;
    const QVariantList items = JsonText::listOf(source);
    for (const QVariant &entry : items) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        entries << expressionOf(fieldsOf(entry.toMap()));
    }
    return joinedExpressions(entries);
}

TradeListRow SalesListFigures::listRow(const Row &sale, qsizetype position)
{
    // These positions are the indexes passed to value() below; a key added in the middle would
    // shift the ones after it.
    static const RowKeyPicker keys({QStringLiteral("sale_items"), QStringLiteral("id"),
        QStringLiteral("voucher_date"), QStringLiteral("voucher_number"), QStringLiteral("account"),
        QStringLiteral("total_bs_amount"), QStringLiteral("bill_sundry_items")});
    std::array<const QVariant *, 7> found;
    keys.find(sale, found);
    const auto value
        = [&](int k) -> const QVariant & { return RowKeyPicker::valueOf(found[size_t(k)]); };
    // The typed quantities come from the same pass when the items are a list, as loaded.
    const bool listed = value(0).typeId() == QMetaType::QVariantList;
    const ItemFigures figures = itemFigures(listed ? value(0).toList() : QVariantList(), listed);
    const Money sundries = sundryAmount(value(5), value(6));
    TradeListRow row;
    row.id = value(1);
    row.voucherDate = value(2);
    row.voucherNumber = value(3);
    row.party = value(4);
    row.position = position;
    row.items = figures.summary();
    // When the items are not a list, the figures above are those of a sale without items. The
    // typed quantities are still sought through quantityExpressions(), which puts the value
    // through JsonText::listOf() and also knows the "items" key.
    row.quantityExpressions
        = listed ? joinedExpressions(figures.expressions) : quantityExpressions(sale);
    row.setFigures(figures.quantities, figures.amount, sundries);
    return row;
}

Row SalesListFigures::displayRow(const Row &sale, qsizetype position)
{
    return listRow(sale, position).toRow(QStringLiteral("account"));
}

Row SalesListFigures::totalRow(const RowList &shown)
{
    return TradeListRow::totalsRow(
        shown, QStringLiteral("account"), QStringLiteral("All Accounts"), [](const Row &sale) {
            // The sums are taken from the stored items and sundries, so shown has to hold the sale
            // rows themselves. One pass over the items serves both the quantities and the amount.
            const ItemFigures figures = itemFigures(sale);
            return TradeListRow::Sums {figures.quantities, figures.amount, billSundryAmount(sale)};
        });
}

RowList SalesListFigures::search(const RowList &rows, const QString &text)
{
    if (text.isEmpty())
        return rows;
    const auto has
        = [&text](const QString &value) { return value.contains(text, Qt::CaseInsensitive); };
    RowList found;
    for (const Row &sale : rows) {
        bool hit = has(sale.value(QStringLiteral("voucher_number")).toString())
            || has(partyOf(sale)) || has(sale.value(QStringLiteral("notes")).toString());
        // The item figures are worked out only when the number, party and notes have missed, which
        // spares most of the work for sales already found. Items are matched through the summary
        // text, that is by their first two names.
        if (!hit) {
            const ItemFigures figures = itemFigures(sale);
            hit = has(TradeListRow::quantityText(figures.quantities)) || has(figures.summary());
        }
        if (hit)
            found.append(sale);
    }
    return found;
}

// Reorders the caller's list in place. A key that sortKey() does not single out is read from the
// row under that name and ordered as text.
void SalesListFigures::sort(RowList &rows, const QString &key, bool ascending)
{
    RowOrder::sortBy(
        rows, [&key](const Row &row) { return sortKey(row, key); }, ascending);
}

} // namespace torvane
