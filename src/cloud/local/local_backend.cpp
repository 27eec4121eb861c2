#include "cloud/local/local_backend.h"

#include "cloud/local/local_account_use.h"
#include "cloud/local/local_aggregates.h"
#include "cloud/local/local_analytics_aggregates.h"
#include "cloud/local/local_budget_aggregates.h"
#include "cloud/local/local_day_aggregates.h"
#include "cloud/local/local_gst_aggregates.h"
#include "cloud/local/local_link_procedures.h"
#include "cloud/local/local_procedures.h"
#include "cloud/local/local_profit_loss_aggregates.h"
#include "cloud/local/local_sales_aggregates.h"
#include "cloud/local/local_statement_lines.h"
#include "cloud/local/local_statement_pages.h"
#include "cloud/local/local_stock_movement_pages.h"
#include "cloud/local/local_trade_list.h"

#include "cloud/client/cloud_error.h"
#include "cloud/client/nested_unit.h"
#include "cloud/local/like_pattern.h"
#include "cloud/local/local_account_type_days.h"
#include "cloud/local/local_accounts.h"
#include "cloud/local/local_first_lines.h"
#include "cloud/local/local_group_sums.h"
#include "cloud/local/local_layout_stamp.h"
#include "cloud/local/local_ledger_days.h"
#include "cloud/local/local_line_bands.h"
#include "cloud/local/local_query_runner.h"
#include "cloud/local/local_row_counts.h"
#include "cloud/local/local_statistics.h"
#include "cloud/local/local_voucher_days.h"
#include "cloud/local/local_voucher_sides.h"
#include "core/account_name_normalizer.h"
#include "core/app_paths.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/sqlite_log_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace torvane::cloud {

// Written by the build from the store's own files (see cmake/TorvaneStoreLayout.cmake).
extern const char kStoreLayout[];

namespace {

QString q(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString affinity(const Column &c)
{
    switch (c.type) {
    case ColumnType::Integer:
    case ColumnType::Boolean:
        return QStringLiteral("INTEGER");
    case ColumnType::Numeric:
    case ColumnType::Double:
        return QStringLiteral("REAL");
    default:
        return QStringLiteral("TEXT");
    }
}

QString literal(const Column &c)
{
    const QVariant v = c.defaultValue.literal;
    if (c.defaultValue.kind != ColumnDefault::Kind::Literal || v.isNull())
        return {};
    switch (c.type) {
    case ColumnType::Boolean:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ColumnType::Integer:
        return QString::number(v.toLongLong());
    case ColumnType::Numeric:
    case ColumnType::Double:
        return QString::number(v.toDouble(), 'g', 17);
    default:
        return u'\'' + v.toString().replace(u'\'', QStringLiteral("''")) + u'\'';
    }
}

void like(sqlite3_context *context, int, sqlite3_value **argv, bool ignoreCase)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto text = [argv](int i) {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(argv[i]));
        return QByteArrayView(bytes, sqlite3_value_bytes(argv[i]));
    };
    sqlite3_result_int(context, LikePattern::matches(text(0), text(1), ignoreCase) ? 1 : 0);
}

// Unit statements run a few times for every posting; each is prepared once per connection.
void runUnitStatement(
    SQLite::Database &db, LocalQueryRunner::StatementCache &cache, const char *sql)
{
    auto &slot = cache.statements[sql];
    if (!slot)
        slot = std::make_unique<SQLite::Statement>(db, sql);
    slot->tryReset(); // a failed last run was reported then
    slot->exec();
}

class Savepoint
{
public:
    Savepoint(
        SQLite::Database &db, LocalQueryRunner::StatementCache &cache, std::function<void()> undone)
        : m_db(db)
        , m_cache(cache)
        , m_undone(std::move(undone))
    {
        runUnitStatement(m_db, m_cache, "SAVEPOINT torvane_call");
    }
    void release()
    {
        runUnitStatement(m_db, m_cache, "RELEASE torvane_call");
        m_done = true;
    }
    ~Savepoint()
    {
        if (m_done)
            return;
        m_undone();
        try {
            runUnitStatement(m_db, m_cache, "ROLLBACK TO torvane_call");
            runUnitStatement(m_db, m_cache, "RELEASE torvane_call");
        } catch (const SQLite::Exception &) {
            // The connection refused even the rollback; the caller already has the first error.
        }
    }

private:
    SQLite::Database &m_db;
    LocalQueryRunner::StatementCache &m_cache;
    std::function<void()> m_undone; // told of each savepoint rolled back
    bool m_done = false;
};

