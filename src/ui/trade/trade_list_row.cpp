/*
 * Turns a voucher's sums into the cells of one list row, and a list of vouchers into a whole table
 * with its totals row. setFigures() fills the derived columns, and toRow() or table() then lays
 * the fields out under the same column keys. totalsRow() adds the vouchers' Money and quantities
 * afresh instead of summing the rows' doubles. Money cells of a voucher stay numbers for the
 * column formatters, while the totals row is made of finished texts.
 */
#include "ui/trade/trade_list_row.h"

#include "core/models/model_fields.h"
#include "core/number_text.h"
#include "ui/trade/bill_sundry_rows.h"

namespace torvane {

namespace {

// Spells the path into the map toRow() nests: derivedKey("amount") gives "derived.amount", the
// "amount" entry under kDerived. Both must change together.
QString derivedKey(const char *key)
{
    return TradeListRow::kDerived + QLatin1Char('.') + QLatin1String(key);
}

// A price stays a double so that the column formatter can show it as rupees; a missing one becomes
// the dash text, which the formatter passes through.
QVariant priceCell(const std::optional<double> &price)
{
    return price ? QVariant(*price) : QVariant(TradeListRow::kNoFigure);
}

} // namespace

QString TradeListRow::quantityText(const UnitQuantities &quantities)
{
    return quantities.text(&NumberText::shortForm, QStringLiteral("0.0"));
}

std::optional<double> TradeListRow::priceOf(const Money &amount, const UnitQuantities &quantities)
{
    // Tested before dividing: 100.00 over 4 m gives 25, but 100.00 over 2 m and 3 pcs gives no
    // price.
    if (!quantities.hasOneUnit())
        return std::nullopt;
    const double quantity = quantities.total();
    return quantity == 0.0 ? 0.0 : amount.toDouble() / quantity;
}

Row TradeListRow::toRow(const QString &partyKey) const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("voucher_date"), voucherDate},
        {QStringLiteral("voucher_number"), voucherNumber}, {partyKey, party},
        {kDerived,
            Row {{QStringLiteral("position"), position}, {QStringLiteral("items"), items},
                {QStringLiteral("quantity"), quantity},
                {QStringLiteral("quantityExpressions"), quantityExpressions},
                {QStringLiteral("price"), priceCell(price)}, {QStringLiteral("amount"), amount},
                {QStringLiteral("bill_sundry"), billSundry},
                {QStringLiteral("total_amount"), totalAmount}}}};
}

RowTable TradeListRow::table(const RowList &shown, const Maker &make, const QString &partyKey)
{
    // The cells below are written by position, not by name, so the order of these keys must match
    // the order of the writes.
    RowTable rows({QStringLiteral("id"), QStringLiteral("voucher_date"),
        QStringLiteral("voucher_number"), partyKey, derivedKey("position"), derivedKey("items"),
        derivedKey("quantity"), derivedKey("quantityExpressions"), derivedKey("price"),
        derivedKey("amount"), derivedKey("bill_sundry"), derivedKey("total_amount")});
    rows.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // The index handed over is what a row's position is made from; the row actions use it to
        // get back to the voucher in this same list.
        TradeListRow row = make(shown.at(i), i);
        // Points at the first of twelve cells, and each write but the last steps on by one. A
        // column added to the keys needs its write at the same place, or the later values land
        // under the wrong keys.
        QVariant *cell = rows.appendRow();
        *cell++ = std::move(row.id);
        *cell++ = std::move(row.voucherDate);
        *cell++ = std::move(row.voucherNumber);
        *cell++ = std::move(row.party);
        *cell++ = row.position;
        *cell++ = std::move(row.items);
        *cell++ = row.quantity;
        *cell++ = std::move(row.quantityExpressions);
        *cell++ = priceCell(row.price);
        *cell++ = row.amount;
        *cell++ = row.billSundry;
        *cell = row.totalAmount;
    }
    return rows;
}

void TradeListRow::setFigures(
    const UnitQuantities &quantities, const Money &items, const Money &sundries)
{
    quantity = quantityText(quantities);
    // Bill sundries stay out of the price: items of 200.00 over 4 pcs with a sundry of 20.00 give
    // a price of 50 and a total of 220.
    price = priceOf(items, quantities);
    amount = items.toDouble();
    billSundry = sundries.toDouble();
    // Added as Money and converted afterwards, so the sum is made in paise and not in doubles.
    totalAmount = (items + sundries).toDouble();
}

Row TradeListRow::totalsRow(const RowList &shown, const QString &partyKey, const QString &partyText,
    const std::function<Sums(const Row &)> &sumsOf)
{
    UnitQuantities quantities;
    Money items, sundries;
    for (const Row &voucher : shown) {
        const Sums sums = sumsOf(voucher);
        quantities.add(sums.quantities);
        items += sums.items;
        sundries += sums.sundries;
    }
    return totalsRow(shown.size(), partyKey, partyText, quantities, items, sundries);
}

Row TradeListRow::totalsRow(qsizetype records, const QString &partyKey, const QString &partyText,
    const UnitQuantities &quantities, const Money &items, const Money &sundries)
{
    const Money totals = items + sundries;
    const double quantity = quantities.total();
    const auto rupees = [](double amount) { return NumberText::indianRupeesTwoDecimals(amount); };
    // Rounded to paise like every other money figure of the row.
    const QString price = !quantities.hasOneUnit() ? kNoFigure
        : quantity > 0 ? rupees(BillSundryRows::stored(items.toDouble() / quantity).toDouble())
                       : rupees(items.toDouble());
    // One text serves both quantity columns, so swapping what the Qty column shows leaves its
    // total unchanged.
    const QString quantityText = quantities.text(
        [](double q) { return NumberText::twoDecimals(q); }, QStringLiteral("0.00"));
    // The date cell must hold exactly the word formatDate() lets through, or it would read
    // "Invalid Date".
    return {
        {QStringLiteral("voucher_date"), QStringLiteral("TOTAL")},
        {QStringLiteral("voucher_number"), QStringLiteral("%1 Records").arg(records)},
        {partyKey, partyText},
        {kDerived,
            Row {{QStringLiteral("items"), QStringLiteral("All Items")},
                {QStringLiteral("quantity"), quantityText},
                {QStringLiteral("quantityExpressions"), quantityText},
                {QStringLiteral("price"), price},
                {QStringLiteral("amount"), rupees(items.toDouble())},
                {QStringLiteral("bill_sundry"), rupees(sundries.toDouble())},
                {QStringLiteral("total_amount"), rupees(totals.toDouble())}}},
        {QStringLiteral("actions"), QStringLiteral("Actions")},
    };
}

QString TradeListRow::formatDate(const QVariant &value)
{
    // Typed dates need no parsing; a time of day is dropped.
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString text = value.toString();
    if (text == QLatin1String("TOTAL"))
        return text;
    const auto date = ModelFields::parseLenient(text);
    return date ? date->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Invalid Date");
}

} // namespace torvane
