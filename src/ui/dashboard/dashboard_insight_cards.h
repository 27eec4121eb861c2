#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace torvane {

class Clock;
class DashboardCard;

// The cards of the dashboard's two insight pages. Each starts loading its figures through
// runAsync as it is made; the dashboard makes them anew each time their page shows.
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

    // Page 0.
    static DashboardCard *stockAlerts(const QString &organizationId, Clock *clock);
    static DashboardCard *gstRemindersCard(const QDate &today);
    static DashboardCard *recentTransactions();
    static DashboardCard *cashFlow(const QString &organizationId, Clock *clock);
    // Page 1, beside the rental reminders.
    static DashboardCard *salesPerformance(const QString &organizationId);
    static DashboardCard *purchaseSummary(const QString &organizationId);
    static DashboardCard *activeCustomers();
};

} // namespace torvane
