/*
 * Turns one list row into the two shapes handed out here: toRow() builds a map with the derived
 * figures in an inner map, while table() builds one table for a whole list, where dotted keys name
 * the same figures. Both take the party column's key from the caller, so lists that name the party
 * differently can share the row type. A figure added to one shape needs the same key in the other.
 */
#include "ui/sales/sales_list_row.h"

#include "ui/sales/sales_list_figures.h"

namespace torvane {

namespace {

QString derivedKey(const char *key)
{
    return SalesListFigures::kDerived + QLatin1Char('.') + QLatin1String(key);
}

} // namespace

Row SalesListRow::toRow(const QString &partyKey) const
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("voucher_date"), voucherDate},
        {QStringLiteral("voucher_number"), voucherNumber}, {partyKey, party},
        {SalesListFigures::kDerived,
            Row {{QStringLiteral("position"), position}, {QStringLiteral("items"), items},
                {QStringLiteral("quantity"), quantity},
                {QStringLiteral("quantityExpressions"), quantityExpressions},
                {QStringLiteral("price"), price}, {QStringLiteral("amount"), amount},
                {QStringLiteral("bill_sundry"), billSundry},
                {QStringLiteral("total_amount"), totalAmount}}}};
}

RowTable SalesListRow::table(const RowList &shown, const Maker &make, const QString &partyKey)
{
    // The cells below are filled by position, so these twelve keys and the twelve writes must keep
    // the same order.
    RowTable rows({QStringLiteral("id"), QStringLiteral("voucher_date"),
        QStringLiteral("voucher_number"), partyKey, derivedKey("position"), derivedKey("items"),
        derivedKey("quantity"), derivedKey("quantityExpressions"), derivedKey("price"),
        derivedKey("amount"), derivedKey("bill_sundry"), derivedKey("total_amount")});
    rows.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // The row is local to this pass, so its members can be moved into the cells.
        SalesListRow row = make(shown.at(i), i);
        QVariant *cell = rows.appendRow();
        *cell++ = std::move(row.id);
        *cell++ = std::move(row.voucherDate);
        *cell++ = std::move(row.voucherNumber);
        *cell++ = std::move(row.party);
        *cell++ = row.position;
        *cell++ = std::move(row.items);
        *cell++ = row.quantity;
        *cell++ = std::move(row.quantityExpressions);
        *cell++ = row.price;
        *cell++ = row.amount;
        *cell++ = row.billSundry;
        *cell = row.totalAmount;
    }
    return rows;
}

} // namespace torvane
