/*
 * Passes calls on to the shared backend and tells TableWrites about those that may have changed
 * data. Queries made by from() share ownership of the backend, so they can outlive this client.
 * Account calls go straight through.
 */
#include "cloud/client/cloud_client.h"

#include "cloud/client/backend.h"
#include "cloud/client/table_writes.h"

namespace torvane::cloud {

CloudClient::CloudClient(std::shared_ptr<Backend> backend)
    : m_backend(std::move(backend))
{ }

Query CloudClient::from(const QString &table) const
{
    return Query(m_backend, table);
}

QVariant CloudClient::rpc(const QString &name, const QVariantMap &params) const
{
    // Reported before the call, so a procedure that throws has been counted too.
    TableWrites::procedureCalled(name);
    return m_backend->rpc(name, params);
}

RowList CloudClient::rpcRows(const QString &name, const QVariantMap &params) const
{
    TableWrites::procedureCalled(name);
    return m_backend->rpcRows(name, params);
}

RowTable CloudClient::rpcTable(const QString &name, const QVariantMap &params) const
{
    TableWrites::procedureCalled(name);
    return m_backend->rpcTable(name, params);
}

// An exception from the work or the backend reaches the caller unchanged, after every table is
// reported as written. On success nothing is reported here.
void CloudClient::atomically(const std::function<void()> &work) const
{
    try {
        m_backend->atomically(work);
    } catch (...) {
        // What the unit wrote went back, so rows read inside it may no longer hold.
        TableWrites::wroteAll();
        throw;
    }
}

AuthResult CloudClient::signUp(const QString &email, const QString &password) const
{
    return m_backend->signUp(email, password);
}

AuthResult CloudClient::signIn(const QString &email, const QString &password) const
{
    return m_backend->signIn(email, password);
}

void CloudClient::resetPasswordForEmail(const QString &email) const
{
    m_backend->resetPasswordForEmail(email);
}

void CloudClient::signOut(SignOutScope scope) const
{
    m_backend->signOut(scope);
}

std::optional<AuthSession> CloudClient::currentSession() const
{
    return m_backend->currentSession();
}

} // namespace torvane::cloud
