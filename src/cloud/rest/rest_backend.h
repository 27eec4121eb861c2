#pragma once

#include "cloud/client/backend.h"
#include "cloud/local/schema.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace torvane::cloud {

class UndoJournal;

// The hosted backend spoken over HTTP: tables under <project>/rest/v1, accounts under
// <project>/auth/v1. Every call blocks the calling thread on its own request. A unit of
// `atomically` keeps an undo log and writes the old rows back when the unit fails. The session's
// user and refresh token are kept in SecretStore, so the next start signs in again by refreshing.
class RestBackend : public Backend
{
public:
    struct Options
    {
        QString projectUrl; // "https://<project>.example" without a trailing path
        QString anonKey; // the project's public key; a secret all the same: never log it
        int timeoutMs = 30000;
        int pageSize = 1000; // the hosted cap on one read
        QString schemaSql; // empty: the schema built into the application (for keys)
        bool keepSession = true; // the session survives a restart through SecretStore
        QString journalPath; // empty: the undo journal of this project in the data folder
    };

    explicit RestBackend(Options options);
    ~RestBackend() override;

    QueryResult run(const QueryDraft &draft) override;
    QVariant rpc(const QString &name, const QVariantMap &params) override;
    // Pages of `pageSize` rows (the hosted cap applies to procedures too), in the procedure's
    // own order.
    RowList rpcRows(const QString &name, const QVariantMap &params) override;
    // A unit records how to undo each write in a journal on the disk before sending it; when
    // the unit fails the journal is replayed at once, and until that succeeds before the next
    // unit, before other calls and after a restart.
    void atomically(const std::function<void()> &work) override;
    UndoStatus undoStatus() const override;
    bool finishUndo() override;
    void acknowledgeUndo() override;
    AuthResult signUp(const QString &email, const QString &password) override;
    AuthResult signIn(const QString &email, const QString &password) override;
    // Drops the local session first, then tells the project; a missing or expired session
    // there (401, 403, 404) is not an error.
    void signOut(SignOutScope scope) override;
    std::optional<AuthSession> currentSession() const override;
    // Asks the project to send a password-reset e-mail.
    void resetPasswordForEmail(const QString &email) override;

    // The request a draft becomes: method, path below the project and query (tests compare them).
    struct Request
    {
        QByteArray method;
        QString path;
        QList<std::pair<QString, QString>> query;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        QString queryString() const; // every key and value percent-encoded
    };
    static Request encode(const QueryDraft &draft);
    static QString selectText(const std::vector<SelectItem> &items);
    static QString filterText(const FilterNode &node); // inside or=(...)
    static QString quoteValue(const QString &value);

    QString codeVerifier() const; // the PKCE verifier of the last sign-up

private:
    struct Reply
    {
        int status = 0;
        QByteArray body;
        QByteArray contentRange;
    };
    Reply send(const Request &request, bool withSession = true);
    Reply sendOnce(const Request &request, bool withSession);
    QueryResult runDirect(const QueryDraft &draft);
    RowList readAll(QueryDraft draft);
    AuthResult takeSession(const QByteArray &body);
    void refreshIfDue();
    bool refresh();
    bool inUnit() const;
    QStringList keyColumns(const QString &table) const;
    QueryResult runInUnit(const QueryDraft &draft);
    RowList readWhereIn(const QString &table, const QString &column, const QVariantList &values);
    int recordDeletes(const QString &table, const RowList &rows, int depth);
    QJsonObject updateStep(const QString &table, const RowList &rows, const Row &values);
    QJsonObject insertStep(const QString &table, const RowList &rows);
    void undoStep(const QJsonObject &step);
    bool replayJournal();
    void failUnit(const QString &cause);
    void resumeQuietly();
    void setUndoStatus(UndoStatus::State state, const QString &cause = {});
    QVariant call(const QString &name, const QVariantMap &params);
    void saveSession();
    QString sessionKey() const;

    Options m_options;
    Schema m_schema;
    mutable std::mutex m_sessionMutex;
    std::optional<AuthSession> m_session;
    QDateTime m_expiresAt;
    QString m_codeVerifier;

    std::recursive_mutex m_unitMutex;
    std::thread::id m_unitThread;
    int m_depth = 0;
    std::unique_ptr<UndoJournal> m_journal;
    std::atomic<bool> m_undoPending {false};
    UndoStatus m_undoStatus; // guarded by m_sessionMutex
};

} // namespace torvane::cloud
