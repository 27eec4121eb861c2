#include "cloud/local/local_statistics.h"

#include "cloud/local/local_sql.h"
#include "core/console.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace torvane::cloud {

namespace {

// The statement that reads the greatest row id of each of `tables`, in their order.
std::unique_ptr<SQLite::Statement> lastRowsOf(SQLite::Database &db, const QStringList &tables)
{
    QStringList parts;
    for (const QString &name : tables)
        parts.append(QStringLiteral("(SELECT max(rowid) FROM %1)").arg(LocalSql::quoted(name)));
    return std::make_unique<SQLite::Statement>(
        db, (QStringLiteral("SELECT ") + parts.join(u',')).toStdString());
}

} // namespace

LocalStatistics::LocalStatistics(SQLite::Database &db, QStringList tables, QStringList keys)
    : m_db(db)
    , m_tables(std::move(tables))
    , m_keys(std::move(keys))
{ }

LocalStatistics::~LocalStatistics() = default;

void LocalStatistics::countAtOpening()
{
    // A full count is a good part of opening large books, so it is taken only when needed.
    if (readCounted() && !grownSinceCounted())
        return;
    count({});
}

void LocalStatistics::countGrown(qint64 written)
{
    if (written < m_nextLook)
        return;
    m_nextLook = written + kFewRows;
    QStringList tables = grown();
    if (tables.isEmpty())
        return;
    SQLite::Statement summaries(
        m_db, "SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE '%WITHOUT ROWID'");
    while (summaries.executeStep()) {
        const QString name = QString::fromStdString(summaries.getColumn(0).getString());
        const auto counted = m_counted.find(name);
        if (counted == m_counted.end() || counted->second < kSmallSummary)
            tables.append(name);
    }
    count(tables);
}

bool LocalStatistics::readCounted()
{
    m_counted.clear();
    try {
        SQLite::Statement stats(
            m_db, "SELECT tbl, max(CAST(stat AS INTEGER)) FROM sqlite_stat1 GROUP BY tbl");
        while (stats.executeStep())
            m_counted[QString::fromStdString(stats.getColumn(0).getString())]
                = stats.getColumn(1).getInt64();
        return true;
    } catch (const SQLite::Exception &) {
        return false; // never counted: there is no sqlite_stat1 yet
    }
}

// As grown() would tell, mostly without reading the tables: a table numbered by SQLite's sequence
// (AUTOINCREMENT) never had a row id above the greatest it handed out, so while that id is no
// reason to count, neither is the table's last row. Only the others read their last rows.
bool LocalStatistics::grownSinceCounted()
{
    std::map<QString, qint64> issued;
    try {
        SQLite::Statement sequences(m_db, "SELECT name, seq FROM sqlite_sequence");
        while (sequences.executeStep())
            issued[QString::fromStdString(sequences.getColumn(0).getString())]
                = sequences.getColumn(1).getInt64();
    } catch (const SQLite::Exception &) {
        // no table was ever numbered by the sequence: each reads its last row
    }
    QStringList unbounded;
    for (int i = 0; i < m_tables.size(); ++i) {
        const auto it = issued.find(m_tables.at(i));
        if (numbered(i) && (it == issued.end() || !grewFrom(it->first, it->second)))
            continue;
        unbounded.append(m_tables.at(i));
    }
    if (unbounded.isEmpty())
        return false;
    const auto lastRows = lastRowsOf(m_db, unbounded);
    return !lastRowsGrown(*lastRows, unbounded).isEmpty();
}

bool LocalStatistics::numbered(int table) const
{
    int autoIncrement = 0;
    const QByteArray name = m_tables.at(table).toUtf8();
    const QByteArray key = m_keys.value(table).toUtf8();
    return !key.isEmpty()
        && sqlite3_table_column_metadata(m_db.getHandle(), "main", name.constData(),
               key.constData(), nullptr, nullptr, nullptr, nullptr, &autoIncrement)
        == SQLITE_OK
        && autoIncrement != 0;
}

QStringList LocalStatistics::grown()
{
    // One statement for every table's greatest row id, prepared once for the connection.
    if (!m_lastRows)
        m_lastRows = lastRowsOf(m_db, m_tables);
    return lastRowsGrown(*m_lastRows, m_tables);
}

QStringList LocalStatistics::lastRowsGrown(
    SQLite::Statement &lastRows, const QStringList &tables) const
{
    lastRows.reset();
    QStringList grew;
    if (!lastRows.executeStep())
        return grew;
    for (int i = 0; i < tables.size(); ++i)
        if (grewFrom(tables.at(i), lastRows.getColumn(i).getInt64()))
            grew.append(tables.at(i));
    lastRows.reset();
    return grew;
}

bool LocalStatistics::grewFrom(const QString &table, qint64 rows) const
{
    const auto counted = m_counted.find(table);
    return rows >= kFewRows && rows > 2 * (counted == m_counted.end() ? 0 : counted->second);
}

// Every table when `tables` is empty.
void LocalStatistics::count(const QStringList &tables)
{
    try {
        SQLite::Transaction unit(m_db); // one commit for them all
        if (tables.isEmpty())
            m_db.exec("ANALYZE");
        for (const QString &name : tables)
            m_db.exec((QStringLiteral("ANALYZE ") + LocalSql::quoted(name)).toStdString());
        unit.commit();
    } catch (const SQLite::Exception &e) {
        // Only plans suffer; the data is untouched.
        Console::warning(
            QStringLiteral("Table statistics not refreshed: %1").arg(QString::fromUtf8(e.what())));
    }
    readCounted();
}

} // namespace torvane::cloud
