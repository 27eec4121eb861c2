#pragma once

#include "ui/dashboard/dashboard_card.h"

namespace torvane {

// The recent transactions card: the signed-in account's three newest vouchers, money in green
// and money out in red.
class DashboardRecentTransactions : public DashboardCard
{
    Q_OBJECT

public:
    explicit DashboardRecentTransactions(QWidget *parent = nullptr);
};

} // namespace torvane
