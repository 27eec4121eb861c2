/*
 * Reads the books of one account group by fixing the resolver keys of its accounts and then
 * keeping only what falls under those keys. The constructor fills the account rows and the key
 * set, and narrowTo() shrinks both together, so it has to be called before the reads it should
 * affect. totals() returns sums per key, which flowOf() folds into one flow; the day, month and
 * newest-line reads test each row's key themselves. A balance is debits less credits throughout.
 */
#include "group_books.h"

#include "cloud/client/supabase_service.h"
#include "core/row_values.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "services/ledger/account_service.h"
#include "services/ledger/ledger_statement.h"
#include "services/reports/group_ledger_service.h"

#include <algorithm>

namespace torvane {

using cloud::Nulls;
using cloud::Order;

namespace {

const QString &kEntries = VoucherColumns::transactionEntries;

} // namespace

// Reads the accounts once and delegates, so the resolver and the group's own rows rest on the same
// read.
GroupBooks::GroupBooks(const QString &group, QString userId)
    : GroupBooks(group, std::move(userId), AccountService::getAccounts())
{ }

// The resolver receives all accounts, not just the group's. It is set in the initializer list
// because the body already needs it through keyOf().
GroupBooks::GroupBooks(const QString &group, QString userId, const RowList &allAccounts)
    : m_userId(std::move(userId))
    , m_resolver(allAccounts)
{
    const QStringList names = GroupLedgerService::getAccountsInGroupRecursive(group);
    QHash<QString, Row> byName;
    // Names are the link between the group walk and the account rows; if two rows share a name,
    // the later one is kept.
    for (const Row &account : allAccounts)
        byName.insert(account.value(QStringLiteral("account_name")).toString(), account);
    // Following the names rather than the hash keeps the order of the group walk. A name without
    // an account row is passed over.
    for (const QString &name : names) {
        const auto found = byName.constFind(name);
        if (found == byName.constEnd())
            continue;
        m_accounts.append(*found);
        m_keys.insert(keyOf(*found));
    }
}

bool GroupBooks::narrowTo(const QString &name)
{
    // The matches are gathered apart, so a name that is not found leaves the accounts and keys
    // untouched. The comparison is exact, including case.
    RowList named;
    for (const Row &account : std::as_const(m_accounts))
        if (account.value(QStringLiteral("account_name")).toString() == name)
            named.append(account);
    if (named.isEmpty())
        return false;
    m_accounts = named;
    // The keys must follow the accounts: the reads filter by key, and old keys would still let the
    // dropped accounts in.
    m_keys.clear();
    for (const Row &account : std::as_const(m_accounts))
        m_keys.insert(keyOf(account));
    return true;
}

QString GroupBooks::keyOf(const Row &account) const
{
    return m_resolver.keyOf(account.value(QStringLiteral("id")),
        account.value(QStringLiteral("account_name")).toString());
}

QVariantMap GroupBooks::periodParams(
    const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    QVariantMap params;
    if (from)
        params.insert(QStringLiteral("p_from"), from->toString(Qt::ISODate));
    if (to)
        params.insert(QStringLiteral("p_to"), to->toString(Qt::ISODate));
    return params;
}

GroupBooks::Totals GroupBooks::totals(const std::optional<QDate> &from,
    const std::optional<QDate> &to, const QStringList &alsoNamed) const
{
    QVariantList names;
    for (const Row &account : m_accounts)
        names.append(account.value(QStringLiteral("account_name")));
    for (const QString &name : alsoNamed)
        names.append(name);
    // The store selects by name, but the returned rows are filed under resolver keys. Accounts
    // from alsoNamed that lie outside the group stay in the result for the caller, while flowOf()
    // passes over them.
    QVariantMap params = periodParams(from, to);
    params.insert(QStringLiteral("p_accounts"), names);
    return AccountBalanceKeeper::totalsByKey(
        db().rpcRows(QStringLiteral("account_totals"), params), m_resolver);
}

GroupBooks::Flow GroupBooks::flowOf(const Totals &totals) const
{
    Flow flow;
    // Walking the group's keys, not the totals, keeps other accounts out of the sum. An account
    // without totals adds nothing.
    for (const QString &key : m_keys) {
        const auto found = totals.constFind(key);
        if (found == totals.constEnd())
            continue;
        flow.in += found->debits;
        flow.out += found->credits;
        flow.lines += found->transactions;
    }
    return flow;
}

QList<Money> GroupBooks::dayBalances(const QDate &first, const QDate &last) const
{
    // The opening balance takes everything up to the day before `first`. If that is 300 and the
    // first day nets 50 while the second has no lines, the result is 350, 350.
    const Flow opening = flowOf(totals(std::nullopt, first.addDays(-1)));
    Money running = opening.in - opening.out;
    QHash<QString, Money> byDay;
    for (const Row &row :
        db().rpcRows(QStringLiteral("account_day_totals"), periodParams(first, last))) {
        if (!m_keys.contains(m_resolver.keyOfEntry(row)))
            continue;
        // A day can come back in several rows, one per account for instance, so they are added
        // together.
        byDay[row.value(QStringLiteral("day")).toString()]
            += RowValues::money(row.value(QStringLiteral("debit_amount")))
            - RowValues::money(row.value(QStringLiteral("credit_amount")));
    }
    QList<Money> balances;
    // Gives one balance per day, including days without lines, which repeat the previous one. If
    // `last` is before `first`, the list is empty.
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        running += byDay.value(day.toString(Qt::ISODate));
        balances.append(running);
    }
    return balances;
}

