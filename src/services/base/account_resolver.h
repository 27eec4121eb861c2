#pragma once

#include "core/row.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace torvane {

// The one rule that ties an entry or a voucher line to an account, used by posting,
// recalculation, balances and statements alike: the `account_id` when the entry carries one,
// else its name (the exact entity-decoded name first, then the normalised name; between two
// accounts that qualify, the lower id).
class AccountResolver
{
public:
    // `accounts` rows need `id` and `account_name`.
    explicit AccountResolver(const RowList &accounts);

    // A key that is the same for every entry of one account: "#<id>" for a known account, or
    // "~<normalised name>" for a name that no account carries (such entries still add up).
    QString keyOf(const QVariant &accountId, const QString &name) const;
    QString keyOfEntry(const Row &entry) const; // reads `account_id` and `account`
    // The id of the account keyOfEntry stands for; none when no account matches.
    std::optional<qint64> idOfEntry(const Row &entry) const;
    QString keyOfName(const QString &name) const { return keyOf(QVariant(), name); }

    std::optional<qint64> idOfName(const QString &name) const;
    const Row *account(qint64 id) const;
    static QString keyOfId(qint64 id) { return QStringLiteral("#") + QString::number(id); }
    static std::optional<qint64> idFromKey(const QString &key);

    // An id as the cloud or a screen gives it (a number or its text); nothing for null or junk.
    static std::optional<qint64> toId(const QVariant &value);
    // The same id as a value to write or filter by: the integer, or null.
    static QVariant idOrNull(const QVariant &value);

private:
    struct Known
    {
        qint64 id;
        QString name;
        Row row;
    };

    const QHash<QString, qint64> &byNormalizedName() const;
    bool few() const { return m_known.size() <= kFew; }

    // A voucher names a few accounts: those are looked up in the list, which costs less than
    // making hashes for them.
    static constexpr size_t kFew = 8;
    std::vector<Known> m_known; // as the rows came
    QHash<qint64, size_t> m_byId; // into m_known; made for more than a few
    QHash<QString, qint64> m_byExactName; // made for more than a few
    // Made on the first name not found as given: most lines name their accounts exactly.
    mutable std::optional<QHash<QString, qint64>> m_byNormalizedName;
};

} // namespace torvane
