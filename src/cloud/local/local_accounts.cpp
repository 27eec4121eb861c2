#include "cloud/local/local_accounts.h"

#include "cloud/client/cloud_error.h"
#include "core/clock.h"
#include "core/date_format.h"
#include "core/json_text.h"
#include "core/secret_store.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sodium.h>

namespace torvane::cloud {

namespace {

QString randomToken()
{
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes)
            .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Tokens are long random values, so a fast keyed-free hash is enough to keep them unusable at rest.
QString tokenHash(const QString &token)
{
    const QByteArray in = token.toUtf8();
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char *>(in.constData()),
        size_t(in.size()), nullptr, 0);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(out), sizeof out).toHex());
}

CloudError authError(const QString &code, const QString &message, int status)
{
    return CloudError(code, message, {}, {}, status);
}

// Hashes of a text nobody signs in with, made with the same settings as real ones: an unknown
// e-mail is checked against one, so its refusal takes as long as a wrong password's.
const char kDummyHash[] = "$argon2id$v=19$m=65536,t=2,p=1$XG6aWtUC57/xs7uQu3lhvg$"
                          "rAS6WJ7sbzmPW7R22C/jywVHyuiAv4RJV6koM2z3G+U";
const char kCheapDummyHash[] = "$argon2id$v=19$m=8,t=1,p=1$e8aC3lMCJRjQyZowY1XDuA$E+"
                               "6z330uwS3XWJQddvRfeUFEGg1UfD3b8pn/HISzFVU";

// Asked on every call of the store, so the system clock is read without the local-time
// conversions (each a look at the zone file) that QDateTime::currentDateTime makes.
qint64 msecsNow(Clock *clock)
{
    return clock == Clock::system() ? QDateTime::currentMSecsSinceEpoch()
                                    : clock->now().toMSecsSinceEpoch();
}

} // namespace

void LocalAccounts::makeTables(SQLite::Database &db)
{
    db.exec("CREATE TABLE IF NOT EXISTS torvane_auth_users (id TEXT PRIMARY KEY, email TEXT NOT "
            "NULL UNIQUE, "
            "password_hash TEXT NOT NULL, user_metadata TEXT NOT NULL DEFAULT '{}', created_at "
            "TEXT NOT NULL)");
    db.exec("CREATE TABLE IF NOT EXISTS torvane_auth_sessions (access_hash TEXT PRIMARY KEY, "
            "refresh_hash TEXT NOT NULL, user_id TEXT NOT NULL, created_at TEXT NOT NULL)");
    bool hasExpiry = false;
    SQLite::Statement columns(db, "PRAGMA table_info(torvane_auth_sessions)");
    while (columns.executeStep())
        hasExpiry = hasExpiry || columns.getColumn(1).getString() == "expires_at";
    if (!hasExpiry) // sessions of older builds are due at once and renewed
        db.exec("ALTER TABLE torvane_auth_sessions ADD COLUMN expires_at TEXT");
}

LocalAccounts::LocalAccounts(
    SQLite::Database &db, QString sessionKey, bool cheapHashing, Clock *clock)
    : m_db(db)
    , m_sessionKey(std::move(sessionKey))
    , m_cheapHashing(cheapHashing)
    , m_clock(Clock::orSystem(clock))
{
    if (sodium_init() < 0)
        throw CloudError(
            QStringLiteral("XX000"), QStringLiteral("The secure random source is not available"));
    restore();
}

std::optional<AuthUser> LocalAccounts::userById(const QString &id) const
{
    SQLite::Statement find(
        m_db, "SELECT id, email, user_metadata FROM torvane_auth_users WHERE id = ?");
    find.bind(1, id.toStdString());
    if (!find.executeStep())
        return std::nullopt;
    const auto meta = JsonText::decode(QString::fromStdString(find.getColumn(2).getString()));
    return AuthUser {QString::fromStdString(find.getColumn(0).getString()),
        QString::fromStdString(find.getColumn(1).getString()),
        meta ? meta->toObject().toVariantMap() : QVariantMap()};
}

