#pragma once

#include "auth_session.h"

#include <QString>

#include <optional>

namespace SQLite {
class Database;
}

namespace torvane::cloud {

// The embedded store's own accounts: e-mail and an Argon2id hash, never the password; sessions
// with random tokens kept only as hashes. The current session is saved through SecretStore under
// `sessionKey` and restored by the next store opened on the same database.
// Not locked: LocalBackend serialises every call.
class LocalAccounts
{
public:
    LocalAccounts(SQLite::Database &db, QString sessionKey, bool cheapHashing);

    AuthResult signUp(const QString &email, const QString &password);
    AuthResult signIn(const QString &email, const QString &password);
    void signOut();
    const std::optional<AuthSession> &current() const { return m_current; }

private:
    AuthSession startSession(const AuthUser &user);
    void restore();
    std::optional<AuthUser> userById(const QString &id) const;

    SQLite::Database &m_db;
    QString m_sessionKey;
    bool m_cheapHashing;
    std::optional<AuthSession> m_current;
};

} // namespace torvane::cloud
