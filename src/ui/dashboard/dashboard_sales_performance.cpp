/*
 * Asks for the organization's sales figures on construction and lets
 * DashboardInsightCards::fillVoucherList build the content once they arrive, with true for the
 * sales side.
 */
#include "ui/dashboard/dashboard_sales_performance.h"

#include "services/organization/dashboard_widgets_service.h"
#include "ui/dashboard/dashboard_insight_cards.h"
#include "ui/dashboard/dashboard_style.h"
#include "ui/foundation/run_async.h"

namespace torvane {

DashboardSalesPerformance::DashboardSalesPerformance(const QString &organizationId, QWidget *parent)
    : DashboardCard(QStringLiteral("dashboardSalesPerformance"), parent)
{
    DashboardCard *card = this;
    // The work gets its own copy of organizationId, so it doesn't depend on the constructor's
    // reference staying valid.
    runAsync(
        card,
        [organizationId] { return DashboardWidgetsService::getSalesPerformance(organizationId); },
        [card](const AsyncResult<Row> &result) {
            DashboardInsightCards::fillVoucherList(card, result.valueOr({}), true);
        });
}

} // namespace torvane
