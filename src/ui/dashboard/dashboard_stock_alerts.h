#pragma once

#include "ui/dashboard/dashboard_card.h"

namespace torvane {

class Clock;

// The stock card: the organization's stock value and quantity, and the first products below
// their reorder level. Loads as it is made; a failed load keeps the placeholder.
class DashboardStockAlerts : public DashboardCard
{
    Q_OBJECT

public:
    explicit DashboardStockAlerts(
        const QString &organizationId, Clock *clock, QWidget *parent = nullptr);
};

} // namespace torvane
