/*
 * Fills the card once, while it is being built, with a "Pending" row for each reminder that
 * DashboardInsightCards works out from the given date. Nothing is loaded or refreshed, so a card
 * left open past the end of a month keeps the reminders it was made with.
 */
#include "ui/dashboard/dashboard_gst_reminders.h"

#include "ui/dashboard/dashboard_insight_cards.h"
#include "ui/dashboard/dashboard_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

using S = DashboardStyle;

} // namespace

DashboardGSTReminders::DashboardGSTReminders(const QDate &today, QWidget *parent)
    : DashboardCard(QStringLiteral("dashboardGstReminders"), parent)
{
    DashboardCard *card = this;
    QVBoxLayout *column = card->begin();
    column->addWidget(card->header(QStringLiteral("🧾"), S::orange(),
        QStringLiteral("GST Reminders"), QStringLiteral("Tax compliance alerts"),
        S::iconTile(QStringLiteral("⏰"), S::orange(), card, 32)));
    int i = 0;
    for (const DashboardInsightCards::GstReminder &reminder :
        DashboardInsightCards::gstReminders(today)) {
        // The counter gives the rows distinct object names, gstReminder0 and gstReminder1.
        column->addWidget(card->tintedRow(QStringLiteral("🧾"), S::orange(), reminder.type,
            S::chip(QStringLiteral("Pending"), S::orange(), card),
            QStringLiteral("gstReminder%1").arg(i++), QStringLiteral("Due Soon")));
    }
    column->addStretch(1);
}

} // namespace torvane
