#include "ui/dashboard/dashboard_recent_transactions.h"

#include "services/organization/dashboard_widgets_service.h"
#include "ui/dashboard/dashboard_style.h"
#include "ui/foundation/run_async.h"

#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

using S = DashboardStyle;

QColor voucherColor(const QString &type)
{
    // Money coming in: receipts and sales.
    return type == u"RECEIPT" || type == u"SALE" ? S::kGreen : S::kRed;
}

} // namespace

DashboardRecentTransactions::DashboardRecentTransactions(QWidget *parent)
    : DashboardCard(QStringLiteral("dashboardRecentTransactions"), parent)
{
    DashboardCard *card = this;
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
}

} // namespace torvane
