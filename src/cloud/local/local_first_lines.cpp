#include "cloud/local/local_first_lines.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <string_view>

namespace torvane::cloud {

namespace {

// The owner's lines handed to one aggregate, so no row comes back through the interface, down
// the voucher-lines index: it carries every column read, in voucher, entry order and id order.
// The aggregate checks that order rather than trust it.
constexpr const char *kLines
    = "SELECT torvane_first_line_read(transaction_id, entry_order, id, account) FROM "
      "transaction_entries INDEXED BY transaction_entries_voucher_lines_idx WHERE user_id = ?";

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
    sqlite3_create_function(connection, "torvane_first_line_account", 2, SQLITE_UTF8, this,
        [](sqlite3_context *c, int, sqlite3_value **v) { self(c).answer(c, v); }, nullptr,
        nullptr);
    sqlite3_create_function(connection, "torvane_first_line_read", 4, SQLITE_UTF8, this, nullptr,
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
    std::optional<SQLite::Statement> lines;
    try {
        lines.emplace(db, kLines);
    } catch (const SQLite::Exception &) {
        return; // books without the index: each voucher's first line is sought
    }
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
    const qint64 order = sqlite3_value_int64(argv[1]);
    const qint64 id = sqlite3_value_int64(argv[2]);
    const bool same = !m_vouchers.empty() && voucher == m_vouchers.back();
    // Lines must come by voucher, then entry order and id; an order not a whole number is
    // compared as SQLite compares mixed values, so it is not checked here but left to the seek.
    if (sqlite3_value_type(argv[1]) != SQLITE_INTEGER
        || (same ? std::pair(order, id) <= std::pair(m_lastOrder, m_lastId)
                 : !m_vouchers.empty() && voucher < m_vouchers.back()))
        m_ordered = false;
    m_lastOrder = order;
    m_lastId = id;
    if (same || !m_ordered)
        return;
    m_vouchers.push_back(voucher);
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[3]));
    m_names.push_back(text ? nameIndex(text, sqlite3_value_bytes(argv[3])) : -1);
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
    const bool found = sqlite3_value_type(argv[0]) == SQLITE_INTEGER && at != m_vouchers.end()
        && *at == voucher;
    const int name = found ? m_names[size_t(at - m_vouchers.begin())] : -1;
    if (name < 0) {
        sqlite3_result_text(context, "Unknown", -1, SQLITE_STATIC);
        return;
    }
    const std::string &text = m_texts[size_t(name)];
    sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace torvane::cloud
