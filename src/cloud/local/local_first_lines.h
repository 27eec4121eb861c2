#pragma once

#include <QByteArray>

#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
namespace SQLite {
class Database;
}
struct sqlite3_context;
struct sqlite3_value;

namespace torvane::cloud {

// Each voucher's first-line account (its lines by entry order, then id) for one owner, read in
// one pass over the voucher-lines index in its order instead of one seek per voucher. The SQL
// function torvane_first_line_account(voucher_id, owner) answers from it: the account, "Unknown"
// for a voucher without lines or whose first line names none. The map stands for the books as they
// were at `keep` while the caller's count of changes has not moved; asked otherwise, the
// function fails rather than answer from stale lines.
class LocalFirstLines
{
public:
    // `changes` counts every write and undone unit on the connection.
    explicit LocalFirstLines(const qint64 &changes);

    void install(sqlite3 *connection);
    // Whether the map holds `owner`'s vouchers as they are now, `version` being the
    // connection's data version (another program's commits move it).
    bool kept(const QByteArray &owner, qint64 version) const;
    // Reads the map again unless it is kept. Should the lines not come in voucher order, it
    // stays not kept.
    void keep(SQLite::Database &db, const QByteArray &owner, qint64 version);

private:
    void answer(sqlite3_context *context, sqlite3_value **argv) const;
    void read(sqlite3_context *context, sqlite3_value **argv);
    int nameIndex(const char *text, int bytes);

    const qint64 &m_changes;
    QByteArray m_owner;
    qint64 m_keptAt = -1; // the count of changes when read
    qint64 m_version = -1;
    bool m_reading = false; // the lines are being read
    bool m_ordered = true; // they came in voucher order
    std::vector<qint64> m_vouchers; // ascending
    std::vector<int> m_names; // per voucher: its account in m_texts, -1 for none
    std::vector<std::string> m_texts;
    std::unordered_map<std::string, int> m_textIndex;
};

} // namespace torvane::cloud
