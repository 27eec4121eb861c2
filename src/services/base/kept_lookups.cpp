#include "kept_lookups.h"

#include "cloud/client/table_writes.h"

namespace torvane {

namespace {

thread_local KeptLookups *current = nullptr;

} // namespace

KeptLookups::Scope::Scope(KeptLookups &kept)
    : m_installed(current == nullptr)
{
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
    const auto rows = current->m_tables.constFind(table);
    if (rows == current->m_tables.constEnd())
        return std::nullopt;
    const auto kept = rows->constFind(key);
    if (kept == rows->constEnd() || kept->generation != cloud::TableWrites::generation(table))
        return std::nullopt;
    return kept->value;
}

void KeptLookups::keep(const QString &table, const QString &key, const QVariant &value)
{
    if (current)
        current->m_tables[table].insert(key, {cloud::TableWrites::generation(table), value});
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
