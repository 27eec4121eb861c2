#include "import_key_store.h"

#include "cloud/supabase_service.h"
#include "core/date_format.h"
#include "services/ledger/account_service.h"

namespace torvane {

ImportKeyStore::ImportKeyStore(const QString &source)
    : m_source(source)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return;
    const RowList rows = db().from(QStringLiteral("import_keys"))
                             .select(QStringLiteral("kind, voucher_no, voucher_date"))
                             .eq(QStringLiteral("user_id"), *userId)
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
    return m_keys.contains(key) || m_pending.contains(key);
}

void ImportKeyStore::record(const QString &kind, const QString &number, const QString &date)
{
    db().from(QStringLiteral("import_keys"))
        .insert(Row {
            {QStringLiteral("user_id"), AccountService::requireUserId()},
            {QStringLiteral("source"), m_source},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("voucher_no"), number},
            {QStringLiteral("voucher_date"), date},
            {QStringLiteral("created_at"), DateFormat::isoLocalNow()},
        })
        .execute();
    if (m_unitStarts.isEmpty())
        m_keys.insert(keyOf(kind, number, date));
    else
        m_pending.append(keyOf(kind, number, date));
}

void ImportKeyStore::beginUnit()
{
    m_unitStarts.append(m_pending.size());
}

void ImportKeyStore::endUnit(bool kept)
{
    const qsizetype start = m_unitStarts.takeLast();
    if (!kept)
        m_pending.resize(start);
    if (m_unitStarts.isEmpty()) {
        for (const QString &key : std::as_const(m_pending))
            m_keys.insert(key);
        m_pending.clear();
    }
}

QString ImportKeyStore::keyOf(const QString &kind, const QString &number, const QString &date)
{
    return kind + QChar(0x1f) + number + QChar(0x1f) + date;
}

} // namespace torvane
