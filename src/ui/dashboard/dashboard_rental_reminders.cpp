/*
 * Shows one rental reminder in full inside an inner card and keeps it fresh with a timer. reload
 * re-arms the timer, puts the card into its loading state and starts the query; the answer goes to
 * show, which rebuilds the card and calls row for the first reminder, and then to the onLoaded
 * callback. The clock supplies both the time for the query and the timer, so the destructor has to
 * cancel the timer on that same clock.
 */
#include "ui/dashboard/dashboard_rental_reminders.h"

#include "ui/dashboard/dashboard_card.h"
#include "ui/dashboard/dashboard_style.h"
#include "ui/foundation/run_async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace torvane {

namespace {

using S = DashboardStyle;

// Colours the whole row by urgency. Upcoming takes the blue return after the switch; with no
// default label, a compiler can still warn about a status that has no case.
S::Hue statusHue(RentalReminders::Status status)
{
    switch (status) {
    case RentalReminders::Status::Overdue:
        return S::red();
    case RentalReminders::Status::DueSoon:
        return S::orange();
    case RentalReminders::Status::Upcoming:
        break;
    }
    return S::blue();
}

} // namespace

// Clock::orSystem handles the default null clock. The inner card must exist before reload runs,
// because reload calls showLoading on it at once.
DashboardRentalReminders::DashboardRentalReminders(Clock *clock, QWidget *parent)
    : QFrame(parent)
    , m_clock(Clock::orSystem(clock))
{
    setObjectName(QStringLiteral("dashboardRentalReminders"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    m_card = new DashboardCard(QStringLiteral("rentalRemindersCard"), this);
    frame->addWidget(m_card);
    reload();
}

DashboardRentalReminders::~DashboardRentalReminders()
{
    m_clock->cancel(m_timer);
}

void DashboardRentalReminders::reload()
{
    // Drops the pending timer first, so a reload called from outside restarts the ten minutes
    // instead of leaving two timers running.
    m_clock->cancel(m_timer);
    // Armed before the load starts, so a failed load doesn't end the cycle.
    m_timer = m_clock->after(kReloadMs, this, [this] { reload(); });
    m_card->showLoading();
    const QDateTime now = m_clock->now();
    runAsync(
        this, [now] { return RentalReminders::load(now); },
        [this](const AsyncResult<RentalReminders::Loaded> &result) {
            // A failed load falls back to a default Loaded, so the callback is still told, if one
            // is set.
            const RentalReminders::Loaded loaded = result.valueOr({});
            show(loaded.reminders);
            if (m_onLoaded)
                m_onLoaded(loaded.rentals);
        });
}

void DashboardRentalReminders::show(const QList<RentalReminders::Reminder> &reminders)
{
    if (reminders.isEmpty())
        return m_card->showEmpty(
            QStringLiteral("🏢"), S::green(), QStringLiteral("No Rental Reminders"));
    QVBoxLayout *column = m_card->begin();
    QLabel *count = S::chip(QString::number(reminders.size()), S::purple(), m_card);
    count->setObjectName(QStringLiteral("rentalReminderCount"));
    column->addWidget(m_card->header(QStringLiteral("🏢"), S::purple(),
        QStringLiteral("Rental Reminders"), QStringLiteral("Rent payment alerts"), count));
    // Only the first reminder gets a row, so the list has to arrive with the earliest due in
    // front. Four reminders give one row and "+3 more rental reminders".
    column->addWidget(row(reminders.first()));
    if (reminders.size() > 1) {
        QLabel *more
            = S::text(QStringLiteral("+%1 more rental reminders").arg(reminders.size() - 1), 12,
                false, "muted", m_card);
        more->setObjectName(QStringLiteral("rentalRemindersMore"));
        column->addWidget(more);
    }
    column->addStretch(1);
}

QWidget *DashboardRentalReminders::row(const RentalReminders::Reminder &reminder)
{
    const S::Hue tone = statusHue(reminder.status);
    QWidget *box = S::tintedBox(tone, m_card);
    box->setObjectName(QStringLiteral("rentalReminder"));
    auto *column = new QVBoxLayout(box);
    auto *line = new QHBoxLayout;
    line->addWidget(S::iconTile(QStringLiteral("🏠"), tone, box, 32));
    auto *texts = new QVBoxLayout;
    auto *names = new QHBoxLayout;
    QLabel *name = S::text(
        reminder.propertyName + QStringLiteral(" - ") + reminder.tenantName, 14, true, "text", box);
    name->setObjectName(QStringLiteral("rentalReminderName"));
    names->addWidget(name, 1);
    // The voucher number appears only past three quarters of the period; exactly 0.75 leaves it
    // out.
    if (reminder.progress > 0.75)
        names->addWidget(S::chip(reminder.voucherNo, S::orange(), box));
    texts->addLayout(names);
    QLabel *due = S::text(reminder.dueText(), 12, false, tone, box);
    due->setObjectName(QStringLiteral("rentalReminderDue"));
    texts->addWidget(due);
    line->addLayout(texts, 1);
    QLabel *rent = S::chip(S::rupees(reminder.rentAmount), tone, box);
    rent->setObjectName(QStringLiteral("rentalReminderRent"));
    line->addWidget(rent);
    column->addLayout(line);
    // A rental whose progress is 0 gets no bar at all, rather than an empty one.
    if (reminder.progress > 0) {
        auto *progressRow = new QHBoxLayout;
        progressRow->addWidget(S::text(QStringLiteral("⏱"), 12, false, tone, box));
        auto *bar = new QProgressBar(box);
        bar->setRange(0, 1000);
        // The bar counts in thousandths and the label below in whole percent, both cut: 0.875 sets
        // the bar to 875 and the label to "87%".
        bar->setValue(int(reminder.progress * 1000));
        bar->setTextVisible(false);
        bar->setFixedHeight(6);
        progressRow->addWidget(bar, 1);
        QLabel *share
            = S::paleChip(QStringLiteral("%1%").arg(int(reminder.progress * 100)), tone, box);
        share->setObjectName(QStringLiteral("rentalReminderProgress"));
        progressRow->addWidget(share);
        column->addLayout(progressRow);
    }
    return box;
}

} // namespace torvane
