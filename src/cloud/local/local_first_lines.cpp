#include "cloud/local/local_first_lines.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace torvane::cloud {

namespace {

// The lines handed to one aggregate, so no row comes back through the interface, down the
// voucher-lines index: it carries every column read, and a walk of it meets each voucher's lines
// together, in entry order and then id order, as the seek of one voucher would.
constexpr const char *kLines
    = "SELECT torvane_first_line_read(transaction_id, account) FROM transaction_entries INDEXED "
      "BY transaction_entries_voucher_lines_idx";

// Whether lines of another owner, or of none, are in the books: books of one owner (the usual
// desktop store) are walked without comparing each line's owner.
constexpr const char *kOthersLines
    = "SELECT EXISTS (SELECT 1 FROM transaction_entries WHERE user_id < ?1) OR EXISTS (SELECT 1 "
      "FROM transaction_entries WHERE user_id > ?1) OR EXISTS (SELECT 1 FROM "
      "transaction_entries WHERE user_id IS NULL)";

LocalFirstLines &self(sqlite3_context *context)
{
    return *static_cast<LocalFirstLines *>(sqlite3_user_data(context));
}

} // namespace

LocalFirstLines::LocalFirstLines(const qint64 &changes)
    : m_changes(changes)
{ }

void LocalFirstLines::install(sqlite3 *connection)
{
    // Neither is deterministic: both follow the books.
    sqlite3_create_function(
        connection, "torvane_first_line_account", 2, SQLITE_UTF8, this,
        [](sqlite3_context *c, int, sqlite3_value **v) { self(c).answer(c, v); }, nullptr, nullptr);
    sqlite3_create_function(
        connection, "torvane_first_line_read", 2, SQLITE_UTF8, this, nullptr,
        [](sqlite3_context *c, int, sqlite3_value **v) { self(c).read(c, v); },
        [](sqlite3_context *c) { sqlite3_result_int64(c, qint64(self(c).m_vouchers.size())); });
}

bool LocalFirstLines::kept(const QByteArray &owner, qint64 version) const
{
    return m_keptAt == m_changes && m_version == version && m_owner == owner;
}

void LocalFirstLines::keep(SQLite::Database &db, const QByteArray &owner, qint64 version)
{
    if (kept(owner, version))
        return;
    m_keptAt = -1;
    m_vouchers.clear();
    m_names.clear();
    m_texts.clear();
    m_textIndex.clear();
    SQLite::Statement others(db, kOthersLines);
    others.bind(1, owner.toStdString());
    const bool shared = others.executeStep() && others.getColumn(0).getInt() != 0;
    std::optional<SQLite::Statement> lines;
    try {
        lines.emplace(db, std::string(kLines) + (shared ? " WHERE user_id = ?" : ""));
    } catch (const SQLite::Exception &) {
        return; // books without the index: each voucher's first line is sought
    }
    if (shared)
        lines->bind(1, owner.toStdString());
    m_reading = true;
    m_ordered = true;
    try {
        lines->executeStep();
    } catch (...) {
        m_reading = false;
        throw;
    }
    m_reading = false;
    if (!m_ordered)
        return; // then each voucher's first line is sought
    m_owner = owner;
    m_version = version;
    m_keptAt = m_changes;
}

void LocalFirstLines::read(sqlite3_context *context, sqlite3_value **argv)
{
    if (!m_reading) {
        sqlite3_result_error(context, "first lines are read only as the store keeps them", -1);
        return;
    }
    // A line whose voucher id is no whole number belongs to no voucher.
    if (!m_ordered || sqlite3_value_type(argv[0]) != SQLITE_INTEGER)
        return;
    const qint64 voucher = sqlite3_value_int64(argv[0]);
    if (!m_vouchers.empty() && voucher <= m_vouchers.back()) {
        // A later line of the same voucher; an id going back would mean another order.
        m_ordered = voucher == m_vouchers.back();
        return;
    }
    m_vouchers.push_back(voucher);
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    m_names.push_back(text ? nameIndex(text, sqlite3_value_bytes(argv[1])) : -1);
}

int LocalFirstLines::nameIndex(const char *text, int bytes)
{
    const auto [it, added] = m_textIndex.try_emplace(std::string(text, size_t(bytes)), 0);
    if (added) {
        it->second = int(m_texts.size());
        m_texts.push_back(it->first);
    }
    return it->second;
}

void LocalFirstLines::answer(sqlite3_context *context, sqlite3_value **argv) const
{
    const auto *owner = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    const std::string_view asked(owner ? owner : "", size_t(sqlite3_value_bytes(argv[1])));
    if (m_keptAt != m_changes
        || asked != std::string_view(m_owner.constData(), size_t(m_owner.size()))) {
        sqlite3_result_error(context, "first-line accounts are not kept for these books", -1);
        return;
    }
    const qint64 voucher = sqlite3_value_int64(argv[0]);
    const auto at = std::lower_bound(m_vouchers.begin(), m_vouchers.end(), voucher);
    const bool found
        = sqlite3_value_type(argv[0]) == SQLITE_INTEGER && at != m_vouchers.end() && *at == voucher;
    const int name = found ? m_names[size_t(at - m_vouchers.begin())] : -1;
    if (name < 0) {
        sqlite3_result_text(context, "Unknown", -1, SQLITE_STATIC);
        return;
    }
    // The texts stay put until the next keep, which runs between statements; handed on as they
    // are, an aggregate given the answer takes it without a copy of its own.
    const std::string &text = m_texts[size_t(name)];
    sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_STATIC);
}

} // namespace torvane::cloud
