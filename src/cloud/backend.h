#pragma once

#include "auth_session.h"
#include "query_draft.h"

#include <QVariant>

#include <functional>

namespace torvane::cloud {

struct QueryResult
{
    RowList rows;
    std::optional<qint64> count; // set for a count request
};

// What a cloud backend offers the client. Every call is thread-safe and raises CloudError.
class Backend
{
public:
    virtual ~Backend() = default;

    virtual QueryResult run(const QueryDraft &draft) = 0;
    virtual QVariant rpc(const QString &name, const QVariantMap &params) = 0;
    // Every row of a procedure that returns a set of rows.
    virtual RowList rpcRows(const QString &name, const QVariantMap &params)
    {
        RowList rows;
        for (const QVariant &row : rpc(name, params).toList())
            rows.append(row.toMap());
        return rows;
    }
    // Runs `work` as one unit: all of its writes or none. A unit started inside another joins it.
    virtual void atomically(const std::function<void()> &work) = 0;

    virtual AuthResult signUp(const QString &email, const QString &password) = 0;
    virtual AuthResult signIn(const QString &email, const QString &password) = 0;
    virtual void signOut() = 0;
    virtual std::optional<AuthSession> currentSession() const = 0;
    // Asks for a password-reset e-mail to `email`; throws when it cannot be sent.
    virtual void resetPasswordForEmail(const QString &email) = 0;
};

} // namespace torvane::cloud
