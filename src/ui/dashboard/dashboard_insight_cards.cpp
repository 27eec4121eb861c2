#include "ui/dashboard/dashboard_insight_cards.h"

#include "core/clock.h"
#include "core/row.h"
#include "services/ledger/cash_position.h"
#include "services/organization/dashboard_widgets_service.h"
#include "services/stock/stock_summary.h"
#include "ui/dashboard/dashboard_card.h"
#include "ui/dashboard/dashboard_style.h"
#include "ui/foundation/run_async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

using S = DashboardStyle;

constexpr int kStockRows = 3;

QColor voucherColor(const QString &type)
{
    // Money coming in: receipts and sales.
    return type == u"RECEIPT" || type == u"SALE" ? S::kGreen : S::kRed;
}

void fillStock(DashboardCard *card, const StockSummary &summary)
{
    QVBoxLayout *column = card->begin();
    const bool low = !summary.alerts.isEmpty();
    const QColor tone = low ? S::kOrange : S::kGreen;
    QLabel *count
        = S::paleChip(QStringLiteral("%1 products").arg(summary.totalProducts), tone, card);
    count->setObjectName(QStringLiteral("stockProductCount"));
    column->addWidget(low
            ? card->header(QStringLiteral("⚠"), tone, QStringLiteral("Low Stock Alert"),
                QStringLiteral("%1 items need attention").arg(summary.alerts.size()), count)
            : card->header(QStringLiteral("📦"), tone, QStringLiteral("Stock Overview"),
                QStringLiteral("All stock levels are good"), count));
    QLabel *value = S::chip(S::rupeesCut(summary.totalValue.toDouble()), S::kBlue, card);
    column->addWidget(card->tintedRow(QStringLiteral("📦"), S::kBlue,
        QStringLiteral("Total Stock · Qty: %1 units")
            .arg(QString::number(static_cast<long long>(summary.totalQuantity))),
        value, QStringLiteral("stockTotal")));
    if (!low)
        return column->addStretch(1), void();
    column->addWidget(S::text(QStringLiteral("Low Stock Items:"), 13, true, S::kRed, card));
    for (qsizetype i = 0; i < std::min<qsizetype>(kStockRows, summary.alerts.size()); ++i) {
        const StockSummary::Alert &alert = summary.alerts[i];
        QLabel *chip = S::chip(QStringLiteral("%1/%2")
                                   .arg(static_cast<long long>(alert.currentStock))
                                   .arg(static_cast<long long>(alert.reorderLevel)),
            S::kRed, card);
        column->addWidget(card->tintedRow(QStringLiteral("⚠"), S::kRed, alert.productName, chip,
            QStringLiteral("stockAlert%1").arg(i),
            QStringLiteral("Avg Rate: ₹%1 · Value: %2")
                .arg(QString::number(alert.averagePrice, 'f', 2), S::rupeesCut(alert.stockValue))));
    }
    if (summary.alerts.size() > kStockRows) {
        QLabel *more = S::text(QStringLiteral("+ %1 more items need restocking")
                                   .arg(summary.alerts.size() - kStockRows),
            12, false, S::kRed, card);
        more->setObjectName(QStringLiteral("stockMore"));
        column->addWidget(more);
    }
    column->addStretch(1);
}

