#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace torvane::cloud {

// The table counts the planner chooses its plans by (sqlite_stat1). Statistics let it tell an
// owner column (one value for every row of a desktop store) from a selective key; sampled ones
// cannot, so a table is counted whole, and counted again once it has more than doubled since:
// the cost of counting grows no faster than the books. The summary tables kept by triggers have
// no cheap count: while small they are counted whenever another table is, and once large they
// keep their counts until the next opening.
class LocalStatistics
{
public:
    // `keys` names each table's identity key, if it has one.
    LocalStatistics(SQLite::Database &db, QStringList tables, QStringList keys);
    ~LocalStatistics();

    // At opening: every table, when any has grown (or none was ever counted).
    void countAtOpening();
    // Between writes, once `written` rows have been written since the last look: only the
    // tables that grew, so a save never counts the books it did not change.
    void countGrown(qint64 written);

    static constexpr qint64 kFewRows = 1000; // the planner does well enough without counts
    static constexpr qint64 kSmallSummary = 16 * kFewRows;

private:
    bool readCounted();
    bool grownSinceCounted();
    QStringList grown();
    QStringList lastRowsGrown(SQLite::Statement &lastRows, const QStringList &tables) const;
    bool grewFrom(const QString &table, qint64 rows) const;
    bool numbered(int table) const;
    void count(const QStringList &tables);

    SQLite::Database &m_db;
    QStringList m_tables;
    QStringList m_keys;
    std::unique_ptr<SQLite::Statement> m_lastRows;
    std::map<QString, qint64> m_counted;
    qint64 m_nextLook = kFewRows; // rows written
};

} // namespace torvane::cloud
