#pragma once

#include "core/money.h"
#include "core/row.h"
#include "core/row_table.h"

#include <QString>
#include <QVariant>

#include <functional>

namespace torvane {

// One voucher as the sales or purchase list shows it: what it was saved with and the columns
// worked out from its item and bill-sundry rows. The columns are named as the table reads them,
// the derived ones under "derived." ("derived.amount").
struct TradeListRow
{
    // The map under which toRow() puts the derived columns; the columns name its keys
    // ("derived.amount").
    static inline const QString kDerived = QStringLiteral("derived");

    QVariant id;
    QVariant voucherDate;
    QVariant voucherNumber;
    QVariant party;
    qsizetype position = 0;
    QString items;
    double quantity = 0.0;
    QString quantityExpressions;
    double price = 0.0;
    double amount = 0.0;
    double billSundry = 0.0;
    double totalAmount = 0.0;

    using Maker = std::function<TradeListRow(const Row &voucher, qsizetype position)>;

    // The row as a map, the party under `partyKey` and the derived columns in a nested map.
    Row toRow(const QString &partyKey) const;
    // The list's rows as one table, a row for each voucher shown: no map per row, so a list of
    // ten thousand vouchers fills quickly.
    static RowTable table(const RowList &shown, const Maker &make, const QString &partyKey);
    // A totals row of `records` rows from its sums, the party column under `partyKey`, its
    // figures as the plain texts the table shows.
    static Row totalsRow(qsizetype records, const QString &partyKey, const QString &partyText,
        double quantity, const Money &items, const Money &sundries);
    // "dd/MM/yyyy" of a date; "TOTAL" unchanged; anything else "Invalid Date".
    static QString formatDate(const QVariant &value);
};

} // namespace torvane