AuthSession LocalAccounts::startSession(const AuthUser &user)
{
    // The session a sign-in replaces ends with it when this store started it, so signing out
    // ends every session it started; one taken over from the saved sign-in may still serve
    // another program on the same books, so it ends only when this one signs out.
    const bool own = m_current && m_startedHere;
    if (m_current && !own)
        m_takenOver.append(tokenHash(m_current->accessToken));
    return saveSession(user, own ? tokenHash(m_current->accessToken) : QString());
}

// Stores a new session in place of the one whose access hash is given (none: nothing to end).
AuthSession LocalAccounts::saveSession(const AuthUser &user, const QString &replacedAccessHash)
{
    AuthSession session {user, randomToken(), randomToken()};
    const QDateTime now = m_clock->now().toUTC();
    if (!replacedAccessHash.isEmpty()) {
        SQLite::Statement drop(m_db, "DELETE FROM torvane_auth_sessions WHERE access_hash = ?");
        drop.bind(1, replacedAccessHash.toStdString());
        drop.exec();
    }
    SQLite::Statement add(m_db,
        "INSERT INTO torvane_auth_sessions (access_hash, refresh_hash, user_id, created_at, "
        "expires_at) VALUES (?, ?, ?, ?, ?)");
    add.bind(1, tokenHash(session.accessToken).toStdString());
    add.bind(2, tokenHash(session.refreshToken).toStdString());
    add.bind(3, user.id.toStdString());
    add.bind(4, DateFormat::isoLocalNow().toStdString());
    add.bind(5, now.addSecs(kSessionSeconds).toString(Qt::ISODate).toStdString());
    add.exec();
    const QJsonObject saved {{QStringLiteral("access_token"), session.accessToken},
        {QStringLiteral("refresh_token"), session.refreshToken},
        {QStringLiteral("user_id"), user.id}};
    SecretStore::write(m_sessionKey, *JsonText::encode(saved));
    m_current = session;
    m_startedHere = true;
    m_expiresAt = now.addSecs(kSessionSeconds);
    return session;
}

// Trades the refresh token for a new session; false when the session was ended meanwhile.
bool LocalAccounts::renew(
    const QString &accessToken, const QString &refreshToken, const QString &userId)
{
    SQLite::Statement find(m_db,
        "SELECT user_id, expires_at FROM torvane_auth_sessions WHERE access_hash = ? AND "
        "refresh_hash = ?");
    const QString accessHash = tokenHash(accessToken);
    find.bind(1, accessHash.toStdString());
    find.bind(2, tokenHash(refreshToken).toStdString());
    const auto user = find.executeStep()
        ? userById(QString::fromStdString(find.getColumn(0).getString()))
        : std::nullopt;
    if (!user || user->id != userId)
        return false;
    const QDateTime expires
        = QDateTime::fromString(QString::fromStdString(find.getColumn(1).getString()), Qt::ISODate);
    find.reset();
    if (expires.isValid() && m_clock->now().toUTC() < expires) {
        m_current = AuthSession {*user, accessToken, refreshToken};
        m_startedHere = false;
        m_expiresAt = expires;
        return true;
    }
    saveSession(*user, accessHash);
    return true;
}

const std::optional<AuthSession> &LocalAccounts::current()
{
    if (m_current && msecsNow(m_clock) >= m_expiresAt.toMSecsSinceEpoch()) {
        const AuthSession due = *m_current;
        m_current.reset();
        if (!renew(due.accessToken, due.refreshToken, due.user.id))
            SecretStore::remove(m_sessionKey);
    }
    return m_current;
}

void LocalAccounts::restore()
{
    const auto saved = SecretStore::read(m_sessionKey);
    if (!saved)
        return;
    const QJsonObject o = JsonText::decode(*saved).value_or(QJsonValue()).toObject();
    if (!renew(o.value(QStringLiteral("access_token")).toString(),
            o.value(QStringLiteral("refresh_token")).toString(),
            o.value(QStringLiteral("user_id")).toString()))
        SecretStore::remove(m_sessionKey);
}

