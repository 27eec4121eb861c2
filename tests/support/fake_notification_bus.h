#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace torvane::test {

// A private D-Bus daemon with a fake org.freedesktop.Notifications on it that records every
// Notify call. clientBus() is the connection the code under test uses.
class FakeNotificationBus : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call
    {
        QString appName;
        uint replacesId = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expiry = 0;
    };

    FakeNotificationBus();
    ~FakeNotificationBus() override;

    bool isRunning() const { return m_running; }
    QDBusConnection clientBus() const;
    const QList<Call> &calls() const { return m_calls; }
    // Runs the event loop until `count` calls arrived (or a generous IPC limit passed).
    bool waitForCalls(int count);

public slots:
    QStringList GetCapabilities();
    uint Notify(const QString &appName, uint replacesId, const QString &icon,
        const QString &summary, const QString &body, const QStringList &actions,
        const QVariantMap &hints, int expiry);

signals:
    void notified();

private:
    QProcess m_daemon;
    QString m_address;
    QString m_serviceName;
    QString m_clientName;
    bool m_running = false;
    QList<Call> m_calls;
};

} // namespace torvane::test
