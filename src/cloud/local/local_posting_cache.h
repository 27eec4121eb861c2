#pragma once

#include "core/row.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace torvane::cloud {

// What postings read again and again of one owner's books, kept between calls while nothing
// but postings has written: the accounts a voucher names (id, name and balance, as a read of
// them answers) and each voucher type's running numbers. A posting that met the kept rows
// current brings them up to date with its own writes; any other write, an undone unit or
// another program's commit makes the next read start afresh.
class LocalPostingCache
{
public:
    // The books as the kept rows were read: whose, how many writes this connection had made
    // (undone units counted), and the other connections' commits as SQLite counts them.
    struct Stamp
    {
        QString user;
        qint64 changes = -1;
        qint64 dataVersion = -1;
        bool operator==(const Stamp &) const = default;
    };

    // Forgets everything kept unless the books are as stamped; then keeps for `now`.
    void meet(const Stamp &now);
    const Row *account(qint64 id) const;
    void keepAccount(qint64 id, const Row &row);
    const QVariantMap *numbers(const QString &voucherType) const;
    void keepNumbers(const QString &voucherType, const QVariantMap &numbers);
    // A posting's own writes: it began with the books at `before` and left them at `after`,
    // having stored `voucher` and moved balances as `moves` ({id, balance} each) say.
    void posted(
        const Stamp &before, const Stamp &after, const Row &voucher, const QVariantList &moves);

private:
    Stamp m_stamp;
    QHash<qint64, Row> m_accounts;
    QHash<QString, QVariantMap> m_numbers;
};

} // namespace torvane::cloud
