#pragma once

#include "ui/dashboard/dashboard_card.h"

namespace torvane {

// The sales performance card: the three newest sales with their parties and amounts.
class DashboardSalesPerformance : public DashboardCard
{
    Q_OBJECT

public:
    explicit DashboardSalesPerformance(const QString &organizationId, QWidget *parent = nullptr);
};

} // namespace torvane
