#pragma once

#include "cloud/client/auth_session.h"
#include "core/clock.h"

#include <QObject>
#include <QUrl>

#include <functional>

namespace torvane {

// After the web sign-up page is opened, looks every 2 s (61 looks at most) for the hand-over
// row made for this installation's token, or for a new organization of the signed-in account.
class WebSignUpPoller : public QObject
{
    Q_OBJECT

public:
    static constexpr int kIntervalMs = 2000;
    static constexpr int kLastTick = 61;
    using Opener = std::function<bool(const QUrl &)>;

    explicit WebSignUpPoller(Clock *clock = nullptr, QObject *parent = nullptr);

    // How addresses reach the browser; tests hand in their own so nothing is opened. Null
    // restores the system browser.
    static void setOpener(Opener opener);

    // Opens the sign-up page with a fresh token and starts looking; false (and no poll) when
    // no address is set or it cannot be opened.
    bool startFromWeb(int knownOrganizations);
    // (Re)starts with tick 1 for `token`.
    void start(const QString &token, int knownOrganizations);
    void stop();
    bool isPolling() const { return m_polling; }
    int tick() const { return m_tick; }

signals:
    void pollingChanged(bool polling);
    void signedIn(const cloud::AuthResult &result, const QString &email);
    void newOrganization();
    void failed(const QString &message);

private:
    void schedule();
    void runTick();

    Clock *m_clock;
    Clock::TimerId m_timer = 0;
    QString m_token;
    int m_known = 0;
    int m_tick = 0;
    quint64 m_generation = 0;
    bool m_polling = false;
    bool m_tickRunning = false;
};

} // namespace torvane
