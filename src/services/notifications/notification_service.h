#pragma once

#include "core/clock.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <memory>

namespace torvane {

// The four daily business reminders (9, 14, 18 and 21 h), shown as desktop notifications through
// org.freedesktop.Notifications on the session bus. The application's own timers keep the times,
// so nothing shows while it is closed. Without a bus or a notification service the reminders
// still tick and show nothing; the reason is logged once.
//
//   NotificationService::instance().initialize();
//   NotificationService::instance().scheduleRedodivuReminder(); // arms once; later calls do
//   nothing
class NotificationService : public QObject
{
    Q_OBJECT

public:
    static inline const QString kApplicationName = QStringLiteral("Zamko Duroriro");

    struct Reminder
    {
        int hour;
        QString title;
        QString body;
    };
    static const QList<Reminder> &reminders();

    // The application's service on the session bus and the system clock, made on first use.
    static NotificationService &instance();
    // Where that one lives: the application context owns it.
    struct Holder
    {
        std::unique_ptr<NotificationService> service;
    };

    NotificationService(const QDBusConnection &bus, Clock *clock, QObject *parent = nullptr);

    // Probes the service (GetCapabilities); ready() follows once it answered.
    void initialize();
    void scheduleRedodivuReminder();
    void showLocalNotification(const QString &title, const QString &body);
    bool isReady() const { return m_ready; }

    // Milliseconds from `now` to the next `hour`:00 (0 when it is that moment).
    static qint64 millisecondsUntil(const QDateTime &now, int hour);

signals:
    void ready();

private:
    void arm(const Reminder &reminder);
    void repeatDaily(const Reminder &reminder);

    QDBusConnection m_bus;
    Clock *m_clock;
    bool m_ready = false;
    bool m_armed = false;
};

} // namespace torvane
