#pragma once

#include "core/date_range.h"
#include "core/money.h"
#include "core/row.h"
#include "services/base/account_resolver.h"
#include "services/ledger/account_balance_keeper.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace torvane {

// The signed-in owner's books as seen from one account group and its sub-groups (the bank or
// the cash accounts): the group's accounts, their balances and flows summed by the store, and
// their newest lines. Lines belong to an account by the one rule of AccountResolver. Every read
// raises on failure, so a screen can tell a failed load from empty books.
class GroupBooks
{
public:
    using Totals = QHash<QString, AccountBalanceKeeper::Totals>;

    // What came in (debits) and went out (credits) of the group's accounts.
    struct Flow
    {
        Money in;
        Money out;
        int lines = 0; // with a debit or a credit above zero
    };

    // Reads the owner's accounts and groups; `userId` is the signed-in owner.
    GroupBooks(const QString &group, QString userId);

    // Keeps only the group's accounts named `name`; false, keeping them all, when the group
    // has none of that name.
    bool narrowTo(const QString &name);

    // The group's account rows (every column), in the order the group walk meets them.
    const RowList &accounts() const { return m_accounts; }
    const AccountResolver &resolver() const { return m_resolver; }
    QString keyOf(const Row &account) const;

    // Store totals per resolver key of the group's accounts and of those named in `alsoNamed`:
    // without bounds every voucher, `to` alone the balances at the end of that day, both the
    // period's movements. Lines without an account id come back under their names, whatever
    // they are; lines of other accounts are left in the store.
    Totals totals(const std::optional<QDate> &from, const std::optional<QDate> &to,
        const QStringList &alsoNamed = {}) const;
    // The totals of the group's accounts together.
    Flow flowOf(const Totals &totals) const;
    // The group's balance at the end of each day from `first` to `last`, oldest first.
    QList<Money> dayBalances(const QDate &first, const QDate &last) const;
    // The group's flow per month ("yyyy-MM") of the period, oldest first; months without a line
    // are left out.
    QList<std::pair<QString, Flow>> monthlyFlows(const DateRange &period) const;
    // The group's newest lines, newest voucher date first (undated last), at most `limit` and
    // read until `lines` (the group's count of lines, from its totals) are found: each
    // with `transaction_date`, `voucher_no`, `voucher_type`, `narration`, `account` (the
    // account's own name), `debit_amount` and `credit_amount`.
    RowList newestLines(int limit, int lines) const;

    static QVariantMap periodParams(
        const std::optional<QDate> &from, const std::optional<QDate> &to);

private:
    GroupBooks(const QString &group, QString userId, const RowList &allAccounts);
    Row lineOf(const Row &voucher, const Row &entry) const;

    QString m_userId;
    RowList m_accounts;
    AccountResolver m_resolver;
    QSet<QString> m_keys;
};

} // namespace torvane
