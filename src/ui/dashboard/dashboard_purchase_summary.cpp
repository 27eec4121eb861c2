/*
 * Starts loading the organization's purchase figures as the card is made and hands the answer to
 * DashboardInsightCards::fillVoucherList, where the false flag selects the purchase side.
 */
#include "ui/dashboard/dashboard_purchase_summary.h"

#include "services/organization/dashboard_widgets_service.h"
#include "ui/dashboard/dashboard_insight_cards.h"
#include "ui/dashboard/dashboard_style.h"
#include "ui/foundation/run_async.h"

namespace torvane {

DashboardPurchaseSummary::DashboardPurchaseSummary(const QString &organizationId, QWidget *parent)
    : DashboardCard(QStringLiteral("dashboardPurchaseSummary"), parent)
{
    DashboardCard *card = this;
    runAsync(
        card,
        [organizationId] {
            return DashboardWidgetsService::getPurchasePerformance(organizationId);
        },
        [card](const AsyncResult<Row> &result) {
            // A failed load becomes an empty Row and so ends in the "No recent purchases found"
            // line.
            DashboardInsightCards::fillVoucherList(card, result.valueOr({}), false);
        });
}

} // namespace torvane
