/*
 * Runs a real D-Bus daemon as a child process and answers desktop notification calls on it, away
 * from the user's own session bus. The constructor starts the daemon, reads its address and
 * registers this object there; isRunning() turns true only if all of that worked. Calls from
 * clientBus() reach Notify through the event loop, which waitForCalls() turns.
 */
#include "support/fake_notification_bus.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSignalSpy>

namespace torvane::test {

FakeNotificationBus::FakeNotificationBus()
{
    // Qt keeps connections by name for the whole process, so the serial keeps a second instance
    // from getting the first one's connection.
    static int serial = 0;
    ++serial;
    m_serviceName = QStringLiteral("fake-notification-service-%1").arg(serial);
    m_clientName = QStringLiteral("fake-notification-client-%1").arg(serial);
    m_daemon.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(10'000))
        return;
    // Output can arrive in pieces, so this waits for a whole line; it gives up when a wait fails,
    // and an empty address then ends the setup.
    while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(10'000)) { }
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        return;
    QDBusConnection service = QDBusConnection::connectToBus(m_address, m_serviceName);
    // The object is registered before the service name, so whoever sees the name can already call
    // it.
    m_running = service.isConnected()
        && service.registerObject(
            QStringLiteral("/org/freedesktop/Notifications"), this, QDBusConnection::ExportAllSlots)
        && service.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

FakeNotificationBus::~FakeNotificationBus()
{
    QDBusConnection::disconnectFromBus(m_clientName);
    QDBusConnection::disconnectFromBus(m_serviceName);
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
}

QDBusConnection FakeNotificationBus::clientBus() const
{
    return QDBusConnection::connectToBus(m_address, m_clientName);
}

// The count covers all calls since construction, not those since the last wait.
bool FakeNotificationBus::waitForCalls(int count)
{
    // An IPC round trip, not a behaviour timer: the limit only stops a broken test hanging.
    QDeadlineTimer limit(10'000);
    while (m_calls.size() < count && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return m_calls.size() >= count;
}

QStringList FakeNotificationBus::GetCapabilities()
{
    return {QStringLiteral("body")};
}

uint FakeNotificationBus::Notify(const QString &appName, uint replacesId, const QString &icon,
    const QString &summary, const QString &body, const QStringList &actions,
    const QVariantMap &hints, int expiry)
{
    m_calls.append({appName, replacesId, icon, summary, body, actions, hints, expiry});
    emit notified();
    // Ids start at 1, as the call is already appended, and are new even when replacesId is set.
    return uint(m_calls.size());
}

} // namespace torvane::test