// The books and the password hashes are the user's alone: the folder is closed to others and
// the files made readable by the user only (SQLite gives its -wal and -shm files the database
// file's mode). A folder everyone may write to (the temporary folder) is shared, not ours to
// close: closing it would lock every other program out, and the files are private anyway.
void keepPrivate(const QString &databasePath)
{
    const QFileInfo info(databasePath);
    const QString folder = info.absolutePath();
    QDir().mkpath(folder);
    if (!QFileInfo(folder).permission(QFileDevice::WriteOther))
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!info.exists()) {
        QFile file(databasePath);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly))
            file.close();
    }
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString path = databasePath + QLatin1String(suffix);
        if (QFile::exists(path))
            QFile::setPermissions(path, ownerOnly);
    }
}

// What SQLite reports, as the error callers already handle, with the hosted code closest to it.
CloudError storeError(const SQLite::Exception &e)
{
    const int code = e.getErrorCode();
    const QString text = QString::fromUtf8(e.what());
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return CloudError(QStringLiteral("55P03"),
            QStringLiteral("The books are in use by another program; please try again."), text, {},
            503);
    case SQLITE_FULL:
        return CloudError(QStringLiteral("53100"),
            QStringLiteral("The disk is full; the books could not be saved."), text, {}, 507);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return CloudError(QStringLiteral("XX001"),
            QStringLiteral("The books file is damaged and cannot be read."), text, {}, 500);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        return CloudError(QStringLiteral("58030"),
            QStringLiteral("The books file cannot be written: %1").arg(text), text, {}, 500);
    default:
        return CloudError(QStringLiteral("XX000"),
            QStringLiteral("The embedded store failed: %1").arg(text), text, {}, 500);
    }
}

template <typename Work> auto translated(Work &&work) -> decltype(work())
{
    try {
        return work();
    } catch (const SQLite::Exception &e) {
        throw storeError(e);
    }
}

// This build's layout, and the schema's own when the store was given one.
std::string storeLayout(const QString &schemaSql)
{
    std::string layout = kStoreLayout;
    if (!schemaSql.isEmpty())
        layout += ' '
            + QCryptographicHash::hash(schemaSql.toUtf8(), QCryptographicHash::Sha256)
                  .toHex()
                  .toStdString();
    return layout;
}

} // namespace

LocalBackend::LocalBackend(const QString &databasePath)
    : LocalBackend(databasePath, Options {})
{ }

