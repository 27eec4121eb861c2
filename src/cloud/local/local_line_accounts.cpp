/*
 * Finds which of the owner's accounts each voucher line means, by id or else by name. The
 * constructor goes over the lines twice: first to gather ids and names so that the candidate rows
 * are loaded together, then to settle each line against those rows. Results are kept by line
 * position, so refuseUnknown has to be given the same lines in the same order.
 */
#include "cloud/local/local_line_accounts.h"

#include "cloud/client/cloud_error.h"
#include "cloud/local/local_backend.h"
#include "core/account_name_normalizer.h"

#include <QStringList>

namespace torvane::cloud {

namespace {

// Text such as "12" gives 12; null or text that is no whole number gives none, and the line is
// then looked up by its name.
std::optional<qint64> ownId(const QVariant &id)
{
    // Integers are their own text's number; only other types need the round trip.
    if (id.typeId() == QMetaType::LongLong || id.typeId() == QMetaType::Int)
        return id.toLongLong();
    bool hasId = false;
    const qint64 own = id.isNull() ? 0 : id.toString().toLongLong(&hasId);
    return hasId ? std::optional(own) : std::nullopt;
}

QString accountText(const Row &line)
{
    return line.value(QStringLiteral("account")).toString();
}

} // namespace

// Asks the owner's posting cache before the database and keeps there what it had to read. An id
// that is missing or belongs to another owner is simply absent from the result, which callers take
// as unknown.
std::map<qint64, QVariant> LocalLineAccounts::rowsOf(
    LocalBackend &backend, const QString &owner, const std::vector<qint64> &ids)
{
    LocalPostingCache &kept = backend.postingCache(owner);
    std::map<qint64, QVariant> found;
    for (const qint64 id : ids) {
        if (found.count(id))
            continue;
        if (const Row *row = kept.account(id)) {
            found[id] = *row;
            continue;
        }
        for (const Row &row : backend.aggregate(
                 "SELECT id, account_name, balance FROM accounts WHERE id = ? AND user_id = ?",
                 {id, owner})) {
            found[id] = row;
            kept.keepAccount(id, row);
        }
    }
    return found;
}

LocalLineAccounts::LocalLineAccounts(
    LocalBackend &backend, const QString &owner, const QVariantList &lines)
{
    std::vector<qint64> ids;
    QStringList names; // entity-decoded, as stored names are compared with them
    QStringList keys;
    for (const QVariant &l : lines) {
        const Row line = l.toMap();
        if (const auto id = ownId(line.value(QStringLiteral("account_id")))) {
            ids.push_back(*id);
            continue;
        }
        // Spellings with the same key are looked up once; names and keys grow together, so equal
        // positions belong to one line.
        const QString key = AccountNameNormalizer::normalize(accountText(line));
        if (key.isEmpty() || keys.contains(key))
            continue;
        names.append(AccountNameNormalizer::decodeHtmlEntities(accountText(line)));
        keys.append(key);
    }
    if (!keys.isEmpty())
        for (const qint64 id : backend.accountIdsNamed(owner, names, keys))
            ids.push_back(id);
    m_rows = rowsOf(backend, owner, ids);
    // Each line adds exactly one entry, found or not, to keep positions aligned. An id that was
    // not found does not fall back to the line's name.
    for (const QVariant &l : lines) {
        const Row line = l.toMap();
        if (const auto id = ownId(line.value(QStringLiteral("account_id")))) {
            m_ofLine.push_back(m_rows.count(*id) ? std::optional(*id) : std::nullopt);
            continue;
        }
        // The rows are in id order: the first of each kind is the lowest id.
        const QString decoded = AccountNameNormalizer::decodeHtmlEntities(accountText(line));
        const QString key = AccountNameNormalizer::normalize(decoded);
        // An exact spelling beats a lower id: if accounts 4 and 9 share the key but only 9 is
        // spelt as the line, alike is 4, exact is 9, and 9 is taken.
        std::optional<qint64> exact;
        std::optional<qint64> alike;
        for (const auto &[id, row] : m_rows) {
            const QString stored = row.toMap().value(QStringLiteral("account_name")).toString();
            if (!exact && stored == decoded)
                exact = id;
            else if (!alike && AccountNameNormalizer::normalize(stored) == key)
                alike = id;
        }
        m_ofLine.push_back(key.isEmpty() ? std::nullopt : exact ? exact : alike);
    }
}

QString LocalLineAccounts::name(qint64 id) const
{
    const auto it = m_rows.find(id);
    return it == m_rows.end() ? QString()
                              : it->second.toMap().value(QStringLiteral("account_name")).toString();
}

// Throws at the first line without an account, using PostgreSQL's foreign key violation code. The
// message quotes the name, or the id when the name is blank: id 57 alone gives Account "57".
void LocalLineAccounts::refuseUnknown(const QVariantList &lines) const
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (of(i))
            continue;
        const Row line = lines.at(i).toMap();
        const QString account = accountText(line).trimmed();
        const QVariant id = line.value(QStringLiteral("account_id"));
        if (account.isEmpty() && id.isNull())
            throw CloudError(
                QStringLiteral("23503"), QStringLiteral("A line of the voucher names no account"));
        throw CloudError(QStringLiteral("23503"),
            QStringLiteral("Account \"%1\" does not exist in the books")
                .arg(account.isEmpty() ? id.toString() : account));
    }
}

} // namespace torvane::cloud
