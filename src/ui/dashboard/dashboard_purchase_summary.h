#pragma once

#include "ui/dashboard/dashboard_card.h"

namespace torvane {

// The purchase summary card: the three newest purchases with their suppliers and amounts.
class DashboardPurchaseSummary : public DashboardCard
{
    Q_OBJECT

public:
    explicit DashboardPurchaseSummary(const QString &organizationId, QWidget *parent = nullptr);
};

} // namespace torvane
