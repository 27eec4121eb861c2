/*
 * Shows the number of active customers on a dashboard card. The constructor hands the count to
 * runAsync, and the base class's placeholder blocks stay up until the callback calls begin() and
 * fills the new column.
 */
#include "ui/dashboard/dashboard_active_customers.h"

#include "services/organization/dashboard_widgets_service.h"
#include "ui/dashboard/dashboard_style.h"
#include "ui/foundation/run_async.h"

#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

using S = DashboardStyle;

} // namespace

DashboardActiveCustomers::DashboardActiveCustomers(QWidget *parent)
    : DashboardCard(QStringLiteral("dashboardActiveCustomers"), parent)
{
    DashboardCard *card = this;
    runAsync(
        card, [] { return DashboardWidgetsService::countActiveCustomers(); },
        [card](const AsyncResult<int> &result) {
            QVBoxLayout *column = card->begin();
            column->addWidget(card->header(QStringLiteral("👥"), S::orange(),
                QStringLiteral("Active Customers"), QStringLiteral("Debtors with entries")));
            // A failed count shows a dash, so it can't be mistaken for a real count of 0, which
            // shows as "0".
            column->addWidget(
                card->tintedRow(QStringLiteral("📊"), S::orange(), QStringLiteral("Current Value"),
                    S::chip(result.ok() ? QString::number(result.value()) : QStringLiteral("—"),
                        S::orange(), card),
                    QStringLiteral("activeCustomers")));
            column->addStretch(1);
        });
}

} // namespace torvane
