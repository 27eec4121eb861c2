#pragma once

#include "cloud/client/backend.h"
#include "cloud/local/local_posting_cache.h"
#include "cloud/local/local_query_runner.h"
#include "cloud/local/schema.h"

#include <QHash>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace SQLite {
class Database;
}

struct sqlite3_stmt;

namespace torvane {
class Clock;
}

namespace torvane::cloud {

class LocalAccounts;
class LocalFirstLines;
class LocalStatistics;

// The embedded default backend: one SQLite file whose tables, keys, defaults and row-security
// policies come from the cloud schema. One lock serialises every call; a unit of
// `atomically` holds it to the end, so other threads only ever see committed data.
class LocalBackend : public Backend
{
public:
    struct Options
    {
        QString schemaSql; // empty: the schema built into the application
        bool cheapHashing = false; // tests only: the cheapest Argon2id settings
        Clock *clock = nullptr; // null: the system clock
    };
    using Procedure = std::function<QVariant(const QVariantMap &params)>;

    explicit LocalBackend(const QString &databasePath = defaultPath());
    LocalBackend(const QString &databasePath, const Options &options);
    ~LocalBackend() override;

    static QString defaultPath();
    static QString bundledSchema();

    // What a procedure may do: write (it runs as one unit, or a savepoint inside a caller's
    // unit) or only read (it runs in one read transaction and takes no write lock; a write it
    // tries is refused).
    enum class Access { Writes, Reads };
    // A remote procedure answered by C++.
    void registerProcedure(
        const QString &name, Procedure procedure, Access access = Access::Writes);
    const Schema &schema() const { return m_schema; }
    // Prepared statements kept for reuse; the cache keeps a bounded number.
    size_t cachedStatements() const;
    QString databasePath() const { return m_path; }

    QueryResult run(const QueryDraft &draft) override;
    RowTable runTable(const QueryDraft &draft) override;
    // A read that row security does not filter, for procedures standing in for the hosted
    // schema's security-definer functions; anything but a select is refused.
    RowList readAsDefiner(const QueryDraft &draft);
    // The same for the few procedures that change rows on the caller's behalf.
    QueryResult writeAsDefiner(const QueryDraft &draft);
    // One read-only statement of a built-in procedure, its values bound (see LocalQueryRunner).
    RowList aggregate(const std::string &sql, const std::vector<SqlValue> &binds);
    // The same as one table, for a procedure whose many rows are read as one (see rpcTable).
    RowTable aggregateTable(const std::string &sql, const std::vector<SqlValue> &binds);
    // The same rows handed one at a time to `row` (see LocalQueryRunner::each).
    void aggregateEach(const std::string &sql, const std::vector<SqlValue> &binds,
        const std::function<void(sqlite3_stmt *)> &row);
    // One write statement of a built-in procedure, inside its call; see LocalQueryRunner.
    int change(const std::string &sql, const std::vector<SqlValue> &binds);
    // Writes deleted rows back with their identity values, as the signed-in user: only values
    // the table handed out before, and only rows not there already. Answers how many went in.
    int restoreRows(const QString &table, const RowList &rows);
    // The ids of the accounts of `userId` whose stored name is one of `names` or whose name's
    // normal form is one of `keys`, in no order. The names are read once and kept while no
    // account can have been renamed, removed or brought back since, here or by another program:
    // finding accounts by their names then reads no account rows but those added since.
    std::vector<qint64> accountIdsNamed(
        const QString &userId, const QStringList &names, const QStringList &keys);
    // Readies torvane_first_line_account(voucher_id, owner) for the statements of this call
    // (see LocalFirstLines): `userId`'s vouchers' first-line accounts, read once and kept while
    // no row can have changed since, here or by another program. With `read` false they are
    // only looked at: answers whether the function may be used.
    bool keepFirstLines(const QString &userId, bool read);
    // The rows postings read again and again (LocalPostingCache), kept for `userId` as the
    // books are now.
    LocalPostingCache &postingCache(const QString &userId);
    // The books now, taken before a posting writes: keepPosted then tells its writes apart.
    LocalPostingCache::Stamp postingStamp(const QString &userId);
    // Brings the kept rows up to date with a posting that began at `before` and wrote only
    // `voucher` and the balance moves `moves` since.
    void keepPosted(
        const LocalPostingCache::Stamp &before, const Row &voucher, const QVariantList &moves);
    // A procedure may answer its rows as a RowTable: rpc hands them on as row maps, rpcTable
    // as they are.
    QVariant rpc(const QString &name, const QVariantMap &params) override;
    RowTable rpcTable(const QString &name, const QVariantMap &params) override;
    void atomically(const std::function<void()> &work) override;
    AuthResult signUp(const QString &email, const QString &password) override;
    AuthResult signIn(const QString &email, const QString &password) override;
    void signOut(SignOutScope scope) override;
    // There is no mail here: always refuses, never claims a mail went out.
    void resetPasswordForEmail(const QString &email) override;
    std::optional<AuthSession> currentSession() const override;

private:
    void refuseWhileReading() const;
    QVariant call(const QString &name, const QVariantMap &params);
    QVariant callReading(const Procedure &procedure, const QVariantMap &params);
    QueryResult runLocked(const QueryDraft &draft);
    // A write the store makes with one SQLite statement.
    static bool oneStatement(const QueryDraft &draft);
    void atomicallyLocked(const std::function<void()> &work);
    // False when some index could not be built (the books break its rule); tried again next time.
    bool applySchema();
    void registerFunctions();
    void committed();
    void checkpointForReads();
    qint64 dataVersion();
    void undone();

