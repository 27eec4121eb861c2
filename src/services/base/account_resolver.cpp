/*
 * Ties entries to accounts by id or by name and gives them a text key to group by. The constructor
 * copies the account rows; a short list is searched directly, a longer one through hashes made up
 * front. An id that reads wins, and otherwise idOfName tries the exact name and then the
 * normalised one. The normalised hash is made on first need, so even a const lookup can write to
 * the object.
 */
#include "account_resolver.h"

#include "core/account_name_normalizer.h"
#include "voucher_columns.h"

namespace torvane {

namespace {

// Makes the result independent of row order: ids 7 and 3 under one name leave 3, whichever comes
// first.
void keepLower(QHash<QString, qint64> &map, const QString &key, qint64 id)
{
    const auto it = map.find(key);
    if (it == map.end())
        map.insert(key, id);
    else if (id < it.value())
        it.value() = id;
}

} // namespace

AccountResolver::AccountResolver(const RowList &accounts)
{
    m_known.reserve(size_t(accounts.size()));
    for (const Row &row : accounts) {
        // A row whose id does not read is left out and cannot be found by name either.
        if (const auto id = toId(row.value(QStringLiteral("id"))))
            m_known.push_back({*id, row.value(QStringLiteral("account_name")).toString(), row});
    }
    // Up to 8 accounts the hashes stay empty, so a lookup must ask few() before it trusts them.
    if (few())
        return;
    for (size_t i = 0; i < m_known.size(); ++i) {
        m_byId.insert(m_known[i].id, i);
        keepLower(m_byExactName, m_known[i].name, m_known[i].id);
    }
}

const QHash<QString, qint64> &AccountResolver::byNormalizedName() const
{
    if (!m_byNormalizedName) {
        QHash<QString, qint64> normalized;
        for (const Known &known : m_known)
            keepLower(normalized, AccountNameNormalizer::normalize(known.name), known.id);
        m_byNormalizedName = std::move(normalized);
    }
    return *m_byNormalizedName;
}

// Text is trimmed first: " 42 " gives 42, while "4x" and empty text give nothing.
std::optional<qint64> AccountResolver::toId(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    // Stored ids come back as integers; only other types need the text round trip.
    if (value.typeId() == QMetaType::LongLong)
        return value.toLongLong();
    bool ok = false;
    const qint64 id = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

QVariant AccountResolver::idOrNull(const QVariant &value)
{
    if (const auto id = toId(value))
        return QVariant::fromValue<qint64>(*id);
    return {};
}

// An exact match wins even if another account matches after normalising and has a lower id.
std::optional<qint64> AccountResolver::idOfName(const QString &name) const
{
    const QString decoded = AccountNameNormalizer::decodeHtmlEntities(name);
    if (few()) {
        std::optional<qint64> lowest;
        for (const Known &known : m_known)
            if (known.name == decoded && (!lowest || known.id < *lowest))
                lowest = known.id;
        if (lowest)
            return lowest;
    } else if (const auto it = m_byExactName.find(decoded); it != m_byExactName.end()) {
        return it.value();
    }
    const QHash<QString, qint64> &normalized = byNormalizedName();
    if (const auto it = normalized.find(AccountNameNormalizer::normalize(name));
        it != normalized.end())
        return it.value();
    return std::nullopt;
}

// An id that reads is not checked against the known accounts: 42 gives "#42" even when no row has
// it. The "~" keeps unmatched names apart from id keys.
QString AccountResolver::keyOf(const QVariant &accountId, const QString &name) const
{
    if (const auto id = toId(accountId))
        return keyOfId(*id);
    if (const auto id = idOfName(name))
        return keyOfId(*id);
    return QStringLiteral("~") + AccountNameNormalizer::normalize(name);
}

QString AccountResolver::keyOfEntry(const Row &entry) const
{
    return keyOf(
        entry.value(VoucherColumns::accountId), entry.value(VoucherColumns::account).toString());
}

std::optional<qint64> AccountResolver::idOfEntry(const Row &entry) const
{
    if (const auto id = toId(entry.value(VoucherColumns::accountId)))
        return id;
    return idOfName(entry.value(VoucherColumns::account).toString());
}

// The pointer leads into this resolver's own rows and is valid no longer than the resolver; null
// means no such account.
const Row *AccountResolver::account(qint64 id) const
{
    if (few()) {
        // The last row of an id stands, as in the hash.
        for (auto it = m_known.rbegin(); it != m_known.rend(); ++it)
            if (it->id == id)
                return &it->row;
        return nullptr;
    }
    const auto it = m_byId.constFind(id);
    return it == m_byId.constEnd() ? nullptr : &m_known[it.value()].row;
}

// Undoes keyOfId: "#42" gives 42, and a "~" key gives nothing.
std::optional<qint64> AccountResolver::idFromKey(const QString &key)
{
    if (!key.startsWith(QLatin1Char('#')))
        return std::nullopt;
    return key.mid(1).toLongLong();
}

} // namespace torvane
