#include "account_ledger_service.h"

#include "account_balance_keeper.h"
#include "account_resolver.h"
#include "account_service.h"
#include "cloud/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "ledger_error.h"
#include "ledger_statement.h"
#include "zamko_ledger.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace torvane {

using cloud::Order;

void AccountLedgerService::updateMultipleAccountBalances(
    const RowList &lines, const QString &kind, const QString &voucherNo)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return;
    ZamkoLedger::logTransaction(kind, voucherNo, static_cast<int>(lines.size()));
    RowList entries;
    for (const Row &line : lines) {
        entries.append({
            {QStringLiteral("account"), line.value(QStringLiteral("account")).toString()},
            {QStringLiteral("account_id"), line.value(QStringLiteral("account_id"))},
            {QStringLiteral("debit_amount"), line.value(QStringLiteral("debitAmount"))},
            {QStringLiteral("credit_amount"), line.value(QStringLiteral("creditAmount"))},
        });
    }
    db().atomically([&] {
        const AccountResolver resolver(AccountBalanceKeeper::readAccountsFor(entries, *userId));
        AccountBalanceKeeper::applyMoves(entries, *userId, resolver);
    });
    ZamkoLedger::complete(voucherNo, static_cast<int>(lines.size()));
}

void AccountLedgerService::recalculateAccountBalances(const QStringList &names)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId || names.isEmpty())
        return;
    Console::progress(QStringLiteral("Recalculating balances for %1 accounts").arg(names.size()));
    try {
        db().atomically([&] {
            const AccountResolver resolver(AccountBalanceKeeper::readAccounts(*userId));
            QStringList keys;
            for (const QString &name : names)
                keys.append(resolver.keyOfName(name));
            AccountBalanceKeeper::recalculate(keys, *userId, resolver);
        });
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error recalculating balances: %1").arg(LedgerError::causeOf(error)));
        throw;
    }
    Console::done(QStringLiteral("Balance recalculation complete"));
}

QList<AccountLedgerService::NameTotals> AccountLedgerService::totalsOfNames(
    const QStringList &names, const QString &userId)
{
    const AccountResolver resolver(AccountBalanceKeeper::readAccounts(userId));
    QStringList keys;
    for (const QString &name : names)
        keys.append(resolver.keyOfName(name));
    const auto totals = AccountBalanceKeeper::totalsByKey(
        AccountBalanceKeeper::readEntriesFor(keys, userId), resolver);
    QList<NameTotals> result;
    QSet<QString> claimed;
    for (const QString &key : keys) {
        NameTotals out;
        if (!claimed.contains(key)) {
            claimed.insert(key);
            const auto sum = totals.value(key);
            out = {sum.debits.toDouble(), sum.credits.toDouble(), sum.transactions,
                sum.balance().toDouble()};
        }
        result.append(out);
    }
    return result;
}

QMap<QString, double> AccountLedgerService::getBatchAccountBalances(const QStringList &names)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId || names.isEmpty())
        return {};
    try {
        const auto totals = totalsOfNames(names, *userId);
        QMap<QString, double> balances;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (!balances.contains(names.at(i)))
                balances.insert(names.at(i), totals.at(i).balance);
        }
        return balances;
    } catch (const std::exception &) {
        Console::failure(QStringLiteral("Balance fetch error"));
        return {};
    }
}

RowList AccountLedgerService::getAllAccountsBalance(const QString &dataPath)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return {};
    try {
        const RowList accounts = db().from(QStringLiteral("accounts"))
                                     .select(QStringLiteral("id, account_name, group_account"))
                                     .eq(QStringLiteral("user_id"), *userId)
                                     .order(QStringLiteral("id"), Order::Asc)
                                     .execute();
        const AccountResolver resolver(accounts);
        const auto totals = AccountBalanceKeeper::totalsByKey(
            AccountBalanceKeeper::readAllEntries(*userId), resolver);
        RowList records;
        for (const Row &account : accounts) {
            const QString name = account.value(QStringLiteral("account_name")).toString();
            const auto id = AccountResolver::toId(account.value(QStringLiteral("id")));
            if (name.isEmpty() || !id)
                continue;
            const auto sum = totals.value(AccountResolver::keyOfId(*id));
            records.append({
                {QStringLiteral("accountName"), name},
                {QStringLiteral("groupAccount"),
                    account.value(QStringLiteral("group_account")).toString()},
                {QStringLiteral("closingBalance"), sum.balance().toDouble()},
                {QStringLiteral("totalDebits"), sum.debits.toDouble()},
                {QStringLiteral("totalCredits"), sum.credits.toDouble()},
                {QStringLiteral("totalTransactions"), sum.transactions},
            });
        }
        std::stable_sort(records.begin(), records.end(), [](const Row &a, const Row &b) {
            return a.value(QStringLiteral("accountName")).toString().toLower()
                < b.value(QStringLiteral("accountName")).toString().toLower();
        });
        Console::print(
            QStringLiteral("📊 Balances of %1 accounts for %2").arg(records.size()).arg(dataPath));
        return records;
    } catch (const std::exception &) {
        return {};
    }
}

