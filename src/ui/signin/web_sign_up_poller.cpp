/*
 * Takes a web sign-up from the browser back into the program by asking again and again whether its
 * hand-over row has arrived. start() resets the run and arms schedule(), whose timer counts a tick
 * and calls runTick(). The worker part of runTick() fills a TickOutcome and touches no members;
 * the completion part reads it, stops the poll when something was found and emits the matching
 * signal. m_generation ties an answer to its run, so both start() and stop() make late answers
 * count for nothing.
 */
#include "web_sign_up_poller.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/context_store.h"
#include "services/base/organization_service.h"
#include "services/signin/web_sign_up_handover.h"
#include "ui/foundation/run_async.h"

#include <QDesktopServices>

namespace torvane {

namespace {
bool openInBrowser(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

struct OpenerSeam
{
    WebSignUpPoller::Opener open = openInBrowser;
};

// Returns a reference into the current context, so setOpener() can assign through it and
// startFromWeb() sees the change.
WebSignUpPoller::Opener &opener()
{
    return ContextStore::current().get<OpenerSeam>().open;
}

// Carries one look's answer from the worker to the completion; result is filled for SignedIn and
// error for Failed, while email is set as soon as a row was found.
struct TickOutcome
{
    enum Kind { Nothing, SignedIn, NewOrganization, Failed } kind = Nothing;
    cloud::AuthResult result;
    QString email;
    QString error;
};
} // namespace

WebSignUpPoller::WebSignUpPoller(Clock *clock, QObject *parent)
    : QObject(parent)
    , m_clock(Clock::orSystem(clock))
{ }

void WebSignUpPoller::setOpener(Opener open)
{
    opener() = open ? std::move(open) : WebSignUpPoller::Opener(openInBrowser);
}

bool WebSignUpPoller::startFromWeb(int knownOrganizations)
{
    const QString token = WebSignUpHandover::newToken();
    const QUrl address = WebSignUpHandover::signUpAddress(token);
    if (address.isEmpty() || !opener()(address))
        return false;
    start(token, knownOrganizations);
    return true;
}

void WebSignUpPoller::start(const QString &token, int knownOrganizations)
{
    // Without this cancel a restart would leave two timer chains counting the same m_tick.
    m_clock->cancel(m_timer);
    ++m_generation;
    m_token = token;
    m_known = knownOrganizations;
    m_tick = 0;
    // An older look may still be running, but its generation no longer matches, so it returns
    // before it could clear this flag for the new run.
    m_tickRunning = false;
    if (!m_polling) {
        m_polling = true;
        emit pollingChanged(true);
    }
    schedule();
}

void WebSignUpPoller::stop()
{
    m_clock->cancel(m_timer);
    ++m_generation;
    if (m_polling) {
        m_polling = false;
        emit pollingChanged(false);
    }
}

void WebSignUpPoller::schedule()
{
    // The timer fires once and re-arms itself up to tick 61. That last look is normally still
    // running here, so its completion ends the poll; the stop() below covers a look that is
    // already done.
    m_timer = m_clock->after(kIntervalMs, this, [this] {
        ++m_tick;
        runTick();
        if (m_polling && m_tick < kLastTick)
            schedule();
        else if (m_tick >= kLastTick && !m_tickRunning)
            stop();
    });
}

void WebSignUpPoller::runTick()
{
    Console::print(QStringLiteral("🔍 Polling for auth callbacks... (tick: %1)").arg(m_tick));
    // A tick still waiting for the cloud is not overlapped, so a row is never taken twice.
    if (m_tickRunning)
        return;
    m_tickRunning = true;
    const quint64 generation = m_generation;
    const QString token = m_token;
    const int known = m_known;
    runAsync(
        this,
        [token, known] {
            TickOutcome outcome;
            std::optional<Row> callback;
            try {
                callback = WebSignUpHandover::take(token);
            } catch (const std::exception &) {
                return outcome; // a failed look is ignored; the next tick tries again
            }
            if (callback) {
                outcome.email = callback->value(QStringLiteral("email")).toString();
                Console::print(QStringLiteral("✅ Processing auth callback: ") + outcome.email);
                try {
                    outcome.result = WebSignUpHandover::signIn(*callback);
                    outcome.kind = TickOutcome::SignedIn;
                } catch (const std::exception &error) {
                    outcome.kind = TickOutcome::Failed;
                    outcome.error = QString::fromUtf8(error.what());
                }
                return outcome;
            }
            try {
                const std::optional<QString> userId = SupabaseService::getCurrentUserId();
                // An account that had 2 organizations at the start counts as changed from the
                // third on.
                if (userId && OrganizationService::getOrganizationsByUserId(*userId).size() > known)
                    outcome.kind = TickOutcome::NewOrganization;
            } catch (const std::exception &) { }
            return outcome;
        },
        [this, generation](const AsyncResult<TickOutcome> &done) {
            if (generation != m_generation)
                return;
            m_tickRunning = false;
            // A run that failed as a whole yields the default outcome, Nothing, and polling goes
            // on.
            const TickOutcome outcome = done.valueOr({});
            switch (outcome.kind) {
            case TickOutcome::Nothing:
                if (m_tick >= kLastTick)
                    stop();
                return;
            case TickOutcome::SignedIn:
                // Stopping before the signal lets a slot see isPolling() as false and start a new
                // poll that is not stopped here.
                stop();
                if (outcome.result.user) {
                    Console::print(QStringLiteral("✅ Auto-login successful for: ")
                        + outcome.result.user->email);
                    emit signedIn(outcome.result, outcome.email);
                } else {
                    Console::print(QStringLiteral("❌ Auto-login failed: No user returned"));
                }
                return;
            case TickOutcome::NewOrganization:
                stop();
                emit newOrganization();
                return;
            case TickOutcome::Failed:
                stop();
                Console::print(QStringLiteral("❌ Auto-login error: ") + outcome.error);
                emit failed(QStringLiteral("Auto-login failed: ") + outcome.error);
                return;
            }
        });
}

} // namespace torvane
