#pragma once

#include "cloud/client/auth_session.h"
#include "cloud/client/query_draft.h"
#include "core/row_table.h"

#include <QVariant>

#include <functional>

namespace torvane::cloud {

struct QueryResult
{
    RowList rows;
    std::optional<qint64> count; // set for a count request
};

// Where the writes of a unit that did not end stand: none left, still being undone (the
// backend could not reach the store yet), or undone since the last look.
struct UndoStatus
{
    enum class State { Clear, Undoing, Undone };
    State state = State::Clear;
    QString cause; // why the unit did not end
};

// What a cloud backend offers the client. Every call is thread-safe and raises CloudError.
class Backend
{
public:
    virtual ~Backend() = default;

    virtual QueryResult run(const QueryDraft &draft) = 0;
    // The rows of a read as one table of shared column names.
    virtual RowTable runTable(const QueryDraft &draft)
    {
        return RowTable::fromRows(run(draft).rows);
    }
    virtual QVariant rpc(const QString &name, const QVariantMap &params) = 0;
    // Every row of a procedure that returns a set of rows.
    virtual RowList rpcRows(const QString &name, const QVariantMap &params)
    {
        RowList rows;
        for (const QVariant &row : rpc(name, params).toList())
            rows.append(row.toMap());
        return rows;
    }
    // The same rows as one table of shared column names.
    virtual RowTable rpcTable(const QString &name, const QVariantMap &params)
    {
        return RowTable::fromRows(rpcRows(name, params));
    }
    // Runs `work` as one unit: all of its writes or none. A unit started inside another joins it.
    virtual void atomically(const std::function<void()> &work) = 0;

    virtual AuthResult signUp(const QString &email, const QString &password) = 0;
    virtual AuthResult signIn(const QString &email, const QString &password) = 0;
    virtual void signOut(SignOutScope scope) = 0;
    virtual std::optional<AuthSession> currentSession() const = 0;
    // Asks for a password-reset e-mail to `email`; throws when it cannot be sent.
    virtual void resetPasswordForEmail(const QString &email) = 0;

    // Units of a store that commits them whole never need undoing.
    virtual UndoStatus undoStatus() const { return {}; }
    // Tries again to undo what a unit that did not end wrote; true when nothing is left.
    virtual bool finishUndo() { return true; }
    // The user has been told that the last save was undone.
    virtual void acknowledgeUndo() { }
};

} // namespace torvane::cloud