double AccountLedgerService::getAccountBalance(const QString &name)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return 0.0;
    try {
        const AccountResolver resolver(AccountBalanceKeeper::readAccounts(*userId));
        const auto id = resolver.idOfName(name);
        if (!id)
            return 0.0;
        return resolver.account(*id)->value(QStringLiteral("balance")).toDouble();
    } catch (const std::exception &) {
        return 0.0;
    }
}

Row AccountLedgerService::getAccountSummary(const QString &name)
{
    NameTotals totals;
    if (const auto userId = AccountService::getCurrentUserId()) {
        try {
            totals = totalsOfNames({name}, *userId).value(0);
        } catch (const std::exception &error) {
            Console::failure(QStringLiteral("Error in _getBatchAccountTotals: %1")
                                 .arg(LedgerError::causeOf(error)));
        }
    }
    return {
        {QStringLiteral("accountName"), name},
        {QStringLiteral("totalDebits"), totals.debits},
        {QStringLiteral("totalCredits"), totals.credits},
        {QStringLiteral("totalTransactions"), totals.transactions},
        {QStringLiteral("closingBalance"), getAccountBalance(name)},
        {QStringLiteral("fromDate"), QVariant()},
        {QStringLiteral("toDate"), QVariant()},
    };
}

RowList AccountLedgerService::getAccountLedger(const QString &name,
    const std::optional<QDateTime> &fromDate, const std::optional<QDateTime> &toDate)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId)
        return {};
    try {
        const AccountResolver resolver(AccountBalanceKeeper::readAccounts(*userId));
        const QString key = resolver.keyOfName(name);
        const auto accountId = AccountResolver::idFromKey(key);
        auto ownQuery
            = db().from(QStringLiteral("transaction_entries"))
                  .select(QStringLiteral("transaction_id, account, account_id, debit_amount, "
                                         "credit_amount, short_narration, created_at"))
                  .eq(QStringLiteral("user_id"), *userId);
        if (accountId)
            ownQuery.or_(QStringLiteral("account_id.eq.%1,account_id.is.null").arg(*accountId));
        else
            ownQuery.is(QStringLiteral("account_id"));
        // An entry with an id is the account's exactly when the ids match; no key text needed.
        const auto isOwn = [&](const Row &entry) {
            if (const auto id = AccountResolver::toId(entry.value(QStringLiteral("account_id"))))
                return accountId && *id == *accountId;
            return resolver.keyOfEntry(entry) == key;
        };
        RowList own;
        // Entries of one moment keep the order they were written in.
        for (Row &entry : ownQuery.order(QStringLiteral("created_at"), Order::Asc)
                              .order(QStringLiteral("id"), Order::Asc)
                              .execute()) {
            if (!entry.value(QStringLiteral("transaction_id")).isNull() && isOwn(entry))
                own.append(std::move(entry));
        }
        QVariantList ids;
        // Voucher ids are bigints; integer keys spare hashing their text.
        const auto voucherKey
            = [](const Row &row, const QString &column) { return row.value(column).toLongLong(); };
        const QString transactionId = QStringLiteral("transaction_id");
        QSet<qint64> seen;
        for (const Row &entry : own) {
            const QVariant id = entry.value(transactionId);
            if (!seen.contains(id.toLongLong())) {
                seen.insert(id.toLongLong());
                ids.append(id);
            }
        }
        if (ids.isEmpty())
            return {};
        const RowList vouchers = db().from(QStringLiteral("transactions"))
                                     .select(QStringLiteral("id, transaction_date, voucher_type, "
                                                            "voucher_no, long_narration"))
                                     .eq(QStringLiteral("user_id"), *userId)
                                     .in(QStringLiteral("id"), ids)
                                     .execute();
        // The lines that carry this account's id are all in `own` already; only the others are
        // read, and `ownById` keeps count of the skipped ones for the size of each voucher.
        auto otherQuery = db().from(QStringLiteral("transaction_entries"))
                              .select(QStringLiteral("transaction_id, account, account_id"))
                              .eq(QStringLiteral("user_id"), *userId)
                              .in(QStringLiteral("transaction_id"), ids);
        QHash<qint64, int> ownById;
        if (accountId) {
            otherQuery.or_(QStringLiteral("account_id.neq.%1,account_id.is.null").arg(*accountId));
            for (const Row &entry : own) {
                if (AccountResolver::toId(entry.value(QStringLiteral("account_id"))) == accountId)
                    ++ownById[voucherKey(entry, transactionId)];
            }
        }
        const RowList voucherEntries
            = otherQuery.order(QStringLiteral("entry_order"), Order::Asc).execute();
        QHash<qint64, Row> voucherById;
        for (const Row &voucher : vouchers)
            voucherById.insert(voucherKey(voucher, QStringLiteral("id")), voucher);
        QHash<qint64, RowList> entriesByVoucher;
        for (const Row &entry : voucherEntries)
            entriesByVoucher[voucherKey(entry, transactionId)].append(entry);

        const std::function<bool(const Row &)> isOwnEntry = isOwn;
        RowList rows;
        rows.reserve(own.size());
        for (const Row &entry : own) {
            const qint64 voucherId = voucherKey(entry, transactionId);
            const auto it = voucherById.constFind(voucherId);
            if (it == voucherById.constEnd())
                continue;
            const Row &voucher = it.value();
            // Own lines are never the other account; they only count towards the voucher's size.
            RowList lines = entriesByVoucher.value(voucherId);
            const int skipped = ownById.value(voucherId);
            if (skipped > 0 && lines.size() + skipped != 1) {
                while (lines.size() < 2)
                    lines.append(entry);
            } else if (skipped > 0 && lines.isEmpty()) {
                lines.append(entry);
            }
            const QString particulars
                = LedgerStatement::particulars(entry, lines, voucher, isOwnEntry);
            const QVariant date = voucher.value(QStringLiteral("transaction_date"));
            rows.append({
                {QStringLiteral("date"),
                    date.isNull() ? DateFormat::isoLocalNow() : date.toString()},
                {QStringLiteral("voucherType"),
                    voucher.value(QStringLiteral("voucher_type")).toString()},
                {QStringLiteral("voucherNo"),
                    voucher.value(QStringLiteral("voucher_no")).toString()},
                {QStringLiteral("particulars"), particulars},
                {QStringLiteral("debit"),
                    AccountBalanceKeeper::amountOf(entry.value(QStringLiteral("debit_amount")))
                        .toDouble()},
                {QStringLiteral("credit"),
                    AccountBalanceKeeper::amountOf(entry.value(QStringLiteral("credit_amount")))
                        .toDouble()},
                {QStringLiteral("narration"), LedgerStatement::narration(entry, voucher)},
                {QStringLiteral("transactionId"), entry.value(transactionId).toString()},
                {QStringLiteral("account"), name},
                {QStringLiteral("contraAccount"), particulars},
            });
        }
        LedgerStatement::sortRows(rows);
        rows = LedgerStatement::filterByDate(rows, fromDate, toDate);
        LedgerStatement::applyRunningBalance(rows);
        ZamkoLedger::complete(name, static_cast<int>(rows.size()));
        return rows;
    } catch (const std::exception &error) {
        ZamkoLedger::error(LedgerError::causeOf(error));
        return {};
    }
}

QString AccountLedgerService::exportLedgerToCsv(
    const QString &name, const std::optional<QDateTime> &from, const std::optional<QDateTime> &to)
{
    return LedgerStatement::toCsv(getAccountLedger(name, from, to));
}

} // namespace torvane
