#pragma once

#include "cloud/client/auth_session.h"
#include "cloud/client/query.h"

#include <QVariant>

#include <functional>
#include <memory>

namespace torvane::cloud {

class Backend;

// The one cloud client of the process: table queries, remote procedures, all-or-nothing units
// and the account calls, all answered by one backend.
class CloudClient
{
public:
    explicit CloudClient(std::shared_ptr<Backend> backend);

    Query from(const QString &table) const;
    QVariant rpc(const QString &name, const QVariantMap &params = {}) const;
    // Every row of a procedure that returns rows, read in pages where the backend caps replies:
    //   db().rpcRows("account_totals", {{"p_to", "2025-03-31"}});
    RowList rpcRows(const QString &name, const QVariantMap &params = {}) const;
    // The same rows as one table, no map per row.
    RowTable rpcTable(const QString &name, const QVariantMap &params = {}) const;
    // Runs `work` as one unit; on any error every write of the unit is undone and the error
    // is raised again. A unit inside another joins it.
    void atomically(const std::function<void()> &work) const;

    AuthResult signUp(const QString &email, const QString &password) const;
    AuthResult signIn(const QString &email, const QString &password) const;
    void signOut(SignOutScope scope = SignOutScope::ThisDevice) const;
    void resetPasswordForEmail(const QString &email) const;
    std::optional<AuthSession> currentSession() const;

    Backend &backend() const { return *m_backend; }

private:
    std::shared_ptr<Backend> m_backend;
};

} // namespace torvane::cloud
