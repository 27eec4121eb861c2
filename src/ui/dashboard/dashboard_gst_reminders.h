#pragma once

#include "ui/dashboard/dashboard_card.h"

#include <QDate>

namespace torvane {

// The GST reminders card: GSTR-1 and GSTR-3B of the month after `today`'s, each pending.
class DashboardGSTReminders : public DashboardCard
{
    Q_OBJECT

public:
    explicit DashboardGSTReminders(const QDate &today, QWidget *parent = nullptr);
};

} // namespace torvane
