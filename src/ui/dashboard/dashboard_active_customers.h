#pragma once

#include "ui/dashboard/dashboard_card.h"

namespace torvane {

// The active customers card: how many debtors have entries.
class DashboardActiveCustomers : public DashboardCard
{
    Q_OBJECT

public:
    explicit DashboardActiveCustomers(QWidget *parent = nullptr);
};

} // namespace torvane
