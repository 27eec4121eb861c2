#pragma once

#include "core/clock.h"
#include "services/trade/rental_reminders.h"

#include <QFrame>

#include <functional>

class QVBoxLayout;

namespace torvane {

class DashboardCard;

// The rental reminders card: the earliest due rental of the week ahead or past, how many more
// there are, and how far through its period it is. It reads the rentals when made and every ten
// minutes after; `onLoaded` hears how many rentals the account has, due or not.
class DashboardRentalReminders : public QFrame
{
    Q_OBJECT

public:
    static constexpr qint64 kReloadMs = 600 * 1000;

    explicit DashboardRentalReminders(Clock *clock = nullptr, QWidget *parent = nullptr);
    ~DashboardRentalReminders() override;

    void setOnLoaded(std::function<void(qsizetype rentals)> onLoaded)
    {
        m_onLoaded = std::move(onLoaded);
    }
    void reload();

private:
    void show(const QList<RentalReminders::Reminder> &reminders);
    QWidget *row(const RentalReminders::Reminder &reminder);

    Clock *m_clock;
    Clock::TimerId m_timer = 0;
    DashboardCard *m_card;
    std::function<void(qsizetype)> m_onLoaded;
};

} // namespace torvane
