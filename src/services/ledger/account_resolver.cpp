/*
 * Decides which account a name or a ledger entry belongs to. The constructor indexes account rows
 * by id and by exact name; an index of normalised names is built only when an exact match first
 * fails. Entries resolve by their stored id first and by name second. The result is an id, or a
 * text key that also covers names without an account.
 */
#include "account_resolver.h"

#include "core/account_name_normalizer.h"
#include "voucher_columns.h"

namespace torvane {

namespace {

// The lowest id wins whatever the row order: ids 9 then 4 under one name leave 4.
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
    for (const Row &row : accounts) {
        const auto id = toId(row.value(QStringLiteral("id")));
        if (!id)
            continue;
        const QString name = row.value(QStringLiteral("account_name")).toString();
        m_byId.insert(*id, row);
        keepLower(m_byExactName, name, *id);
        m_names.emplace_back(name, *id);
    }
}

const QHash<QString, qint64> &AccountResolver::byNormalizedName() const
{
    if (!m_byNormalizedName) {
        QHash<QString, qint64> normalized;
        for (const auto &[name, id] : m_names)
            keepLower(normalized, AccountNameNormalizer::normalize(name), id);
        // Kept for later calls, so the names are normalised once per resolver.
        m_byNormalizedName = std::move(normalized);
    }
    return *m_byNormalizedName;
}

std::optional<qint64> AccountResolver::toId(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    // Stored ids come back as integers; only other types need the text round trip.
    if (value.typeId() == QMetaType::LongLong)
        return value.toLongLong();
    bool ok = false;
    // Text such as " 42 " gives 42, while "42a" gives nothing.
    const qint64 id = value.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

QVariant AccountResolver::idOrNull(const QVariant &value)
{
    if (const auto id = toId(value))
        return QVariant::fromValue<qint64>(*id);
    return {};
}

std::optional<qint64> AccountResolver::idOfName(const QString &name) const
{
    const QString decoded = AccountNameNormalizer::decodeHtmlEntities(name);
    // An exact spelling beats a normalised match, even one with a lower id.
    if (const auto it = m_byExactName.find(decoded); it != m_byExactName.end())
        return it.value();
    const QHash<QString, qint64> &normalized = byNormalizedName();
    if (const auto it = normalized.find(AccountNameNormalizer::normalize(name));
        it != normalized.end())
        return it.value();
    return std::nullopt;
}

QString AccountResolver::keyOf(const QVariant &accountId, const QString &name) const
{
    if (const auto id = toId(accountId))
        return keyOfId(*id);
    if (const auto id = idOfName(name))
        return keyOfId(*id);
    // The "~" keeps unmatched names apart from id keys, and spellings that normalise alike share
    // one key.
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

const Row *AccountResolver::account(qint64 id) const
{
    // The pointer is into this resolver's own map, so it must not outlive the resolver.
    const auto it = m_byId.constFind(id);
    return it == m_byId.constEnd() ? nullptr : &it.value();
}

std::optional<qint64> AccountResolver::idFromKey(const QString &key)
{
    if (!key.startsWith(QLatin1Char('#')))
        return std::nullopt;
    return key.mid(1).toLongLong();
}

} // namespace torvane
