/*
 * Keeps account rows and voucher-type numbers in two hashes under one shared stamp. The lookups do
 * not check that stamp, so meet has to run before them; on null the caller reads the books and
 * hands the result to a keep method. After a posting, posted moves the stamp on and patches what
 * is kept.
 */
#include "cloud/local/local_posting_cache.h"

namespace torvane::cloud {

void LocalPostingCache::meet(const Stamp &now)
{
    if (now == m_stamp)
        return;
    m_accounts.clear();
    m_numbers.clear();
    m_stamp = now;
}

const Row *LocalPostingCache::account(qint64 id) const
{
    const auto it = m_accounts.constFind(id);
    // Points into the hash, so it holds only until m_accounts next changes.
    return it == m_accounts.constEnd() ? nullptr : &*it;
}

void LocalPostingCache::keepAccount(qint64 id, const Row &row)
{
    m_accounts.insert(id, row);
}

const QVariantMap *LocalPostingCache::numbers(const QString &voucherType) const
{
    const auto it = m_numbers.constFind(voucherType);
    return it == m_numbers.constEnd() ? nullptr : &*it;
}

void LocalPostingCache::keepNumbers(const QString &voucherType, const QVariantMap &numbers)
{
    m_numbers.insert(voucherType, numbers);
}

void LocalPostingCache::posted(
    const Stamp &before, const Stamp &after, const Row &voucher, const QVariantList &moves)
{
    // Rows kept at another stamp may miss other writes, so they are not patched.
    if (before != m_stamp) {
        meet(after);
        return;
    }
    m_stamp = after;
    for (const QVariant &m : moves) {
        const Row move = m.toMap();
        // Accounts not kept are skipped; their next read finds the new balance.
        const auto kept = m_accounts.find(move.value(QStringLiteral("id")).toLongLong());
        if (kept != m_accounts.end())
            kept->insert(QStringLiteral("balance"), move.value(QStringLiteral("balance")));
    }
    const auto numbers = m_numbers.find(voucher.value(QStringLiteral("voucher_type")).toString());
    if (numbers == m_numbers.end())
        return;
    const QVariant sequence = voucher.value(QStringLiteral("voucher_seq"));
    if (sequence.isNull()) {
        QVariantList strays = numbers->value(QStringLiteral("strays")).toList();
        strays.append(voucher.value(QStringLiteral("voucher_no")));
        numbers->insert(QStringLiteral("strays"), strays);
    } else if (const qint64 seq = sequence.toLongLong(); seq >= 0) {
        const QVariant greatest = numbers->value(QStringLiteral("greatest"));
        // With 41 kept, 42 replaces it and 40 does not.
        if (greatest.isNull() || greatest.toLongLong() < seq)
            numbers->insert(QStringLiteral("greatest"), QVariant::fromValue<qint64>(seq));
    }
}

} // namespace torvane::cloud
