/*
 * Keeps the joined keys of imported vouchers in two sets: one loaded from the import_keys table at
 * construction, one for keys recorded inside open units. A lookup checks both, so a voucher
 * repeated within a unit is found before that unit ends. A unit is only a start index into the
 * ordered pending list, and dropping a failed one cuts the list back to that index. Each beginUnit
 * needs its endUnit, and writePending has to come before it, since endUnit writes nothing to the
 * table.
 */
#include "import_key_store.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "services/base/signed_in_owner.h"

#include <algorithm>

namespace torvane {

ImportKeyStore::ImportKeyStore(const QString &source)
    : m_source(source)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return;
    const RowList rows = SignedInOwner::from(QStringLiteral("import_keys"), *userId)
                             .select(QStringLiteral("kind, voucher_no, voucher_date"))
                             .eq(QStringLiteral("source"), source)
                             .execute();
    for (const Row &row : rows)
        m_keys.insert(keyOf(row.value(QStringLiteral("kind")).toString(),
            row.value(QStringLiteral("voucher_no")).toString(),
            row.value(QStringLiteral("voucher_date")).toString()));
}

bool ImportKeyStore::contains(const QString &kind, const QString &number, const QString &date) const
{
    const QString key = keyOf(kind, number, date);
    return m_keys.contains(key) || m_pendingKeys.contains(key);
}

Row ImportKeyStore::rowOf(const QString &kind, const QString &number, const QString &date) const
{
    return {
        {QStringLiteral("user_id"), SignedInOwner::requireUserId()},
        {QStringLiteral("source"), m_source},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("voucher_no"), number},
        {QStringLiteral("voucher_date"), date},
        {QStringLiteral("created_at"), DateFormat::isoLocalNow()},
    };
}

void ImportKeyStore::record(const QString &kind, const QString &number, const QString &date)
{
    if (m_unitStarts.isEmpty()) {
        db().from(QStringLiteral("import_keys")).insert(rowOf(kind, number, date)).execute();
        m_keys.insert(keyOf(kind, number, date));
        return;
    }
    m_pending.append({keyOf(kind, number, date), rowOf(kind, number, date)});
    m_pendingKeys.insert(m_pending.last().key);
}

void ImportKeyStore::writePending()
{
    if (m_written == m_pending.size())
        return;
    RowList rows;
    rows.reserve(m_pending.size() - m_written);
    for (qsizetype i = m_written; i < m_pending.size(); ++i)
        rows.append(m_pending.at(i).row);
    db().from(QStringLiteral("import_keys")).insert(rows).execute();
    // Moved only after the insert returns, so rows whose insert threw still count as unwritten.
    m_written = m_pending.size();
}

void ImportKeyStore::beginUnit()
{
    m_unitStarts.append(m_pending.size());
}

void ImportKeyStore::endUnit(bool kept)
{
    const qsizetype start = m_unitStarts.takeLast();
    if (!kept) {
        for (qsizetype i = start; i < m_pending.size(); ++i)
            m_pendingKeys.remove(m_pending.at(i).key);
        m_pending.resize(start);
        // With five keys written and a failed unit that began at 3, this drops from 5 to 3. Left
        // at 5, the next keys at positions 3 and 4 would pass for written and never be inserted.
        m_written = std::min(m_written, start);
    }
    if (m_unitStarts.isEmpty()) {
        for (const Pending &pending : std::as_const(m_pending))
            m_keys.insert(pending.key);
        m_pending.clear();
        m_pendingKeys.clear();
        m_written = 0;
    }
}

QString ImportKeyStore::keyOf(const QString &kind, const QString &number, const QString &date)
{
    // The separator keeps neighbouring parts apart: "1" with "12" and "11" with "2" would
    // otherwise join to the same key.
    return kind + QChar(0x1f) + number + QChar(0x1f) + date;
}

} // namespace torvane
