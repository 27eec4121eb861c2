#include "account_balance_keeper.h"

#include "cloud/client/supabase_service.h"
#include "cloud/client/table_writes.h"
#include "core/account_name_normalizer.h"
#include "core/console.h"
#include "core/row_values.h"
#include "services/base/kept_lookups.h"
#include "services/base/signed_in_owner.h"
#include "services/base/voucher_columns.h"
#include "zamko_ledger.h"

#include <QDate>

#include <algorithm>
#include <functional>
#include <vector>

namespace torvane {

using cloud::Order;

RowList AccountBalanceKeeper::readAccounts(const QString &userId)
{
    return SignedInOwner::from(QStringLiteral("accounts"), userId)
        .select(QStringLiteral("id, account_name, balance"))
        .order(QStringLiteral("id"), Order::Asc)
        .execute();
}

RowList AccountBalanceKeeper::readAccountsFor(const RowList &entries, const QString &)
{
    // The store answers for the signed-in owner, whom the caller names.
    // A voucher names a few accounts: lists kept free of repeats cost less than sets.
    QVariantList names; // entity-decoded, as an exact match compares them
    QVariantList given; // as the lines carry them, as the normal form is taken
    QVariantList ids;
    const auto add = [](QVariantList &list, const QVariant &value) {
        if (!list.contains(value))
            list.append(value);
    };
    for (const Row &entry : entries) {
        if (const auto id = AccountResolver::toId(entry.value(VoucherColumns::accountId)))
            add(ids, *id);
        else if (const QString name = entry.value(VoucherColumns::account).toString();
                 !name.isEmpty()) {
            add(names, AccountNameNormalizer::decodeHtmlEntities(name));
            add(given, name);
        }
    }
    if (names.isEmpty() && ids.isEmpty())
        return {};
    // One call: the names as stored, or every account either form of them can mean when one is
    // missing (what the resolver would pick among all accounts), and the ids not found so far.
    return db().rpcRows(QStringLiteral("accounts_for_lines"),
        {{QStringLiteral("p_names"), names}, {QStringLiteral("p_given"), given},
            {QStringLiteral("p_ids"), ids}});
}

QList<std::pair<qint64, Money>> AccountBalanceKeeper::movesOf(
    const RowList &entries, const AccountResolver &resolver)
{
    // Lines on one account add up before the write, so each sees what the earlier ones moved.
    QList<std::pair<qint64, Money>> moves;
    for (const Row &entry : entries) {
        const QString account = entry.value(VoucherColumns::account).toString();
        const Money debit = RowValues::money(entry.value(VoucherColumns::debitAmount));
        const Money credit = RowValues::money(entry.value(VoucherColumns::creditAmount));
        const bool hasId
            = AccountResolver::toId(entry.value(VoucherColumns::accountId)).has_value();
        if ((account.isEmpty() && !hasId) || (debit.isZero() && credit.isZero()))
            continue;
        if (Console::shown())
            Console::print(QStringLiteral("📝 %1 %2").arg(account,
                debit > Money() ? QStringLiteral("+₹") + ZamkoLedger::amount(debit.toDouble())
                    : credit > Money()
                    ? QStringLiteral("-₹") + ZamkoLedger::amount(credit.toDouble())
                    : QStringLiteral("₹0.0")));
        const auto id = resolver.idOfEntry(entry);
        if (!id || !resolver.account(*id)) {
            Console::failure(QStringLiteral("Account not found in database: %1").arg(account));
            continue;
        }
        const auto it = std::find_if(
            moves.begin(), moves.end(), [&](const auto &move) { return move.first == *id; });
        if (it == moves.end())
            moves.append({*id, debit - credit});
        else
            it->second += debit - credit;
    }
    return moves;
}

void AccountBalanceKeeper::applyMoves(
    const RowList &entries, const QString &userId, const AccountResolver &resolver)
{
    for (const auto &[id, move] : movesOf(entries, resolver)) {
        const Row &row = *resolver.account(id);
        const QString name = row.value(QStringLiteral("account_name")).toString();
        const Money old = RowValues::money(row.value(QStringLiteral("balance")));
        const Money updated = old + move;
        ZamkoLedger::balanceMove(name, old.toDouble(), updated.toDouble());
        // The row was read inside the caller's unit, so the write finds it; a failure raises.
        SignedInOwner::from(QStringLiteral("accounts"), userId)
            .update({{QStringLiteral("balance"), updated.toDouble()}})
            .eq(QStringLiteral("id"), id)
            .execute();
        Console::done(
            QStringLiteral("Updated %1: ₹%2").arg(name, ZamkoLedger::amount(updated.toDouble())));
    }
}

QHash<QString, AccountBalanceKeeper::Totals> AccountBalanceKeeper::totalsByKey(
    const RowList &entries, const AccountResolver &resolver)
{
    // Whole books run to hundreds of thousands of lines over a few hundred accounts: each
    // distinct id or name is resolved to its key once.
    const QString idColumn = VoucherColumns::accountId;
    const QString nameColumn = VoucherColumns::account;
    const QString debitColumn = VoucherColumns::debitAmount;
    const QString creditColumn = VoucherColumns::creditAmount;
    const QString linesColumn = QStringLiteral("entries");
    std::vector<Totals> sums;
    QList<QString> keys;
    QHash<QString, int> slotOfKey;
    QHash<qint64, int> slotOfId;
    QHash<QString, int> slotOfName;
    const auto slotFor = [&](const QString &key) {
        const auto it = slotOfKey.constFind(key);
        if (it != slotOfKey.constEnd())
            return it.value();
        sums.emplace_back();
        keys.append(key);
        slotOfKey.insert(key, int(sums.size()) - 1);
        return int(sums.size()) - 1;
    };
    for (const Row &entry : entries) {
        const auto idIt = entry.constFind(idColumn);
        const QVariant id = idIt == entry.constEnd() ? QVariant() : idIt.value();
        int slot = -1;
        if (const auto known = AccountResolver::toId(id)) {
            const auto it = slotOfId.constFind(*known);
            slot = it != slotOfId.constEnd()
                ? it.value()
                : slotOfId[*known] = slotFor(AccountResolver::keyOfId(*known));
        } else {
            const QString account = entry.value(nameColumn).toString();
            if (id.isNull() && account.isEmpty())
                continue;
            const auto it = slotOfName.constFind(account);
            slot = it != slotOfName.constEnd()
                ? it.value()
                : slotOfName[account] = slotFor(resolver.keyOf(id, account));
        }
        Totals &sum = sums[size_t(slot)];
        const Money debit = RowValues::money(entry.value(debitColumn));
        const Money credit = RowValues::money(entry.value(creditColumn));
        sum.debits += debit;
        sum.credits += credit;
        const auto lines = entry.constFind(linesColumn);
        if (lines != entry.constEnd())
            sum.transactions += lines->toInt();
        else if (debit > Money() || credit > Money())
            ++sum.transactions;
    }
    QHash<QString, Totals> totals;
    totals.reserve(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i)
        totals.insert(keys.at(i), sums[size_t(i)]);
    return totals;
}

QHash<QString, AccountBalanceKeeper::Totals> AccountBalanceKeeper::bookTotals(
    const AccountResolver &resolver)
{
    return totalsByKey(bookTotalRows(), resolver);
}

namespace {

// The whole books' totals are kept under this key while no line and no voucher (whose removal
// takes its lines) has been written since.
QString bookTotalsKey()
{
    return QStringLiteral("%1/account_totals/%2")
        .arg(SupabaseService::getCurrentUserId().value_or(QString()))
        .arg(cloud::TableWrites::generation(VoucherColumns::transactions));
}

} // namespace

RowList AccountBalanceKeeper::bookTotalRows()
{
    return KeptLookups::value(VoucherColumns::transactionEntries, bookTotalsKey(), [] {
        return QVariant::fromValue(db().rpcRows(QStringLiteral("account_totals")));
    }).value<RowList>();
}

RowList AccountBalanceKeeper::bookTotalRowsOf(const QStringList &names)
{
    if (const auto kept = KeptLookups::find(VoucherColumns::transactionEntries, bookTotalsKey()))
        return kept->value<RowList>();
    return db().rpcRows(QStringLiteral("account_totals"),
        {{QStringLiteral("p_accounts"), QVariantList(names.begin(), names.end())}});
}

RowList AccountBalanceKeeper::bookTotalRowsUpTo(const QDate &day)
{
    const auto userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return {};
    // Totals up to a day leave out the vouchers after it and those without a date (below "0",
    // as account_totals bounds them); with none of either they are the whole books' totals.
    // Each asks the date index for one row, in its order, so no row is read past the first.
    const QString &date = VoucherColumns::transactionDate;
    const auto none = [&](const std::function<void(cloud::Query &)> &filter) {
        cloud::Query vouchers = SignedInOwner::from(VoucherColumns::transactions, *userId);
        filter(vouchers.select(date).order(date, Order::Asc, cloud::Nulls::First).limit(1));
        return vouchers.execute().isEmpty();
    };
    const bool whole
        = none([&](cloud::Query &q) { q.gte(date, day.addDays(1).toString(Qt::ISODate)); })
        && none([&](cloud::Query &q) { q.lt(date, QStringLiteral("0")); })
        && none([&](cloud::Query &q) { q.is(date); });
    if (whole)
        return bookTotalRows();
    return db().rpcRows(
        QStringLiteral("account_totals"), {{QStringLiteral("p_to"), day.toString(Qt::ISODate)}});
}

RowList AccountBalanceKeeper::readAccountTotals(
    const QString &key, const AccountResolver &resolver, QVariantMap period)
{
    const auto id = AccountResolver::idFromKey(key);
    const Row *account = id ? resolver.account(*id) : nullptr;
    period.insert(QStringLiteral("p_account"),
        account ? account->value(QStringLiteral("account_name")) : QVariant(QString()));
    return db().rpcRows(QStringLiteral("account_totals"), period);
}

void AccountBalanceKeeper::recalculate(
    const QStringList &keys, const QString &userId, const AccountResolver &resolver)
{
    QStringList known;
    for (const QString &key : keys) {
        const auto id = AccountResolver::idFromKey(key);
        if (id && resolver.account(*id) && !known.contains(key))
            known.append(key);
    }
    if (known.isEmpty())
        return;
    for (const QString &key : known) {
        // The store sums the account's lines, so none of them is read here.
        const Money balance
            = totalsByKey(readAccountTotals(key, resolver), resolver).value(key).balance();
        const qint64 id = *AccountResolver::idFromKey(key);
        const QString name = resolver.account(id)->value(QStringLiteral("account_name")).toString();
        SignedInOwner::from(QStringLiteral("accounts"), userId)
            .update({{QStringLiteral("balance"), balance.toDouble()}})
            .eq(QStringLiteral("id"), id)
            .execute();
        Console::print(QStringLiteral("💰 %1: Recalculated to ₹%2")
                           .arg(name, ZamkoLedger::amount(balance.toDouble())));
    }
}

} // namespace torvane