void fillVoucherList(DashboardCard *card, const Row &figures, bool sales)
{
    const QColor tone = sales ? S::kGreen : S::kBlue;
    const QVariantList entries = figures
                                     .value(sales ? QStringLiteral("lastThreeSales")
                                                  : QStringLiteral("lastThreePurchases"))
                                     .toList();
    QVBoxLayout *column = card->begin();
    column->addWidget(card->header(sales ? QStringLiteral("📈") : QStringLiteral("🛒"), tone,
        sales ? QStringLiteral("Sales Performance") : QStringLiteral("Purchase Summary"),
        sales ? QStringLiteral("Recent sales transactions")
              : QStringLiteral("Recent purchase transactions")));
    if (entries.isEmpty()) {
        QLabel *none = S::text(sales ? QStringLiteral("No recent sales found")
                                     : QStringLiteral("No recent purchases found"),
            14, false, S::secondaryText(card->isDark()), card);
        none->setObjectName(card->objectName() + QStringLiteral("Empty"));
        column->addWidget(none, 1, Qt::AlignCenter);
        return;
    }
    int i = 0;
    for (const QVariant &entry : entries) {
        const Row row = entry.toMap();
        QString party = row.value(QStringLiteral("partyName")).toString();
        if (party.isEmpty())
            party = sales ? QStringLiteral("Unknown Party") : QStringLiteral("Unknown Supplier");
        column->addWidget(
            card->tintedRow(sales ? QStringLiteral("🧾") : QStringLiteral("🛍"), tone, party,
                S::chip(S::rupees(row.value(QStringLiteral("amount")).toDouble()), tone, card),
                card->objectName() + QString::number(i++)));
    }
    column->addStretch(1);
}

} // namespace

QList<DashboardInsightCards::GstReminder> DashboardInsightCards::gstReminders(const QDate &today)
{
    const QDate next = QDate(today.year(), today.month(), 1).addMonths(1);
    return {{QStringLiteral("GSTR-1"), next.addDays(10)},
        {QStringLiteral("GSTR-3B"), next.addDays(19)}};
}

DashboardCard *DashboardInsightCards::stockAlerts(const QString &organizationId, Clock *clock)
{
    auto *card = new DashboardCard(QStringLiteral("dashboardStockAlerts"));
    const QDateTime now = Clock::orSystem(clock)->now();
    runAsync(
        card, [organizationId, now] { return StockSummary::forDashboard(organizationId, now); },
        [card](const AsyncResult<StockSummary> &result) {
            // A failed load keeps the placeholder: no figures are better than wrong ones.
            if (result.ok())
                fillStock(card, result.value());
        });
    return card;
}

DashboardCard *DashboardInsightCards::gstRemindersCard(const QDate &today)
{
    auto *card = new DashboardCard(QStringLiteral("dashboardGstReminders"));
    QVBoxLayout *column = card->begin();
    column->addWidget(card->header(QStringLiteral("🧾"), S::kOrange,
        QStringLiteral("GST Reminders"), QStringLiteral("Tax compliance alerts"),
        S::iconTile(QStringLiteral("⏰"), S::kOrange, card, 32)));
    int i = 0;
    for (const GstReminder &reminder : gstReminders(today)) {
        column->addWidget(card->tintedRow(QStringLiteral("🧾"), S::kOrange, reminder.type,
            S::chip(QStringLiteral("Pending"), S::kOrange, card),
            QStringLiteral("gstReminder%1").arg(i++), QStringLiteral("Due Soon")));
    }
    column->addStretch(1);
    return card;
}

DashboardCard *DashboardInsightCards::recentTransactions()
{
    auto *card = new DashboardCard(QStringLiteral("dashboardRecentTransactions"));
    runAsync(
        card, [] { return DashboardWidgetsService::getRecentTransactions(3); },
        [card](const AsyncResult<RowList> &result) {
            const RowList entries = result.valueOr({});
            if (entries.isEmpty())
                return card->showEmpty(QStringLiteral("🧾"), QColor(0x9E, 0x9E, 0x9E),
                    QStringLiteral("No Recent Transactions"));
            QVBoxLayout *column = card->begin();
            column->addWidget(
                card->header(QStringLiteral("🕘"), S::kBlue, QStringLiteral("Recent Transactions"),
                    QStringLiteral("Latest business activities")));
            int i = 0;
            for (const Row &entry : entries) {
                const QColor tone
                    = voucherColor(entry.value(QStringLiteral("transaction_type")).toString());
                column->addWidget(
                    card->tintedRow(tone == S::kGreen ? QStringLiteral("↑") : QStringLiteral("↓"),
                        tone, entry.value(QStringLiteral("party_name")).toString(),
                        S::chip(S::rupees(entry.value(QStringLiteral("total_amount")).toDouble()),
                            tone, card),
                        QStringLiteral("recentTransaction%1").arg(i++)));
            }
            column->addStretch(1);
        });
    return card;
}