LocalBackend::LocalBackend(const QString &databasePath, const Options &options)
    : m_path(databasePath)
{
    m_schema = options.schemaSql.isEmpty() ? Schema::bundled() : Schema::parse(options.schemaSql);
    keepPrivate(databasePath);
    // Every use of the connection holds m_mutex, so SQLite's own per-call locking is only cost.
    m_db = std::make_unique<SQLite::Database>(QFile::encodeName(databasePath).toStdString(),
        SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX, 0,
        SqliteLogFiles::install());
    // Another program holding the file (a second start, a backup) is waited for a while.
    m_db->setBusyTimeout(kBusyTimeoutMs);
    m_db->exec("PRAGMA journal_mode = WAL");
    // A saved unit is on the disk before the call returns: every commit syncs the log.
    m_db->exec("PRAGMA synchronous = FULL");
    // A desktop store: books of a few hundred thousand lines should stay in memory between
    // calls, and be read through the page map rather than copied page by page.
    m_db->exec("PRAGMA cache_size = -65536");
    m_db->exec("PRAGMA mmap_size = 268435456");
    // Temporary tables stay in the default place; SqliteProcessSettings keeps the statement and
    // savepoint journals in memory. Sorts are held in memory up to the cache size.
    // Fewer, larger checkpoints while units are written: a page written by many units is copied
    // back once. The hook stands in for the automatic checkpoint and keeps count of the log.
    sqlite3_wal_hook(
        m_db->getHandle(),
        [](void *self, sqlite3 *handle, const char *name, int frames) {
            static_cast<LocalBackend *>(self)->m_walFrames = frames;
            if (frames >= kWritingCheckpoint)
                sqlite3_wal_checkpoint_v2(
                    handle, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            return SQLITE_OK;
        },
        this);
    m_db->exec("PRAGMA journal_size_limit = 67108864");
    m_statements = std::make_unique<LocalQueryRunner::StatementCache>();
    m_firstLines = std::make_unique<LocalFirstLines>(m_rowsChanges);
    registerFunctions();
    const std::string layout = storeLayout(options.schemaSql);
    const bool kept = LocalLayoutStamp::matches(*m_db, layout);
    const bool complete = kept || applySchema();
    // One saved session per database file, so two data folders never share a sign-in.
    const QByteArray id = QCryptographicHash::hash(
        QFileInfo(databasePath).absoluteFilePath().toUtf8(), QCryptographicHash::Sha256)
                              .toHex()
                              .left(16);
    m_accounts = std::make_unique<LocalAccounts>(*m_db,
        QStringLiteral("local_session_") + QString::fromLatin1(id), options.cheapHashing,
        options.clock);
    LocalProcedures::install(*this);
    LocalAccountUse::install(*this);
    LocalAggregates::install(*this);
    LocalLinkProcedures::install(*this);
    LocalSalesAggregates::install(*this);
    LocalBudgetAggregates::install(*this);
    LocalGstAggregates::install(*this);
    LocalDayAggregates::install(*this);
    LocalStatementLines::install(*this);
    LocalStatementPages::install(*this);
    LocalTradeList::install(*this);
    LocalStockMovementPages::install(*this);
    LocalAnalyticsAggregates::install(*this);
    LocalProfitLossAggregates::install(*this);
    QStringList keys;
    for (const QString &name : m_schema.order()) {
        const Table &t = *m_schema.table(name);
        keys.append(t.identityKey() ? t.primaryKey()->columns.first() : QString());
    }
    m_statistics = std::make_unique<LocalStatistics>(*m_db, m_schema.order(), keys);
    m_statistics->countAtOpening();
    // Last, so a first count's new statistics table is part of the stamped schema.
    if (!kept && complete)
        LocalLayoutStamp::record(*m_db, layout);
}

void LocalBackend::checkpointForReads()
{
    // Pages still in the log are looked up there and copied on every read, and the copies a run
    // of writes leaves in the page cache stand in front of the mapped file. The first read after
    // such a run copies the log back and lets the cached copies go, so reads take every page
    // straight from the mapped file.
    if (m_reading > 0
        || (m_walFrames < kReadingCheckpoint && m_units - m_unitsAtRefresh < kUnitsBeforeRefresh))
        return;
    m_unitsAtRefresh = m_units;
    int frames = 0;
    int copied = 0;
    if (sqlite3_wal_checkpoint_v2(
            m_db->getHandle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied)
        == SQLITE_OK)
        m_walFrames = frames - copied;
    sqlite3_db_release_memory(m_db->getHandle());
}

void LocalBackend::committed()
{
    ++m_units;
    // Rows, not units: one import can write a year of vouchers.
    m_statistics->countGrown(sqlite3_total_changes64(m_db->getHandle()));
}

LocalBackend::~LocalBackend() = default;

size_t LocalBackend::cachedStatements() const
{
    std::lock_guard lock(m_mutex);
    return m_statements->statements.size() + m_statements->reads.size();
}

QString LocalBackend::defaultPath()
{
    return QDir(AppPaths::appData()).filePath(QStringLiteral("torvane_local.db"));
}

QString LocalBackend::bundledSchema()
{
    QFile file(QStringLiteral(":/supabase/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw CloudError(
            QStringLiteral("XX000"), QStringLiteral("The cloud schema is missing from this build"));
    return QString::fromUtf8(file.readAll());
}

void LocalBackend::registerFunctions()
{
    sqlite3 *handle = m_db->getHandle();
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(
        handle, "torvane_like", 2, flags, nullptr,
        [](sqlite3_context *c, int n, sqlite3_value **v) { like(c, n, v, false); }, nullptr,
        nullptr);
    sqlite3_create_function(
        handle, "torvane_ilike", 2, flags, nullptr,
        [](sqlite3_context *c, int n, sqlite3_value **v) { like(c, n, v, true); }, nullptr,
        nullptr);
    LocalAggregates::installFunctions(handle);
    LocalGroupSums::install(handle);
    LocalProcedures::installFunctions(handle);
    m_firstLines->install(handle);
}

bool LocalBackend::applySchema()
{
    bool complete = true;
    SQLite::Transaction transaction(*m_db);
    for (const QString &name : m_schema.order()) {
        const Table &t = *m_schema.table(name);
        QSet<QString> existing;
        {
            SQLite::Statement info(
                *m_db, (QStringLiteral("PRAGMA table_info(") + q(name) + u')').toStdString());
            while (info.executeStep())
                existing.insert(QString::fromStdString(info.getColumn(1).getString()));
        }
        if (existing.isEmpty()) {
            QStringList parts;
            const bool identity = t.identityKey();
            for (const Column &c : t.columns) {
                QString part = q(c.name) + u' ' + affinity(c);
                if (identity && c.name == t.primaryKey()->columns.first())
                    part += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
                parts << part;
            }
            if (t.primaryKey() && !identity) {
                QStringList keys;
                for (const QString &k : t.primaryKey()->columns)
                    keys << q(k);
                parts << QStringLiteral("PRIMARY KEY (") + keys.join(u',') + u')';
            }
            m_db->exec((QStringLiteral("CREATE TABLE ") + q(name) + QStringLiteral(" (")
                + parts.join(QStringLiteral(", ")) + u')')
                           .toStdString());
        } else {
            // A database made by an older build gains the columns added since.
            for (const Column &c : t.columns) {
                if (existing.contains(c.name))
                    continue;
                const QString fill = literal(c);
                m_db->exec((QStringLiteral("ALTER TABLE ") + q(name)
                    + QStringLiteral(" ADD COLUMN ") + q(c.name) + u' ' + affinity(c)
                    + (fill.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + fill))
                               .toStdString());
                if (c.defaultValue.kind == ColumnDefault::Kind::Now) {
                    SQLite::Statement stamp(*m_db,
                        (QStringLiteral("UPDATE ") + q(name) + QStringLiteral(" SET ") + q(c.name)
                            + QStringLiteral(" = ?"))
                            .toStdString());
                    stamp.bind(1, DateFormat::isoLocalNow().toStdString());
                    stamp.exec();
                }
            }
        }
        auto index = [&](const QString &indexName, const QStringList &columns, bool unique,
                         const QString &onlySet = {}) {
            QStringList cols;
            for (const QString &c : columns)
                cols << q(c);
            const QString where = onlySet.isEmpty()
                ? QString()
                : QStringLiteral(" WHERE ") + q(onlySet) + QStringLiteral(" IS NOT NULL");
            try {
                m_db->exec(
                    (QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString())
                        + QStringLiteral("INDEX IF NOT EXISTS ") + q(indexName)
                        + QStringLiteral(" ON ") + q(name) + u'(' + cols.join(u',') + u')' + where)
                        .toStdString());
            } catch (const SQLite::Exception &e) {
                complete = false;
                Console::warning(QStringLiteral("Index %1 could not be built: %2")
                                     .arg(indexName, QString::fromUtf8(e.what())));
            }
        };
        for (const UniqueKey &key : t.uniqueKeys)
            if (!key.primary)
                index(key.name, key.columns, true);
        for (const Index &i : t.indexes)
            index(i.name, i.columns, false, i.onlySet);
    }
    for (const QString &dropped : m_schema.droppedIndexes())
        m_db->exec((QStringLiteral("DROP INDEX IF EXISTS ") + q(dropped)).toStdString());
    transaction.commit();
    LocalLedgerDays::install(*m_db);
    LocalVoucherDays::install(*m_db);
    LocalLineBands::install(*m_db);
    LocalAccountTypeDays::install(*m_db);
    LocalVoucherSides::install(*m_db);
    LocalRowCounts::install(*m_db, m_schema);
    LocalStatementPages::indexIrregularDates(*m_db);
    LocalStockMovementPages::indexIrregularDates(*m_db);
    LocalAccounts::makeTables(*m_db);
    return complete;
}

void LocalBackend::registerProcedure(const QString &name, Procedure procedure, Access access)
{
    std::lock_guard lock(m_mutex);
    m_procedures[name] = {std::move(procedure), access};
}

void LocalBackend::refuseWhileReading() const
{
    if (m_reading > 0)
        throw CloudError(QStringLiteral("25006"),
            QStringLiteral("cannot execute a write in a read-only transaction"));
}

QVariant LocalBackend::callReading(const Procedure &procedure, const QVariantMap &params)
{
    // Inside a caller's unit the reads need nothing of their own; outside one, one read
    // transaction keeps them to one snapshot.
    const bool own = m_depth == 0 && m_reading == 0;
    if (own) {
        runUnitStatement(*m_db, *m_statements, "BEGIN");
        m_heldDataVersion.reset();
    }
    ++m_reading;
    QVariant result;
    try {
        result = procedure(params);
    } catch (...) {
        --m_reading;
        if (own)
            runUnitStatement(*m_db, *m_statements, "ROLLBACK");
        throw;
    }
    --m_reading;
    if (own)
        runUnitStatement(*m_db, *m_statements, "COMMIT");
    return result;
}

QueryResult LocalBackend::run(const QueryDraft &draft)
{
    return translated([&] { return runLocked(draft); });
}

bool LocalBackend::oneStatement(const QueryDraft &draft)
{
    const bool adds
        = draft.action == QueryDraft::Action::Insert || draft.action == QueryDraft::Action::Upsert;
    return adds && draft.rows.size() == 1;
}

QueryResult LocalBackend::runLocked(const QueryDraft &draft)
{
    std::lock_guard lock(m_mutex);
    const auto &session = m_accounts->current();
    LocalQueryRunner runner(
        *m_db, *m_statements, m_schema, session ? std::optional(session->user.id) : std::nullopt);
    if (draft.action == QueryDraft::Action::Select) {
        if (m_depth == 0)
            checkpointForReads();
        return runner.run(draft);
    }
    refuseWhileReading();
    mayChange(draft);
    // Inside a procedure the call is the unit: any failed write fails the whole call, and the
    // call's own unit or savepoint takes back what it wrote.
    if (m_calls > 0)
        return runner.run(draft);
    // Inside a unit, one row inserted or upserted is one SQLite statement, which SQLite takes
    // back whole when it fails: a savepoint would only copy every page it touches once more.
    if (m_depth > 0 && oneStatement(draft)) {
        try {
            return runner.run(draft);
        } catch (...) {
            undone();
            throw;
        }
    }
    // One call is all-or-nothing, like one statement on the hosted database.
    Savepoint savepoint(*m_db, *m_statements, [this] { undone(); });
    QueryResult result = runner.run(draft);
    savepoint.release();
    if (m_depth == 0)
        committed();
    return result;
}

RowTable LocalBackend::runTable(const QueryDraft &draft)
{
    if (draft.action != QueryDraft::Action::Select)
        return Backend::runTable(draft);
    return translated([&] {
        std::lock_guard lock(m_mutex);
        const auto &session = m_accounts->current();
        LocalQueryRunner runner(*m_db, *m_statements, m_schema,
            session ? std::optional(session->user.id) : std::nullopt);
        if (m_depth == 0)
            checkpointForReads();
        return runner.selectTable(draft);
    });
}

RowList LocalBackend::readAsDefiner(const QueryDraft &draft)
{
    if (draft.action != QueryDraft::Action::Select)
        throw CloudError(QStringLiteral("42501"), QStringLiteral("permission denied"));
    std::lock_guard lock(m_mutex);
    LocalQueryRunner runner(*m_db, *m_statements, m_schema, std::nullopt);
    runner.actAsDefiner();
    return translated([&] { return runner.run(draft).rows; });
}

QueryResult LocalBackend::writeAsDefiner(const QueryDraft &draft)
{
    std::lock_guard lock(m_mutex);
    refuseWhileReading();
    mayChange(draft);
    LocalQueryRunner runner(*m_db, *m_statements, m_schema, std::nullopt);
    runner.actAsDefiner();
    return translated([&] {
        Savepoint savepoint(*m_db, *m_statements, [this] { undone(); });
        QueryResult result = runner.run(draft);
        savepoint.release();
        return result;
    });
}

int LocalBackend::restoreRows(const QString &tableName, const RowList &rows)
{
    std::lock_guard lock(m_mutex);
    refuseWhileReading();
    undone(); // rows of any table may come back, accounts among them
    const Table *t = m_schema.table(tableName);
    if (!t || !t->primaryKey())
        throw CloudError(QStringLiteral("42P01"),
            QStringLiteral("relation \"public.%1\" does not exist").arg(tableName));
    const QStringList keys = t->primaryKey()->columns;
    const bool identity = t->identityKey();
    return translated([&] {
        qint64 handedOut = 0;
        SQLite::Statement seq(*m_db, "SELECT seq FROM sqlite_sequence WHERE name = ?");
        seq.bind(1, tableName.toStdString());
        if (seq.executeStep())
            handedOut = seq.getColumn(0).getInt64();
        const auto &session = m_accounts->current();
        LocalQueryRunner runner(*m_db, *m_statements, m_schema,
            session ? std::optional(session->user.id) : std::nullopt);
        runner.restoreIdentities();
        Savepoint savepoint(*m_db, *m_statements, [this] { undone(); });
        int restored = 0;
        for (const Row &row : rows) {
            const qint64 id = identity ? row.value(keys.first()).toLongLong() : 1;
            if (id <= 0 || (identity && id > handedOut))
                continue;
            QueryDraft exists;
            exists.table = tableName;
            exists.countOnly = true;
            for (const QString &key : keys)
                exists.filters.push_back(FilterNode::leaf(key, FilterOp::Eq, row.value(key)));
            LocalQueryRunner reader(*m_db, *m_statements, m_schema, std::nullopt);
            reader.actAsDefiner();
            if (reader.run(exists).count.value_or(0) > 0)
                continue;
            QueryDraft insert;
            insert.table = tableName;
            insert.action = QueryDraft::Action::Insert;
            insert.rows = {row};
            runner.run(insert);
            ++restored;
        }
        savepoint.release();
        return restored;
    });
}

RowList LocalBackend::aggregate(const std::string &sql, const std::vector<SqlValue> &binds)
{
    std::lock_guard lock(m_mutex);
    LocalQueryRunner runner(*m_db, *m_statements, m_schema, std::nullopt);
    return runner.rows(sql, binds);
}

int LocalBackend::change(const std::string &sql, const std::vector<SqlValue> &binds)
{
    std::lock_guard lock(m_mutex);
    if (m_calls == 0)
        throw CloudError(QStringLiteral("42501"), QStringLiteral("permission denied"));
    refuseWhileReading();
    ++m_rowsChanges;
    // The procedures' own writes move balances only; any other may rename an account.
    if (sql.rfind("UPDATE accounts SET balance = ", 0) != 0)
        ++m_namesChanges;
    LocalQueryRunner runner(*m_db, *m_statements, m_schema, std::nullopt);
    return runner.change(sql, binds);
}

RowTable LocalBackend::aggregateTable(const std::string &sql, const std::vector<SqlValue> &binds)
{
    std::lock_guard lock(m_mutex);
    LocalQueryRunner runner(*m_db, *m_statements, m_schema, std::nullopt);
    return runner.table(sql, binds);
}

void LocalBackend::aggregateEach(const std::string &sql, const std::vector<SqlValue> &binds,
    const std::function<void(sqlite3_stmt *)> &row)
{
    std::lock_guard lock(m_mutex);
    LocalQueryRunner runner(*m_db, *m_statements, m_schema, std::nullopt);
    runner.each(sql, binds, row);
}

QVariant LocalBackend::rpc(const QString &name, const QVariantMap &params)
{
    QVariant result = call(name, params);
    if (result.metaType() != QMetaType::fromType<RowTable>())
        return result;
    QVariantList rows;
    for (const Row &row : result.value<RowTable>().toRows())
        rows.append(row);
    return rows;
}

RowTable LocalBackend::rpcTable(const QString &name, const QVariantMap &params)
{
    QVariant result = call(name, params);
    // The only holder of the table: it moves out rather than being copied.
    if (result.metaType() == QMetaType::fromType<RowTable>())
        return std::move(*static_cast<RowTable *>(result.data()));
    RowList rows;
    for (const QVariant &row : result.toList())
        rows.append(row.toMap());
    return RowTable::fromRows(rows);
}

QVariant LocalBackend::call(const QString &name, const QVariantMap &params)
{
    std::unique_lock lock(m_mutex);
    const auto it = m_procedures.find(name);
    if (it == m_procedures.end()) {
        QStringList names = params.keys();
        names.sort();
        throw CloudError(QStringLiteral("PGRST202"),
            QStringLiteral("Could not find the function public.%1(%2) in the schema cache")
                .arg(name, names.join(QStringLiteral(", "))),
            QStringLiteral(
                "Searched for the function public.%1 with parameters %2 or with a single "
                "unnamed json/jsonb parameter, but no matches were found in the schema cache.")
                .arg(name, names.join(QStringLiteral(", "))),
            {}, 404);
    }
    const Procedure procedure = it->second.procedure;
    if (m_depth == 0)
        checkpointForReads();
    if (it->second.access == Access::Reads)
        return translated([&] { return callReading(procedure, params); });
    refuseWhileReading();
    QVariant result;
    const auto call = [&] {
        ++m_calls;
        try {
            result = procedure(params);
        } catch (...) {
            --m_calls;
            throw;
        }
        --m_calls;
    };
    // A call is whole on its own, inside a caller's unit too, like one statement hosted.
    atomically([&] {
        if (m_depth == 1) { // the unit is this call's own
            call();
            return;
        }
        Savepoint savepoint(*m_db, *m_statements, [this] { undone(); });
        call();
        savepoint.release();
    });
    return result;
}

void LocalBackend::mayChange(const QueryDraft &draft)
{
    if (draft.action != QueryDraft::Action::Select)
        ++m_rowsChanges;
    if (draft.action == QueryDraft::Action::Select || draft.table != QLatin1String("accounts"))
        return;
    const bool onlyOtherColumns = draft.action == QueryDraft::Action::Update
        && !draft.values.contains(QStringLiteral("account_name"))
        && !draft.values.contains(QStringLiteral("user_id"));
    // A plain insert only adds names, under ids after every kept one; one that fails is undone.
    if (draft.action == QueryDraft::Action::Insert)
        ++m_accountInserts;
    else if (!onlyOtherColumns)
        ++m_namesChanges;
}

std::vector<qint64> LocalBackend::accountIdsNamed(
    const QString &userId, const QStringList &names, const QStringList &keys)
{
    std::lock_guard lock(m_mutex);
    return translated([&] {
        const qint64 version = dataVersion();
        KeptNames &kept = m_keptNames;
        if (kept.user != userId || kept.changes != m_namesChanges || kept.dataVersion != version) {
            kept = {userId, m_namesChanges, m_accountInserts, version, 0, {}, {}};
            keepNames(
                aggregate("SELECT id, account_name FROM accounts WHERE user_id = ?", {userId}));
        } else if (kept.inserts != m_accountInserts) {
            // Only accounts were added since: the new ones are all that is read.
            kept.inserts = m_accountInserts;
            keepNames(
                aggregate("SELECT id, account_name FROM accounts WHERE user_id = ? AND id > ?",
                    {userId, kept.lastId}));
        }
        std::vector<qint64> ids;
        for (const auto &[list, map] : {std::pair {&names, &kept.byName}, {&keys, &kept.byKey}})
            for (const QString &wanted : *list)
                for (const qint64 id : map->value(wanted))
                    if (std::find(ids.begin(), ids.end(), id) == ids.end())
                        ids.push_back(id);
        return ids;
    });
}

void LocalBackend::keepNames(const RowList &rows)
{
    KeptNames &kept = m_keptNames;
    for (const Row &row : rows) {
        const QString name = row.value(QStringLiteral("account_name")).toString();
        const qint64 id = row.value(QStringLiteral("id")).toLongLong();
        kept.byName[name].append(id);
        kept.byKey[AccountNameNormalizer::normalize(name)].append(id);
        kept.lastId = std::max(kept.lastId, id);
    }
}

bool LocalBackend::keepFirstLines(const QString &userId, bool read)
{
    std::lock_guard lock(m_mutex);
    return translated([&] {
        const QByteArray owner = userId.toUtf8();
        const qint64 version = dataVersion();
        if (read)
            m_firstLines->keep(*m_db, owner, version);
        return m_firstLines->kept(owner, version);
    });
}

LocalPostingCache &LocalBackend::postingCache(const QString &userId)
{
    std::lock_guard lock(m_mutex);
    m_postingCache.meet(postingStamp(userId));
    return m_postingCache;
}

LocalPostingCache::Stamp LocalBackend::postingStamp(const QString &userId)
{
    std::lock_guard lock(m_mutex);
    return translated([&] {
        return LocalPostingCache::Stamp {userId, m_rowsChanges, dataVersion()};
    });
}

void LocalBackend::keepPosted(
    const LocalPostingCache::Stamp &before, const Row &voucher, const QVariantList &moves)
{
    std::lock_guard lock(m_mutex);
    // Taken inside the posting's unit, `before` names the unit's own snapshot: had another
    // program committed since, the posting's writes would have been refused.
    m_postingCache.posted(before, {before.user, m_rowsChanges, before.dataVersion}, voucher, moves);
}

// Another connection's commit changes the data version; this one's own writes are counted as
// they are made.
qint64 LocalBackend::dataVersion()
{
    // Inside a unit or a read transaction no other program's commit shows: one look will do.
    const bool held = m_depth > 0 || m_reading > 0;
    if (held && m_heldDataVersion)
        return *m_heldDataVersion;
    auto &slot = m_statements->statements["PRAGMA data_version"];
    if (!slot)
        slot = std::make_unique<SQLite::Statement>(*m_db, "PRAGMA data_version");
    slot->tryReset();
    const qint64 version = slot->executeStep() ? slot->getColumn(0).getInt64() : -1;
    slot->tryReset();
    if (held)
        m_heldDataVersion = version;
    return version;
}

void LocalBackend::undone()
{
    ++m_namesChanges;
    ++m_rowsChanges;
}

void LocalBackend::atomically(const std::function<void()> &work)
{
    translated([&] { atomicallyLocked(work); });
}

void LocalBackend::atomicallyLocked(const std::function<void()> &work)
{
    std::lock_guard lock(m_mutex);
    refuseWhileReading();
    if (NestedUnit::join(m_depth, work))
        return;
    runUnitStatement(*m_db, *m_statements, "BEGIN IMMEDIATE");
    m_heldDataVersion.reset();
    m_depth = 1;
    try {
        work();
    } catch (...) {
        m_depth = 0;
        undone();
        runUnitStatement(*m_db, *m_statements, "ROLLBACK");
        throw;
    }
    m_depth = 0;
    try {
        runUnitStatement(*m_db, *m_statements, "COMMIT");
    } catch (...) {
        undone();
        if (!m_db->getHandle() || !sqlite3_get_autocommit(m_db->getHandle()))
            runUnitStatement(*m_db, *m_statements, "ROLLBACK");
        throw;
    }
    committed();
}

AuthResult LocalBackend::signUp(const QString &email, const QString &password)
{
    std::lock_guard lock(m_mutex);
    return translated([&] { return m_accounts->signUp(email, password); });
}

AuthResult LocalBackend::signIn(const QString &email, const QString &password)
{
    std::lock_guard lock(m_mutex);
    return translated([&] { return m_accounts->signIn(email, password); });
}

void LocalBackend::resetPasswordForEmail(const QString &)
{
    throw CloudError(QStringLiteral("reset_unavailable"),
        QStringLiteral("Password reset e-mails are not available for the embedded store"), {}, {},
        501);
}

void LocalBackend::signOut(SignOutScope scope)
{
    std::lock_guard lock(m_mutex);
    translated([&] { m_accounts->signOut(scope); });
}

std::optional<AuthSession> LocalBackend::currentSession() const
{
    std::lock_guard lock(m_mutex);
    return m_accounts->current();
}

} // namespace torvane::cloud
