/*
 * Shows desktop notifications over D-Bus and repeats a fixed set of daily reminders. initialize()
 * sends a probe without waiting, and only a good answer sets m_ready, which
 * showLocalNotification() checks before it sends anything. The reminders run apart from that: each
 * waits for its hour, shows itself and sets its own next timer. Scheduling may therefore come
 * before the probe is answered; whatever falls due until then is dropped.
 */
#include "notification_service.h"

#include "core/console.h"
#include "core/context_slot.h"
#include "core/zamko_logger.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace torvane {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr qint64 kDayMs = 86'400'000;

} // namespace

const QList<NotificationService::Reminder> &NotificationService::reminders()
{
    static const QList<Reminder> list = {
        {9, QStringLiteral("Good Morning! 🌅"),
            QStringLiteral("Start your business day with Zamko")},
        {14, QStringLiteral("Afternoon Check! ☀️"),
            QStringLiteral("Review your transactions and accounts")},
        {18, QStringLiteral("Evening Update! 🌆"), QStringLiteral("Check daily sales and expenses")},
        {21, QStringLiteral("Day Summary! 🌙"),
            QStringLiteral("Review today's business performance")},
    };
    return list;
}

NotificationService &NotificationService::instance()
{
    // This is a reference into the context's slot, so the assignment below stores the service
    // there and later calls find it.
    std::unique_ptr<NotificationService> &service = ContextSlot<Holder>::get().service;
    if (!service)
        service
            = std::make_unique<NotificationService>(QDBusConnection::sessionBus(), Clock::system());
    return *service;
}

// The clock is held as a plain pointer and not deleted here, so it has to outlive the service.
NotificationService::NotificationService(const QDBusConnection &bus, Clock *clock, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_clock(Clock::orSystem(clock))
{ }

void NotificationService::initialize()
{
    if (!m_bus.isConnected()) {
        ZamkoLogger::warning(QStringLiteral("Desktop notifications off: no session bus (%1)")
                                 .arg(m_bus.lastError().message()),
            QStringLiteral("NotificationService"));
        return;
    }
    const QDBusMessage probe = QDBusMessage::createMethodCall(
        kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    // The call is asynchronous, so a slow notification service does not block the caller. The
    // watcher is a child of this object and goes with it if no answer comes.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(probe), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
            // The watcher is still emitting its signal here, so it is deleted later, from the
            // event loop.
            call->deleteLater();
            if (call->isError()) {
                ZamkoLogger::warning(
                    QStringLiteral("Desktop notifications off: %1").arg(call->error().message()),
                    QStringLiteral("NotificationService"));
                return;
            }
            // Set before ready() is emitted, so a slot connected to it can already show a
            // notification.
            m_ready = true;
            Console::done(QStringLiteral("Notification service ready"));
            emit ready();
        });
}

qint64 NotificationService::millisecondsUntil(const QDateTime &now, int hour)
{
    // At 10:30, hour 14 is 12,600,000 ms away; hour 9 has passed, so it moves to tomorrow,
    // 81,000,000 ms away.
    QDateTime at(now.date(), QTime(hour, 0));
    if (at < now)
        at = at.addSecs(86'400);
    return now.msecsTo(at);
}

void NotificationService::scheduleRedodivuReminder()
{
    // The root may be rebuilt (a theme change); the reminders are armed once per run.
    if (m_armed)
        return;
    m_armed = true;
    for (const Reminder &reminder : reminders())
        arm(reminder);
}

void NotificationService::arm(const Reminder &reminder)
{
    const qint64 wait = millisecondsUntil(m_clock->now(), reminder.hour);
    // The reminder is captured by value, so the callback does not depend on the caller's
    // reference.
    m_clock->after(wait, this, [this, reminder] { repeatDaily(reminder); });
}

// Each run sets exactly one further timer, whether or not the notification could be shown, so the
// reminders go on while the service is not ready.
void NotificationService::repeatDaily(const Reminder &reminder)
{
    showLocalNotification(reminder.title, reminder.body);
    m_clock->after(kDayMs, this, [this, reminder] { repeatDaily(reminder); });
}

void NotificationService::showLocalNotification(const QString &title, const QString &body)
{
    if (!m_ready)
        return;
    QDBusMessage notify
        = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // Order and types must match the Notify signature, hence uint(0) and int(-1). Id 0 replaces no
    // earlier notification, and -1 leaves the display time to the server.
    notify << kApplicationName << uint(0) << QString() << title << body << QStringList()
           << QVariantMap() << int(-1);
    // The returned id is not used; the call is not waited for.
    m_bus.asyncCall(notify);
}

} // namespace torvane
