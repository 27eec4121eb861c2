#pragma once

#include "core/row.h"

#include <QDate>
#include <QList>
#include <QString>

namespace torvane {

class DashboardCard;

// What the cards of the dashboard's insight pages share: the GST reminder dates and the list of
// the three newest sales or purchases.
class DashboardInsightCards
{
public:
    struct GstReminder
    {
        QString type;
        QDate due;
    };
    // GSTR-1 on the 11th and GSTR-3B on the 20th of the month after `today`'s.
    static QList<GstReminder> gstReminders(const QDate &today);
    // The card's heading and one row per voucher of `figures` (lastThreeSales or
    // lastThreePurchases), or the line that there are none.
    static void fillVoucherList(DashboardCard *card, const Row &figures, bool sales);
};

} // namespace torvane