    static constexpr int kBusyTimeoutMs = 5000;
    static constexpr int kWritingCheckpoint = 16000; // log pages
    // A read amid postings (a voucher's accounts and number) would otherwise copy the log back
    // every few dozen vouchers, each time with the index pages they all touch.
    static constexpr int kReadingCheckpoint = 8000;
    static constexpr qint64 kUnitsBeforeRefresh = 2048;

    QString m_path;
    mutable std::recursive_mutex m_mutex;
    std::unique_ptr<SQLite::Database> m_db;
    std::unique_ptr<LocalQueryRunner::StatementCache> m_statements; // goes before the connection
    std::unique_ptr<LocalStatistics> m_statistics;
    Schema m_schema;
    std::unique_ptr<LocalAccounts> m_accounts;
    struct Registered
    {
        Procedure procedure;
        Access access;
    };
    std::map<QString, Registered> m_procedures;
    int m_reading = 0; // read-only procedures running
    // Counts the writes and undone units that may have changed the accounts' names.
    qint64 m_namesChanges = 0;
    // Counts the plain inserts of accounts: their ids follow every id handed out before.
    qint64 m_accountInserts = 0;
    struct KeptNames
    {
        QString user;
        qint64 changes = -1;
        qint64 inserts = -1;
        qint64 dataVersion = -1;
        qint64 lastId = 0; // the greatest id read
        QHash<QString, QList<qint64>> byName;
        QHash<QString, QList<qint64>> byKey;
    } m_keptNames;
    void keepNames(const RowList &rows);
    void mayChange(const QueryDraft &draft);
    // Counts every write and undone unit: any row may have changed.
    qint64 m_rowsChanges = 0;
    std::unique_ptr<LocalFirstLines> m_firstLines;
    LocalPostingCache m_postingCache;
    // The data version seen inside the unit or read transaction open now, once looked at.
    std::optional<qint64> m_heldDataVersion;
    int m_depth = 0;
    int m_calls = 0; // procedures running, each inside its own unit or savepoint
    qint64 m_units = 0;
    int m_walFrames = 0; // pages in the write-ahead log not yet copied back
    qint64 m_unitsAtRefresh = 0; // units committed when reads last let the written pages go
};

} // namespace torvane::cloud
