/*
 * Takes the hosted backend's place when it cannot be used. Each operation that would reach the
 * server goes through one helper that throws a CloudError with status 503, while the message stays
 * readable through a static method without anything being thrown.
 */
#include "cloud/client/unavailable_backend.h"

#include "cloud/client/cloud_error.h"

namespace torvane::cloud {

namespace {

// Being noreturn lets the members below that return a value end in this call without a return
// statement.
[[noreturn]] void unavailable()
{
    throw CloudError(QStringLiteral("PGRST000"), UnavailableBackend::message(), {}, {}, 503);
}

} // namespace

QString UnavailableBackend::message()
{
    return QStringLiteral(
        "The hosted backend needs both a project address and its key (cloud_anon_key)");
}

QueryResult UnavailableBackend::run(const QueryDraft &)
{
    unavailable();
}

QVariant UnavailableBackend::rpc(const QString &, const QVariantMap &)
{
    unavailable();
}

// The work is never called, so nothing in it takes effect.
void UnavailableBackend::atomically(const std::function<void()> &)
{
    unavailable();
}

AuthResult UnavailableBackend::signUp(const QString &, const QString &)
{
    unavailable();
}

AuthResult UnavailableBackend::signIn(const QString &, const QString &)
{
    unavailable();
}

void UnavailableBackend::signOut(SignOutScope)
{
    unavailable();
}

// Does not throw: asking who is signed in gets the plain answer that nobody is.
std::optional<AuthSession> UnavailableBackend::currentSession() const
{
    return std::nullopt;
}

void UnavailableBackend::resetPasswordForEmail(const QString &)
{
    unavailable();
}

} // namespace torvane::cloud