QList<std::pair<QString, GroupBooks::Flow>> GroupBooks::monthlyFlows(const DateRange &period) const
{
    QList<std::pair<QString, Flow>> months;
    if (!period.isValid())
        return months;
    for (const Row &row : db().rpcRows(
             QStringLiteral("account_monthly_totals"), periodParams(period.from, period.to))) {
        if (!m_keys.contains(m_resolver.keyOfEntry(row)))
            continue;
        const QString month = row.value(QStringLiteral("month")).toString();
        // Only the last month is compared, so this relies on the rows arriving in month order;
        // scattered rows would list a month twice. The flow's `lines` is not filled here and stays
        // 0.
        if (months.isEmpty() || months.last().first != month)
            months.append({month, {}});
        months.last().second.in += RowValues::money(row.value(QStringLiteral("debit_amount")));
        months.last().second.out += RowValues::money(row.value(QStringLiteral("credit_amount")));
    }
    return months;
}

RowList GroupBooks::newestLines(int limit, int groupLines) const
{
    RowList lines;
    // The group's own count caps the search: with a limit of 10 and only 3 lines in the group,
    // reading stops once 3 are found instead of running through all vouchers. A count of 0 reads
    // nothing.
    const int wanted = std::min(limit, groupLines);
    // The newest vouchers a page at a time, until enough of their lines are the group's.
    constexpr int kPage = 250;
    for (qint64 offset = 0; lines.size() < wanted; offset += kPage) {
        // The id as second sort key gives vouchers of the same date a fixed order, so paging
        // neither repeats nor skips one between pages.
        const RowList vouchers
            = SignedInOwner::from(VoucherColumns::transactions, m_userId)
                  .select(QStringLiteral(
                      "id, transaction_date, voucher_no, voucher_type, long_narration"))
                  .order(VoucherColumns::transactionDate, Order::Desc, Nulls::Last)
                  .order(VoucherColumns::id, Order::Desc)
                  .range(offset, offset + kPage - 1)
                  .execute();
        if (vouchers.isEmpty())
            break;
        QVariantList ids;
        for (const Row &voucher : vouchers)
            ids.append(voucher.value(VoucherColumns::id));
        // One query fetches the entries of the whole page, grouped here by voucher, instead of one
        // query per voucher.
        QHash<qint64, RowList> entries;
        for (const Row &entry :
            SignedInOwner::from(kEntries, m_userId)
                .select(QStringLiteral("id, transaction_id, account_id, account, debit_amount, "
                                       "credit_amount, short_narration, entry_order"))
                .in(VoucherColumns::transactionId, ids)
                .order(VoucherColumns::entryOrder, Order::Asc)
                .order(VoucherColumns::id, Order::Asc)
                .execute()) {
            if (m_keys.contains(m_resolver.keyOfEntry(entry)))
                entries[entry.value(VoucherColumns::transactionId).toLongLong()].append(entry);
        }
        // The entries arrive by their place within a voucher, not by date; walking the vouchers
        // restores newest first.
        for (const Row &voucher : vouchers) {
            for (const Row &entry : entries.value(voucher.value(VoucherColumns::id).toLongLong())) {
                if (lines.size() < limit)
                    lines.append(lineOf(voucher, entry));
            }
        }
        // A page that is not full is the last one, which saves a further empty read.
        if (vouchers.size() < kPage)
            break;
    }
    return lines;
}

Row GroupBooks::lineOf(const Row &voucher, const Row &entry) const
{
    // A line that resolves to a known account shows that account's current name; otherwise the
    // name written on the entry is used.
    const auto id = AccountResolver::idFromKey(m_resolver.keyOfEntry(entry));
    const Row *account = id ? m_resolver.account(*id) : nullptr;
    using C = VoucherColumns;
    return {{C::transactionDate, voucher.value(C::transactionDate)},
        {C::voucherNo, voucher.value(C::voucherNo)},
        {C::voucherType, voucher.value(C::voucherType)},
        {QStringLiteral("narration"), LedgerStatement::narration(entry, voucher)},
        {C::account,
            account ? account->value(QStringLiteral("account_name")) : entry.value(C::account)},
        {C::debitAmount, RowValues::money(entry.value(C::debitAmount)).toDouble()},
        {C::creditAmount, RowValues::money(entry.value(C::creditAmount)).toDouble()}};
}

} // namespace torvane
