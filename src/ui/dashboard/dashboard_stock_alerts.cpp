/*
 * Loads a summary of the organization's stock when the card is made and draws it with fillStock.
 * Whether the summary holds any alerts decides the heading, the hue and whether product rows
 * follow the total. quantityText writes the quantities of that total unit by unit. Quantities and
 * stock values are cut to whole numbers, not rounded.
 */
#include "ui/dashboard/dashboard_stock_alerts.h"

#include "core/clock.h"
#include "core/number_text.h"
#include "services/stock/stock_summary.h"
#include "ui/dashboard/dashboard_style.h"
#include "ui/foundation/run_async.h"

#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

using S = DashboardStyle;

// The most product rows the card shows; further alerts are only counted in a closing line.
constexpr int kStockRows = 3;

// Each unit's stock cut to whole numbers; stock without a unit counts in "units".
QString quantityText(const UnitQuantities &quantities)
{
    UnitQuantities named;
    for (const UnitQuantities::Entry &entry : quantities.entries())
        named.add(entry.unit.isEmpty() ? QStringLiteral("units") : entry.unit, entry.quantity);
    // The cast drops the fraction, so 12.9 of a unit reads as 12 and the card never shows more
    // stock than there is.
    return named.text([](double q) { return QString::number(static_cast<long long>(q)); },
        QStringLiteral("0 units"));
}

// Draws the heading and the total row in either case, and adds the low products only when there
// are alerts.
void fillStock(DashboardCard *card, const StockSummary &summary)
{
    QVBoxLayout *column = card->begin();
    // The alerts alone decide this; the stock levels aren't compared again here.
    const bool low = !summary.alerts.isEmpty();
    const S::Hue tone = low ? S::orange() : S::green();
    QLabel *count
        = S::paleChip(QStringLiteral("%1 products").arg(summary.totalProducts), tone, card);
    count->setObjectName(QStringLiteral("stockProductCount"));
    column->addWidget(low
            ? card->header(QStringLiteral("⚠"), tone, QStringLiteral("Low Stock Alert"),
                QStringLiteral("%1 items need attention").arg(summary.alerts.size()), count)
            : card->header(QStringLiteral("📦"), tone, QStringLiteral("Stock Overview"),
                QStringLiteral("All stock levels are good"), count));
    QLabel *value = S::chip(S::rupeesCut(summary.totalValue.toDouble()), S::blue(), card);
    column->addWidget(card->tintedRow(QStringLiteral("📦"), S::blue(),
        QStringLiteral("Total Stock · Qty: ") + quantityText(summary.quantities), value,
        QStringLiteral("stockTotal")));
    // Healthy stock ends here, with the stretch that keeps the rows at the top; the low-stock path
    // adds its own at the end.
    if (!low)
        return column->addStretch(1), void();
    column->addWidget(S::text(QStringLiteral("Low Stock Items:"), 13, true, S::red(), card));
    // The smaller of the two bounds keeps the index inside the list. Two alerts give two rows;
    // five give three rows and "+ 2 more items need restocking".
    for (qsizetype i = 0; i < std::min<qsizetype>(kStockRows, summary.alerts.size()); ++i) {
        const StockSummary::Alert &alert = summary.alerts[i];
        // Current stock against the reorder level, both cut: 2.7 on hand with a level of 10 reads
        // "2/10".
        QLabel *chip = S::chip(QStringLiteral("%1/%2")
                                   .arg(static_cast<long long>(alert.currentStock))
                                   .arg(static_cast<long long>(alert.reorderLevel)),
            S::red(), card);
        column->addWidget(card->tintedRow(QStringLiteral("⚠"), S::red(), alert.productName, chip,
            QStringLiteral("stockAlert%1").arg(i),
            QStringLiteral("Avg Rate: ₹%1 · Value: %2")
                .arg(NumberText::twoDecimals(alert.averagePrice), S::rupeesCut(alert.stockValue))));
    }
    if (summary.alerts.size() > kStockRows) {
        QLabel *more = S::text(QStringLiteral("+ %1 more items need restocking")
                                   .arg(summary.alerts.size() - kStockRows),
            12, false, S::red(), card);
        more->setObjectName(QStringLiteral("stockMore"));
        column->addWidget(more);
    }
    column->addStretch(1);
}

} // namespace

DashboardStockAlerts::DashboardStockAlerts(
    const QString &organizationId, Clock *clock, QWidget *parent)
    : DashboardCard(QStringLiteral("dashboardStockAlerts"), parent)
{
    DashboardCard *card = this;
    // The time is read once here and copied into the work, so neither the query nor the card needs
    // the clock afterwards.
    const QDateTime now = Clock::orSystem(clock)->now();
    runAsync(
        card, [organizationId, now] { return StockSummary::forDashboard(organizationId, now); },
        [card](const AsyncResult<StockSummary> &result) {
            // A failed load keeps the placeholder: no figures are better than wrong ones.
            if (result.ok())
                fillStock(card, result.value());
        });
}

} // namespace torvane
