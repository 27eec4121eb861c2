/*
 * Shows the cash inflow, outflow and balance of one organization on a dashboard card. The
 * constructor fixes the moment to report on, runs CashPosition::forDashboard through runAsync, and
 * the callback replaces the placeholder blocks with a header and three rows. The sign of the net
 * amount picks one colour and trend glyph, used by both the header and the balance row.
 */
#include "ui/dashboard/dashboard_cash_flow.h"

#include "core/clock.h"
#include "services/reports/cash_position.h"
#include "ui/dashboard/dashboard_style.h"
#include "ui/foundation/run_async.h"

#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace torvane {

namespace {

using S = DashboardStyle;

} // namespace

DashboardCashFlow::DashboardCashFlow(const QString &organizationId, Clock *clock, QWidget *parent)
    : DashboardCard(QStringLiteral("dashboardCashFlow"), parent)
{
    DashboardCard *card = this;
    // Read before the work starts, so the lambda carries a copied time and doesn't hold the Clock
    // pointer.
    const QDateTime now = Clock::orSystem(clock)->now();
    runAsync(
        card, [organizationId, now] { return CashPosition::forDashboard(organizationId, now); },
        [card](const AsyncResult<CashPosition> &result) {
            // A failed load falls back to a default CashPosition, so the card still leaves its
            // loading state and draws all its rows.
            const CashPosition cash = result.valueOr({});
            // A net equal to Money() counts as rising. A net of -500 gives red and the falling
            // glyph, and its chip is formatted from 500.
            const bool rising = cash.net >= Money();
            const S::Hue tone = rising ? S::green() : S::red();
            const QString trend = rising ? QStringLiteral("📈") : QStringLiteral("📉");
            QVBoxLayout *column = card->begin();
            column->addWidget(card->header(trend, tone, QStringLiteral("Monthly Cash Flow"),
                QStringLiteral("Financial performance"),
                S::iconTile(QStringLiteral("👛"), tone, card, 32)));
            column->addWidget(
                card->tintedRow(QStringLiteral("↑"), S::green(), QStringLiteral("Cash Inflow"),
                    S::chip(S::rupees(cash.inflow.toDouble()), S::green(), card),
                    QStringLiteral("cashInflow")));
            column->addWidget(
                card->tintedRow(QStringLiteral("↓"), S::red(), QStringLiteral("Cash Outflow"),
                    S::chip(S::rupees(cash.outflow.toDouble()), S::red(), card),
                    QStringLiteral("cashOutflow")));
            // The sign shows in the colour and the trend, not in the figure.
            column->addWidget(card->tintedRow(trend, tone, QStringLiteral("Cash Balance"),
                S::chip(S::rupees(std::abs(cash.net.toDouble())), tone, card),
                QStringLiteral("cashBalance")));
            column->addStretch(1);
        });
}

} // namespace torvane
