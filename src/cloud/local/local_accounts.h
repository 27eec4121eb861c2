#pragma once

#include "cloud/client/auth_session.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace SQLite {
class Database;
}

namespace torvane {
class Clock;
}

namespace torvane::cloud {

// The embedded store's own accounts: e-mail and an Argon2id hash, never the password; sessions
// with random tokens kept only as hashes. The current session is saved through SecretStore under
// `sessionKey` and restored by the next store opened on the same database.
// Not locked: LocalBackend serialises every call.
// Sessions last an hour, as the hosted ones do, and are renewed with their refresh token when
// due; a refresh token works once. A sign-in ends the session it replaces when this store
// started that one; signing out ends the current session and every one this store held before
// it, the one taken over from the saved sign-in included; signing out everywhere ends
// every session of the account, so another program on the same books loses its session at its
// next renewal.
class LocalAccounts
{
public:
    // Needs the tables of makeTables.
    LocalAccounts(SQLite::Database &db, QString sessionKey, bool cheapHashing, Clock *clock);
    // Makes the accounts' tables, and brings those of older builds up to date.
    static void makeTables(SQLite::Database &db);

    AuthResult signUp(const QString &email, const QString &password);
    AuthResult signIn(const QString &email, const QString &password);
    void signOut(SignOutScope scope);
    // Renews the current session when its hour is up; none when it was ended meanwhile.
    const std::optional<AuthSession> &current();

    static constexpr qint64 kSessionSeconds = 3600;

private:
    AuthSession startSession(const AuthUser &user);
    AuthSession saveSession(const AuthUser &user, const QString &replacedAccessHash);
    void restore();
    bool renew(const QString &accessToken, const QString &refreshToken, const QString &userId);
    std::optional<AuthUser> userById(const QString &id) const;

    SQLite::Database &m_db;
    QString m_sessionKey;
    bool m_cheapHashing;
    Clock *m_clock;
    std::optional<AuthSession> m_current;
    bool m_startedHere = false; // m_current was started by this store, not taken over
    QStringList m_takenOver; // access hashes of taken-over sessions a sign-in replaced
    QDateTime m_expiresAt;
};

} // namespace torvane::cloud
