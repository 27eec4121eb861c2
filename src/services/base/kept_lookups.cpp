/*
 * Keeps lookup results by table and key, and stops using them once the table's write generation
 * has moved on. A Scope installs a keeping for its thread; find and keep work on that one, and
 * value joins them around a read. With no Scope, find gives nothing and the keep calls return at
 * once.
 */
#include "kept_lookups.h"

#include "cloud/client/table_writes.h"

namespace torvane {

namespace {

thread_local KeptLookups *current = nullptr;

} // namespace

KeptLookups::Scope::Scope(KeptLookups &kept)
    : m_installed(current == nullptr)
{
    // An inner Scope finds `current` set, so it neither replaces the outer keeping nor clears it
    // when it ends.
    if (m_installed)
        current = &kept;
}

KeptLookups::Scope::~Scope()
{
    if (m_installed)
        current = nullptr;
}

std::optional<QVariant> KeptLookups::find(const QString &table, const QString &key)
{
    if (!current)
        return std::nullopt;
    const auto kept = current->m_tables.constFind(table);
    if (kept == current->m_tables.constEnd()
        || kept->generation != cloud::TableWrites::generation(table))
        return std::nullopt;
    const auto value = kept->values.constFind(key);
    if (value == kept->values.constEnd())
        return std::nullopt;
    return *value;
}

void KeptLookups::keep(const QString &table, const QString &key, const QVariant &value)
{
    if (!current)
        return;
    Kept &kept = current->m_tables[table];
    const quint64 now = cloud::TableWrites::generation(table);
    // Values kept at an older generation no longer hold.
    if (kept.generation != now)
        kept = {now, {}};
    kept.values.insert(key, value);
}

void KeptLookups::keepAfterWrite(
    const QString &table, quint64 before, const QHash<QString, QVariant> &written)
{
    if (!current)
        return;
    Kept &kept = current->m_tables[table];
    const quint64 now = cloud::TableWrites::generation(table);
    // Another write since may have changed any row, those written too.
    if (now != before + 1) {
        kept = {now, {}};
        return;
    }
    // With `before` 7 and `now` 8, values kept at 7 stay, while values kept at 5 missed a write
    // and must go before the written rows are added.
    if (kept.generation != before)
        kept.values.clear();
    kept.generation = now;
    kept.values.insert(written);
}

QVariant KeptLookups::value(
    const QString &table, const QString &key, const std::function<QVariant()> &read)
{
    if (auto kept = find(table, key))
        return *kept;
    const QVariant value = read();
    keep(table, key, value);
    return value;
}

} // namespace torvane
