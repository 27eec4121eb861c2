#include "cloud/local/local_statistics.h"

#include "cloud/local/local_sql.h"
#include "core/console.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace torvane::cloud {

LocalStatistics::LocalStatistics(SQLite::Database &db, QStringList tables)
    : m_db(db)
    , m_tables(std::move(tables))
{ }

LocalStatistics::~LocalStatistics() = default;

void LocalStatistics::countAtOpening()
{
    // A full count is a good part of opening large books, so it is taken only when needed.
    if (readCounted() && grown().isEmpty())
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

QStringList LocalStatistics::grown()
{
    // One statement for every table's greatest row id, prepared once for the connection.
    if (!m_lastRows) {
        QStringList parts;
        for (const QString &name : m_tables)
            parts.append(QStringLiteral("(SELECT max(rowid) FROM %1)").arg(LocalSql::quoted(name)));
        m_lastRows = std::make_unique<SQLite::Statement>(
            m_db, (QStringLiteral("SELECT ") + parts.join(u',')).toStdString());
    }
    m_lastRows->reset();
    QStringList tables;
    if (!m_lastRows->executeStep())
        return tables;
    for (int i = 0; i < m_tables.size(); ++i) {
        const qint64 rows = m_lastRows->getColumn(i).getInt64();
        const auto counted = m_counted.find(m_tables.at(i));
        if (rows >= kFewRows && rows > 2 * (counted == m_counted.end() ? 0 : counted->second))
            tables.append(m_tables.at(i));
    }
    m_lastRows->reset();
    return tables;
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
