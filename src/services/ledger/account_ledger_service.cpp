#include "account_ledger_service.h"

#include "account_balance_keeper.h"
#include "account_resolver.h"
#include "account_service.h"
#include "cloud/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "core/money.h"
#include "ledger_error.h"
#include "ledger_statement.h"
#include "zamko_ledger.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <map>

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
        const QString transactionId = QStringLiteral("transaction_id");
        const QString accountIdColumn = QStringLiteral("account_id");
        // A line with an id is the account's exactly when the ids match; a line without one
        // is the account's when its name reaches the same key.
        // The account's own lines, each with its voucher header read in the same request.
        // Lines that name the account without its id are few; they are read apart, with what
        // it takes to merge them in, so the lines by id come in order straight from an index.
        const auto ownLines = [&](const QString &extra) {
            return db()
                .from(QStringLiteral("transaction_entries"))
                .select(QStringLiteral("transaction_id, debit_amount, credit_amount, "
                                       "short_narration, transactions(transaction_date, "
                                       "voucher_type, voucher_no, long_narration)")
                    + extra)
                .eq(QStringLiteral("user_id"), *userId);
        };
        const QString createdAt = QStringLiteral("created_at");
        const QString entryId = QStringLiteral("id");
        const QString entryOrder = QStringLiteral("entry_order");
        // Every line without an id: this account's among them join the statement, and any of
        // them may be the other side of one of its vouchers. Entries of one moment keep the
        // order they were written in.
        const RowList unidentified
            = ownLines(QStringLiteral(", account, created_at, id, entry_order"))
                  .is(accountIdColumn)
                  .order(createdAt, Order::Asc)
                  .order(entryId, Order::Asc)
                  .execute();
        RowList named;
        std::vector<bool> unidentifiedOwn;
        for (const Row &entry : unidentified) {
            unidentifiedOwn.push_back(resolver.keyOfEntry(entry) == key);
            if (unidentifiedOwn.back())
                named.append(entry);
        }
        RowList byId;
        if (accountId) {
            byId = ownLines(named.isEmpty() ? QString() : QStringLiteral(", created_at, id"))
                       .eq(accountIdColumn, *accountId)
                       .order(createdAt, Order::Asc)
                       .order(entryId, Order::Asc)
                       .execute();
        }
        struct Own
        {
            const Row *entry;
            Row voucher;
            qint64 voucherId;
        };
        std::vector<Own> own;
        own.reserve(size_t(named.size() + byId.size()));
        QVariantList ids;
        QHash<qint64, int> ownById; // lines carrying this account's id, by voucher
        const auto take = [&](const Row &entry, bool carriesId) {
            const QVariant id = entry.value(transactionId);
            const QVariant voucher = entry.value(QStringLiteral("transactions"));
            if (id.isNull() || voucher.isNull())
                return;
            const qint64 voucherId = id.toLongLong();
            auto count = ownById.find(voucherId);
            if (count == ownById.end()) {
                count = ownById.insert(voucherId, 0);
                ids.append(id);
            }
            if (carriesId)
                ++count.value();
            own.push_back({&entry, voucher.toMap(), voucherId});
        };
        // The two reads merged as one read in (created_at, id) order would give them.
        const auto before = [&](const Row &a, const Row &b) {
            const QString at = a.value(createdAt).toString();
            const QString bt = b.value(createdAt).toString();
            return at != bt ? at < bt
                            : a.value(entryId).toLongLong() < b.value(entryId).toLongLong();
        };
        qsizetype n = 0;
        for (const Row &entry : byId) {
            while (n < named.size() && before(named.at(n), entry))
                take(named.at(n++), false);
            take(entry, true);
        }
        while (n < named.size())
            take(named.at(n++), false);
        if (own.empty())
            return {};

        // Of the other lines only the first named one (by line order, then id) and the count
        // matter. Those carrying another account's id come by voucher in line order; those
        // without an id were read above, and only when one of them could be the first named
        // line does the order of the others need reading too.
        struct Others
        {
            qsizetype lines = 0;
            std::optional<QString> first;
            std::pair<qint64, qint64> firstAt; // entry_order, id
        };
        QHash<qint64, Others> othersById;
        const QString accountColumn = QStringLiteral("account");
        const auto lineAt = [&](const Row &line) {
            return std::pair(line.value(entryOrder).toLongLong(), line.value(entryId).toLongLong());
        };
        bool unidentifiedCandidates = false;
        for (qsizetype i = 0; i < unidentified.size(); ++i) {
            const Row &line = unidentified.at(i);
            unidentifiedCandidates = unidentifiedCandidates
                || (!unidentifiedOwn[size_t(i)] && !line.value(accountColumn).toString().isEmpty()
                    && ownById.contains(line.value(transactionId).toLongLong()));
        }
        auto otherQuery
            = db().from(QStringLiteral("transaction_entries"))
                  .select(QStringLiteral("transaction_id, account")
                      + (unidentifiedCandidates ? QStringLiteral(", entry_order, id") : QString()))
                  .eq(QStringLiteral("user_id"), *userId)
                  .in(transactionId, ids);
        if (accountId)
            otherQuery.neq(accountIdColumn, *accountId);
        else
            otherQuery.not_(accountIdColumn, QStringLiteral("is"), QVariant());
        for (const Row &line :
            otherQuery.order(transactionId, Order::Asc).order(entryOrder, Order::Asc).execute()) {
            Others &others = othersById[line.value(transactionId).toLongLong()];
            ++others.lines;
            if (!others.first) {
                const QString account = line.value(accountColumn).toString();
                if (!account.isEmpty()) {
                    others.first = account;
                    if (unidentifiedCandidates)
                        others.firstAt = lineAt(line);
                }
            }
        }
        for (qsizetype i = 0; i < unidentified.size(); ++i) {
            const Row &line = unidentified.at(i);
            const qint64 voucherId = line.value(transactionId).toLongLong();
            if (!ownById.contains(voucherId))
                continue;
            Others &others = othersById[voucherId];
            ++others.lines;
            const QString account = line.value(accountColumn).toString();
            if (unidentifiedOwn[size_t(i)] || account.isEmpty())
                continue;
            if (!others.first || lineAt(line) < others.firstAt) {
                others.first = account;
                others.firstAt = lineAt(line);
            }
        }

        QVariantList dates;
        QStringList types;
        dates.reserve(qsizetype(own.size()));
        types.reserve(qsizetype(own.size()));
        for (const Own &line : own) {
            const QVariant date = line.voucher.value(QStringLiteral("transaction_date"));
            dates.append(date.isNull() ? DateFormat::isoLocalNow() : date.toString());
            types.append(line.voucher.value(QStringLiteral("voucher_type")).toString());
        }
        static const QString kAccount = QStringLiteral("account");
        static const QString kBalance = QStringLiteral("balance");
        static const QString kContra = QStringLiteral("contraAccount");
        static const QString kCredit = QStringLiteral("credit");
        static const QString kDate = QStringLiteral("date");
        static const QString kDebit = QStringLiteral("debit");
        static const QString kNarration = QStringLiteral("narration");
        static const QString kParticulars = QStringLiteral("particulars");
        static const QString kTransactionId = QStringLiteral("transactionId");
        static const QString kVoucherNo = QStringLiteral("voucherNo");
        static const QString kVoucherType = QStringLiteral("voucherType");
        RowList rows;
        rows.reserve(qsizetype(own.size()));
        Money running;
        for (const qsizetype i : LedgerStatement::sortedOrder(dates, types)) {
            if (fromDate || toDate) {
                const auto date = LedgerStatement::parseDate(dates.at(i));
                if (date && ((fromDate && *date < *fromDate) || (toDate && *date > *toDate)))
                    continue;
            }
            const Own &line = own[size_t(i)];
            const Row &entry = *line.entry;
            const QString narration = LedgerStatement::narration(entry, line.voucher);
            const Others others = othersById.value(line.voucherId);
            const QString particulars = others.first
                ? *others.first
                : LedgerStatement::particularsWithoutOther(
                    narration, others.lines + ownById.value(line.voucherId));
            const Money debit
                = AccountBalanceKeeper::amountOf(entry.value(QStringLiteral("debit_amount")));
            const Money credit
                = AccountBalanceKeeper::amountOf(entry.value(QStringLiteral("credit_amount")));
            running += debit - credit;
            // Keys in map order, so each goes in at the end without a search, and the map is
            // handed over whole rather than copied value by value.
            std::map<QString, QVariant> row;
            const auto add = [&row](const QString &column, QVariant value) {
                row.emplace_hint(row.end(), column, std::move(value));
            };
            add(kAccount, name);
            add(kBalance, running.toDouble());
            add(kContra, particulars);
            add(kCredit, credit.toDouble());
            add(kDate, dates.at(i));
            add(kDebit, debit.toDouble());
            add(kNarration, narration);
            add(kParticulars, particulars);
            add(kTransactionId, entry.value(transactionId).toString());
            add(kVoucherNo, line.voucher.value(QStringLiteral("voucher_no")).toString());
            add(kVoucherType, types.at(i));
            rows.append(Row(std::move(row)));
        }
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