DashboardCard *DashboardInsightCards::cashFlow(const QString &organizationId, Clock *clock)
{
    auto *card = new DashboardCard(QStringLiteral("dashboardCashFlow"));
    const QDateTime now = Clock::orSystem(clock)->now();
    runAsync(
        card, [organizationId, now] { return CashPosition::forDashboard(organizationId, now); },
        [card](const AsyncResult<CashPosition> &result) {
            const CashPosition cash = result.valueOr({});
            const bool rising = cash.net >= Money();
            const QColor tone = rising ? S::kGreen : S::kRed;
            const QString trend = rising ? QStringLiteral("📈") : QStringLiteral("📉");
            QVBoxLayout *column = card->begin();
            column->addWidget(card->header(trend, tone, QStringLiteral("Monthly Cash Flow"),
                QStringLiteral("Financial performance"),
                S::iconTile(QStringLiteral("👛"), tone, card, 32)));
            column->addWidget(
                card->tintedRow(QStringLiteral("↑"), S::kGreen, QStringLiteral("Cash Inflow"),
                    S::chip(S::rupees(cash.inflow.toDouble()), S::kGreen, card),
                    QStringLiteral("cashInflow")));
            column->addWidget(
                card->tintedRow(QStringLiteral("↓"), S::kRed, QStringLiteral("Cash Outflow"),
                    S::chip(S::rupees(cash.outflow.toDouble()), S::kRed, card),
                    QStringLiteral("cashOutflow")));
            // The sign shows in the colour and the trend, not in the figure.
            column->addWidget(card->tintedRow(trend, tone, QStringLiteral("Cash Balance"),
                S::chip(S::rupees(std::abs(cash.net.toDouble())), tone, card),
                QStringLiteral("cashBalance")));
            column->addStretch(1);
        });
    return card;
}

DashboardCard *DashboardInsightCards::salesPerformance(const QString &organizationId)
{
    auto *card = new DashboardCard(QStringLiteral("dashboardSalesPerformance"));
    runAsync(
        card,
        [organizationId] { return DashboardWidgetsService::getSalesPerformance(organizationId); },
        [card](
            const AsyncResult<Row> &result) { fillVoucherList(card, result.valueOr({}), true); });
    return card;
}

DashboardCard *DashboardInsightCards::purchaseSummary(const QString &organizationId)
{
    auto *card = new DashboardCard(QStringLiteral("dashboardPurchaseSummary"));
    runAsync(
        card,
        [organizationId] {
            return DashboardWidgetsService::getPurchasePerformance(organizationId);
        },
        [card](
            const AsyncResult<Row> &result) { fillVoucherList(card, result.valueOr({}), false); });
    return card;
}

DashboardCard *DashboardInsightCards::activeCustomers()
{
    auto *card = new DashboardCard(QStringLiteral("dashboardActiveCustomers"));
    runAsync(
        card, [] { return DashboardWidgetsService::countActiveCustomers(); },
        [card](const AsyncResult<int> &result) {
            QVBoxLayout *column = card->begin();
            column->addWidget(card->header(QStringLiteral("👥"), S::kOrange,
                QStringLiteral("Active Customers"), QStringLiteral("Debtors with entries")));
            column->addWidget(
                card->tintedRow(QStringLiteral("📊"), S::kOrange, QStringLiteral("Current Value"),
                    S::chip(result.ok() ? QString::number(result.value()) : QStringLiteral("—"),
                        S::kOrange, card),
                    QStringLiteral("activeCustomers")));
            column->addStretch(1);
        });
    return card;
}

} // namespace torvane
