/*
 * Holds what several insight cards have in common: the date arithmetic for the GST reminders, and
 * a routine that fills a given card with recent vouchers. The sales and purchase cards call that
 * routine with their loaded figures and a flag that picks the key, hue, glyphs and wording. Both
 * functions are static and keep nothing between calls.
 */
#include "ui/dashboard/dashboard_insight_cards.h"

#include "ui/dashboard/dashboard_card.h"
#include "ui/dashboard/dashboard_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

using S = DashboardStyle;

} // namespace

QList<DashboardInsightCards::GstReminder> DashboardInsightCards::gstReminders(const QDate &today)
{
    // Starting from the 1st keeps addMonths from shortening the day, as it would from 31 January.
    // December rolls into the next year: 15 December 2024 gives 1 January 2025, hence 11 and 20
    // January.
    const QDate next = QDate(today.year(), today.month(), 1).addMonths(1);
    return {{QStringLiteral("GSTR-1"), next.addDays(10)},
        {QStringLiteral("GSTR-3B"), next.addDays(19)}};
}

void DashboardInsightCards::fillVoucherList(DashboardCard *card, const Row &figures, bool sales)
{
    const S::Hue tone = sales ? S::green() : S::blue();
    // A missing key gives an invalid QVariant, whose list is empty, so empty figures end in the
    // "No recent" line below.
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
            14, false, "muted", card);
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
        // Rows keep the order and number of the entries; nothing here sorts them or stops at
        // three.
        column->addWidget(
            card->tintedRow(sales ? QStringLiteral("🧾") : QStringLiteral("🛍"), tone, party,
                S::chip(S::rupees(row.value(QStringLiteral("amount")).toDouble()), tone, card),
                card->objectName() + QString::number(i++)));
    }
    column->addStretch(1);
}

} // namespace torvane
