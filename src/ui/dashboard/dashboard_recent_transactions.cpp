/*
 * Requests three transactions as the card is made and builds the content when the answer arrives.
 * Each row gets its arrow and hue from directionOf, which looks only at the transaction type. An
 * empty answer, or a failed one, shows the empty state instead of a heading with no rows.
 */
#include "ui/dashboard/dashboard_recent_transactions.h"

#include "services/organization/dashboard_widgets_service.h"
#include "ui/dashboard/dashboard_style.h"
#include "ui/foundation/run_async.h"

#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

using S = DashboardStyle;

// How one row shows its transaction: the arrow is its icon, and the hue colours both the row and
// the amount chip.
struct Direction
{
    QString arrow;
    S::Hue tone;
};

// Money coming in (receipts, sales) rises in green; a transfer between cash and bank only moves
// it, neither in nor out; anything else goes out in red.
Direction directionOf(const QString &type)
{
    if (type == u"RECEIPT" || type == u"SALE")
        return {QStringLiteral("↑"), S::green()};
    if (type == u"CONTRA")
        return {QStringLiteral("⇄"), S::blue()};
    // Also reached by an empty or unknown type, since the comparisons above are exact and
    // case-sensitive.
    return {QStringLiteral("↓"), S::red()};
}

} // namespace

DashboardRecentTransactions::DashboardRecentTransactions(QWidget *parent)
    : DashboardCard(QStringLiteral("dashboardRecentTransactions"), parent)
{
    DashboardCard *card = this;
    runAsync(
        card, [] { return DashboardWidgetsService::getRecentTransactions(3); },
        [card](const AsyncResult<RowList> &result) {
            // A failed load turns into an empty list here, so the branch below handles both cases.
            const RowList entries = result.valueOr({});
            if (entries.isEmpty())
                return card->showEmpty(QStringLiteral("🧾"), S::Hue::Muted,
                    QStringLiteral("No Recent Transactions"));
            QVBoxLayout *column = card->begin();
            column->addWidget(
                card->header(QStringLiteral("🕘"), S::blue(), QStringLiteral("Recent Transactions"),
                    QStringLiteral("Latest business activities")));
            int i = 0;
            for (const Row &entry : entries) {
                const auto [arrow, tone]
                    = directionOf(entry.value(QStringLiteral("transaction_type")).toString());
                // The sign of the amount plays no part in the colour; a SALE stays green whatever
                // its total.
                column->addWidget(card->tintedRow(arrow, tone,
                    entry.value(QStringLiteral("party_name")).toString(),
                    S::chip(S::rupees(entry.value(QStringLiteral("total_amount")).toDouble()), tone,
                        card),
                    QStringLiteral("recentTransaction%1").arg(i++)));
            }
            column->addStretch(1);
        });
}

} // namespace torvane
