#pragma once

#include "core/row.h"

#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

namespace torvane::cloud {

class LocalBackend;

// The caller's accounts a voucher's lines name, as post_voucher and unpost_voucher of the
// embedded store read them: by the one rule every match follows (the line's own account_id,
// else the account bearing its name with entities decoded, else the lowest id of those whose
// normal form is the name's), among the accounts as they are now.
class LocalLineAccounts
{
public:
    // id, account_name and balance of each of `owner`'s accounts among `ids`, by id. A voucher
    // names a few: each is read by its key, or taken from the rows postings keep while current.
    static std::map<qint64, QVariant> rowsOf(
        LocalBackend &backend, const QString &owner, const std::vector<qint64> &ids);

    LocalLineAccounts(LocalBackend &backend, const QString &owner, const QVariantList &lines);

    // The account of line i; none when no account of the owner's matches it.
    std::optional<qint64> of(qsizetype line) const { return m_ofLine.at(size_t(line)); }
    QString name(qint64 id) const;
    // Refuses the first line that names no account, saying which.
    void refuseUnknown(const QVariantList &lines) const;

private:
    std::vector<std::optional<qint64>> m_ofLine;
    std::map<qint64, QVariant> m_rows;
};

} // namespace torvane::cloud
