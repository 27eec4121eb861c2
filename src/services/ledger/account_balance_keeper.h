#pragma once

#include "core/money.h"
#include "core/row.h"
#include "services/base/account_resolver.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace torvane {

// Keeps the stored `balance` of accounts in step with the entries. Every read here raises on
// failure: a posting must never take a failed read for "no rows".
class AccountBalanceKeeper
{
public:
    struct Totals
    {
        Money debits;
        Money credits;
        int transactions = 0; // entries with a debit or a credit above zero
        Money balance() const { return debits - credits; }
    };

    // `id`, `account_name` and `balance` of every account of the user.
    static RowList readAccounts(const QString &userId);
    // The same columns for the accounts these entries can name: one read by exact name and id;
    // when a name needs the normalised comparison, the accounts the store finds by both forms.
    static RowList readAccountsFor(const RowList &entries, const QString &userId);

    // Adds debit minus credit of each entry (`account`, `account_id`, `debit_amount`,
    // `credit_amount`) to its account's stored balance. An entry without account or amounts is
    // skipped; one whose account is unknown is reported and skipped; a failed write raises.
    static void applyMoves(
        const RowList &entries, const QString &userId, const AccountResolver &resolver);
    // What applyMoves adds to each known account, per account id in first-seen order.
    static QList<std::pair<qint64, Money>> movesOf(
        const RowList &entries, const AccountResolver &resolver);

    // Sets the stored balance of each account (resolver keys "#<id>") to its entry balance.
    static void recalculate(
        const QStringList &keys, const QString &userId, const AccountResolver &resolver);

    // Entry totals per resolver key over the given entries; rows already summed by the store
    // carry their line count as `entries`.
    static QHash<QString, Totals> totalsByKey(
        const RowList &entries, const AccountResolver &resolver);
    // The same over the user's whole books, summed by the store (account_totals).
    static QHash<QString, Totals> bookTotals(const AccountResolver &resolver);
    // The store's rows behind bookTotals, read once in a load's scope (KeptLookups).
    static RowList bookTotalRows();
    // Those rows for the accounts of these exact names (and every name of lines without an
    // account id): the kept rows of the whole books when a load has read them already.
    static RowList bookTotalRowsOf(const QStringList &names);
    // The store's rows as of the end of `day` (account_totals with p_to): those of the whole
    // books, read once in a load's scope, when no voucher is dated after the day or undated.
    static RowList bookTotalRowsUpTo(const QDate &day);
    // The store's totals rows (account_totals) that can belong to the one account of `key`: its
    // own by id and every name of lines without one, over the period of `period` (p_from, p_to).
    static RowList readAccountTotals(
        const QString &key, const AccountResolver &resolver, QVariantMap period = {});
};

} // namespace torvane
