#pragma once

#include "core/row.h"

#include <QList>
#include <QString>

namespace torvane {

// The rows of the GST usage register: the GST lines of an analysis in the chosen order, at most
// 50, each with its display date and the running net GST ("payable": sales add, purchases take
// away) reached after it.
class GstUsageRegister
{
public:
    static constexpr int kShown = 50;

    struct Order
    {
        QString key;
        QString label;
    };
    // newest, oldest, amount_high, amount_low, voucher_asc with their labels, in menu order.
    static const QList<Order> &orders();
    // "Newest First" for "newest"; any other key as it is.
    static QString label(const QString &key);

    static RowList rows(const RowList &records, const QString &order);
    static bool isSale(const Row &record);
    // "05/04/2025"; a zoned time gives its UTC day; what does not read comes back unchanged.
    static QString displayDate(const QString &stored);
};

} // namespace torvane
