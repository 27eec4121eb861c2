#pragma once

#include "ui/dashboard/dashboard_card.h"

namespace torvane {

class Clock;

// The monthly cash flow card: this month's cash inflow, outflow and balance.
class DashboardCashFlow : public DashboardCard
{
    Q_OBJECT

public:
    explicit DashboardCashFlow(
        const QString &organizationId, Clock *clock, QWidget *parent = nullptr);
};

} // namespace torvane