AuthResult LocalAccounts::signUp(const QString &emailText, const QString &password)
{
    const QString email = emailText.trimmed().toLower();
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!shape.match(email).hasMatch())
        throw authError(QStringLiteral("validation_failed"),
            QStringLiteral("Unable to validate email address: invalid format"), 400);
    if (password.size() < 6)
        throw authError(QStringLiteral("weak_password"),
            QStringLiteral("Password should be at least 6 characters"), 422);
    SQLite::Statement exists(m_db, "SELECT 1 FROM torvane_auth_users WHERE email = ?");
    exists.bind(1, email.toStdString());
    if (exists.executeStep())
        throw authError(
            QStringLiteral("user_already_exists"), QStringLiteral("User already registered"), 422);

    const QByteArray secret = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    const auto ops
        = m_cheapHashing ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const auto mem
        = m_cheapHashing ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(hash, secret.constData(), size_t(secret.size()), ops, mem) != 0)
        throw authError(QStringLiteral("unexpected_failure"),
            QStringLiteral("Could not store the password"), 500);

    const AuthUser user {QUuid::createUuid().toString(QUuid::WithoutBraces), email, {}};
    SQLite::Statement add(m_db,
        "INSERT INTO torvane_auth_users (id, email, password_hash, created_at) VALUES (?, ?, ?, "
        "?)");
    add.bind(1, user.id.toStdString());
    add.bind(2, email.toStdString());
    add.bind(3, hash);
    add.bind(4, DateFormat::isoLocalNow().toStdString());
    add.exec();
    // The embedded store sends no confirmation mail, so a new account is signed in at once.
    return {startSession(user), user};
}

AuthResult LocalAccounts::signIn(const QString &emailText, const QString &password)
{
    // The account is read and the read ended before the slow password check: a read held open
    // across it would have to turn into the session's write, which fails at once, without the
    // busy wait, when another program has written in the meantime.
    const QString email = emailText.trimmed().toLower();
    std::optional<std::pair<QString, std::string>> known;
    {
        SQLite::Statement find(
            m_db, "SELECT id, password_hash FROM torvane_auth_users WHERE email = ?");
        find.bind(1, email.toStdString());
        if (find.executeStep())
            known.emplace(QString::fromStdString(find.getColumn(0).getString()),
                find.getColumn(1).getString());
    }
    const QByteArray secret = password.toUtf8();
    const char *hash = known ? known->second.c_str()
        : m_cheapHashing     ? kCheapDummyHash
                             : kDummyHash;
    const bool matches
        = crypto_pwhash_str_verify(hash, secret.constData(), size_t(secret.size())) == 0;
    const auto user = known && matches ? userById(known->first) : std::nullopt;
    if (!user)
        throw authError(QStringLiteral("invalid_credentials"),
            QStringLiteral("Invalid login credentials"), 400);
    return {startSession(*user), *user};
}

void LocalAccounts::signOut(SignOutScope scope)
{
    const auto ended = m_current;
    m_current.reset();
    SecretStore::remove(m_sessionKey);
    QStringList hashes = std::exchange(m_takenOver, {});
    if (!ended)
        return;
    if (scope == SignOutScope::AllDevices) {
        SQLite::Statement drop(m_db, "DELETE FROM torvane_auth_sessions WHERE user_id = ?");
        drop.bind(1, ended->user.id.toStdString());
        drop.exec();
        return;
    }
    hashes.append(tokenHash(ended->accessToken));
    SQLite::Statement drop(m_db, "DELETE FROM torvane_auth_sessions WHERE access_hash = ?");
    for (const QString &hash : hashes) {
        drop.bind(1, hash.toStdString());
        drop.exec();
        drop.reset();
    }
}

} // namespace torvane::cloud
