// The period figures of AccountLedgerService: the balance before a day, the statement of a
// period, the monthly ledger, the bill days that age an account and the vouchers behind rows.

#include "account_balance_keeper.h"
#include "account_ledger_service.h"
#include "account_service.h"
#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/row_values.h"
#include "ledger_period.h"
#include "ledger_statement.h"
#include "services/base/account_resolver.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"
#include "services/base/trade_columns.h"
#include "services/base/voucher_columns.h"
#include "services/documents/unified_sharing_service.h"

#include <QDir>
#include <QFile>
#include <QMultiHash>

#include <algorithm>

namespace torvane {

namespace {

// Only the first ten characters count, so "2024-04-01T10:30:00" gives 1 April 2024. A null, an
// empty text or anything else that is not an ISO day gives nothing.
std::optional<QDate> dayOf(const QVariant &value)
{
    const QDate day = QDate::fromString(value.toString().left(10), Qt::ISODate);
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

// A missing `day` leaves `kept` alone, so a row with an empty column cannot wipe out a day that
// another row gave.
void keepEarliest(std::optional<QDate> &kept, const std::optional<QDate> &day)
{
    if (day && (!kept || *day < *kept))
        kept = day;
}

void keepLatest(std::optional<QDate> &kept, const std::optional<QDate> &day)
{
    if (day && (!kept || *day > *kept))
        kept = day;
}

// The owner's row of `table` by key, with the nested `select`; nothing when it is not theirs.
std::optional<Row> ownRow(const QString &table, const QString &select, const QVariant &id)
{
    const auto userId = AccountService::getCurrentUserId();
    // An empty id returns before any request is made, and the caller gets the same answer as for a
    // row that does not exist.
    if (!userId || id.isNull() || id.toString().isEmpty())
        return std::nullopt;
    return SignedInOwner::from(table, *userId)
        .select(select)
        .eq(QStringLiteral("id"), id)
        .maybeSingle();
}

// The bill (`sales` or `purchases`) a voucher points at through `column`, with its items and
// bill sundries.
std::optional<Row> billOfVoucher(const QVariant &transactionId, const QString &column,
    const QString &table, const QString &items, const QString &sundries)
{
    const auto voucher = ownRow(VoucherColumns::transactions, column, transactionId);
    // A voucher that exists but points at no bill, such as one without a sale when a sale is asked
    // for, ends here.
    if (!voucher || voucher->value(column).isNull())
        return std::nullopt;
    const QVariant billId = voucher->value(column);
    auto bill = ownRow(table, QStringLiteral("*, %1(*)").arg(items), billId);
    if (!bill)
        return std::nullopt;
    QVariantList lines;
    // The sundries are not nested in the bill's select but read apart. `column` does double duty:
    // it names the bill on the voucher and again on each sundry line, so both tables must use the
    // same column name.
    for (const Row &line : SignedInOwner::from(sundries, *AccountService::getCurrentUserId())
                               .select(QStringLiteral("*"))
                               .eq(column, billId)
                               .execute())
        lines.append(line);
    bill->insert(QStringLiteral("bill_sundry_items"), lines);
    return bill;
}

// The balance before `day`, raising on a failed read.
double balanceBefore(const QString &name, const QDate &day)
{
    // The 0.0 given without a user or a valid day means there is nothing to sum. A failed read
    // raises instead, so callers can tell the two apart.
    const auto userId = AccountService::getCurrentUserId();
    if (!userId || !day.isValid())
        return 0.0;
    const AccountResolver resolver(AccountBalanceKeeper::readAccounts(*userId));
    const QString key = resolver.keyOfName(name);
    // `p_to` includes its day, hence the day before: for 1 April 2024 the store sums through
    // 2024-03-31.
    const RowList totals = AccountBalanceKeeper::readAccountTotals(
        key, resolver, {{QStringLiteral("p_to"), day.addDays(-1).toString(Qt::ISODate)}});
    // The store's rows also hold the names of lines without an account id, some of which may
    // belong to other accounts. totalsByKey sorts them by key and only this account's sum is
    // taken; an account without lines gets zero.
    return AccountBalanceKeeper::totalsByKey(totals, resolver).value(key).balance().toDouble();
}

} // namespace

// Reports a failed read and answers 0.0, which looks the same as a true zero balance.
// getAccountStatement therefore calls balanceBefore itself, so that a failure stops the statement
// rather than giving it a false opening.
double AccountLedgerService::getBalanceBefore(const QString &name, const QDate &day)
{
    try {
        return balanceBefore(name, day);
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Error reading the opening balance: %1")
                             .arg(LedgerError::causeOf(error)));
        return 0.0;
    }
}

// Raises when a read fails. Without `fromDate` the opening stays 0 and the rows run from the
// account's first line; `toDate` is passed on with its time of day, while the start is moved to
// the beginning of its day.
AccountLedgerService::Statement AccountLedgerService::getAccountStatement(const QString &name,
    const std::optional<QDateTime> &fromDate, const std::optional<QDateTime> &toDate)
{
    Statement statement;
    std::optional<QDateTime> from;
    if (fromDate)
        from = LedgerPeriod::startOf(fromDate->date());
    // The opening is the store's sum of the days before those the read covers, plus the lines
    // it read that fall before the period.
    Money margin;
    RowTable rows = readLedger(name, from, toDate, &margin);
    // The store's sum and the lines read must meet without a gap or an overlap, so both go by
    // kDaysReadBefore. If it were 2 and the period began on 10 April, the store would sum through
    // 7 April and `margin` would hold the lines of 8 and 9 April.
    if (from)
        statement.opening
            = (Money::fromDouble(balanceBefore(name, from->date().addDays(-kDaysReadBefore)))
                + margin)
                  .toDouble();
    // The running balance and the totals are worked out on the table's columns, before its
    // rows become maps.
    const int debit = rows.column(QStringLiteral("debit"));
    const int credit = rows.column(QStringLiteral("credit"));
    const int balance = rows.column(QStringLiteral("balance"));
    Money running = Money::fromDouble(statement.opening), debits, credits;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const Money in = RowValues::money(rows.at(row, debit));
        const Money out = RowValues::money(rows.at(row, credit));
        debits += in;
        credits += out;
        running += in - out;
        // readLedger ran its balance from 0, so the column is overwritten with one that starts at
        // the opening: from 500, a debit of 200 and then a credit of 50 give 700 and 650.
        rows.set(row, balance, running.toDouble());
    }
    statement.rows = rows.toRows();
    // Counts every row shown, including one whose debit and credit are both zero.
    statement.transactions = int(statement.rows.size());
    statement.totalDebits = debits.toDouble();
    statement.totalCredits = credits.toDouble();
    // Equals the last row's running balance, or the opening when the period has no rows.
    statement.closing = (Money::fromDouble(statement.opening) + debits - credits).toDouble();
    return statement;
}

// The balance starts at 0 in the first month, so it shows the movement since then and not the
// account's balance in the books. Without a user or a valid month the twelve months come back with
// no figures read.
QList<AccountLedgerService::Month> AccountLedgerService::getMonthlyLedger(
    const QString &name, const QDate &firstMonth)
{
    const QDate start(firstMonth.year(), firstMonth.month(), 1);
    QList<Month> months;
    for (int i = 0; i < 12; ++i) {
        const QDate day = start.addMonths(i);
        months.append({day.year(), day.month()});
    }
    const auto userId = AccountService::getCurrentUserId();
    if (!userId || !start.isValid())
        return months;
    try {
        const AccountResolver resolver(AccountBalanceKeeper::readAccounts(*userId));
        const QString key = resolver.keyOfName(name);
        QHash<QString, AccountBalanceKeeper::Totals> byMonth;
        // The period covers twelve whole months with both ends included: a start of 2024-04-01
        // ends on 2025-03-31. The call names no account, so the rows are matched to one below.
        const RowList rows = db().rpcRows(QStringLiteral("account_monthly_totals"),
            {{QStringLiteral("p_from"), start.toString(Qt::ISODate)},
                {QStringLiteral("p_to"), start.addYears(1).addDays(-1).toString(Qt::ISODate)}});
        for (const Row &row : rows) {
            if (resolver.keyOfEntry(row) != key)
                continue;
            // Amounts are added, not assigned, because one month can have several rows for the
            // account: lines with its id and lines that only carry its name.
            auto &totals = byMonth[row.value(QStringLiteral("month")).toString()];
            totals.debits += RowValues::money(row.value(QStringLiteral("debit_amount")));
            totals.credits += RowValues::money(row.value(QStringLiteral("credit_amount")));
            totals.transactions += row.value(QStringLiteral("entries")).toInt();
        }
        Money running;
        for (Month &month : months) {
            const auto totals = byMonth.value(
                QDate(month.year, month.month, 1).toString(QStringLiteral("yyyy-MM")));
            // A month without rows adds nothing and carries the balance on: +100 in April, nothing
            // in May and -30 in June give 100, 100 and 70.
            running += totals.balance();
            month.debit = totals.debits.toDouble();
            month.credit = totals.credits.toDouble();
            month.transactions = totals.transactions;
            month.balance = running.toDouble();
        }
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error loading monthly data: %1").arg(LedgerError::causeOf(error)));
        // Raised again after the report, so the caller does not take months without figures for an
        // account without movement.
        throw;
    }
    return months;
}

// The result is keyed by the names as the caller wrote them, and a failed read raises.
QHash<QString, AccountLedgerService::BillDates> AccountLedgerService::getBillDates(
    const QStringList &names, OpenSide side)
{
    const auto userId = AccountService::getCurrentUserId();
    if (!userId || names.isEmpty())
        return {};
    const AccountResolver resolver(AccountBalanceKeeper::readAccounts(*userId));
    QMultiHash<QString, QString> namesByKey;
    // The store reads the days of the accounts asked for alone, named as they are stored.
    QVariantList stored;
    for (const QString &name : names) {
        // Several spellings can reach one key, and each of them gets the account's dates. A name
        // given twice is only merged twice, which changes nothing, since the earliest and latest
        // days stay the same.
        namesByKey.insert(resolver.keyOfName(name), name);
        const auto id = resolver.idOfName(name);
        if (const Row *account = id ? resolver.account(*id) : nullptr)
            stored.append(account->value(QStringLiteral("account_name")));
    }
    QVariantMap params {{QStringLiteral("p_accounts"), stored}};
    // For both sides `p_side` is left out of the call altogether.
    if (side != OpenSide::Both)
        params.insert(QStringLiteral("p_side"),
            side == OpenSide::Debits ? QStringLiteral("debit") : QStringLiteral("credit"));
    QHash<QString, BillDates> byName;
    for (const Row &row : db().rpcRows(QStringLiteral("account_bill_dates"), params)) {
        // Lines without an account id come apart by the name they carry; one account's parts
        // are joined by their earliest open and latest settled days.
        for (const QString &name : namesByKey.values(resolver.keyOfEntry(row))) {
            // A name enters the result with its first matching row, so one without rows is absent
            // rather than present with empty dates.
            BillDates &dates = byName[name];
            keepEarliest(
                dates.oldestOpenDebit, dayOf(row.value(QStringLiteral("oldest_open_debit"))));
            keepEarliest(
                dates.oldestOpenCredit, dayOf(row.value(QStringLiteral("oldest_open_credit"))));
            keepLatest(dates.lastDebit, dayOf(row.value(QStringLiteral("last_debit"))));
            keepLatest(dates.lastCredit, dayOf(row.value(QStringLiteral("last_credit"))));
        }
    }
    return byName;
}

// A failed read raises here and leaves no file behind, whereas exportLedgerToCsv goes through
// getAccountLedger, which turns the failure into an empty ledger.
QString AccountLedgerService::exportStatementToFile(const QString &name,
    const std::optional<QDateTime> &fromDate, const std::optional<QDateTime> &toDate)
{
    const QString csv = LedgerStatement::toCsv(getAccountStatement(name, fromDate, toDate).rows);
    const QString folder = UnifiedSharingService::exportFolder();
    if (!QDir().mkpath(folder))
        throw LedgerError(QStringLiteral("Cannot create %1").arg(folder));
    // The milliseconds in the name keep a later export of the same account from overwriting an
    // earlier one.
    const QString path
        = QDir(folder).filePath(QStringLiteral("%1_ledger_%2.csv")
                                    .arg(UnifiedSharingService::sanitizeFileName(name))
                                    .arg(QDateTime::currentMSecsSinceEpoch()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(csv.toUtf8()) < 0)
        throw LedgerError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
    return path;
}

// The header and its lines come in one request, the lines nested under `transaction_entries`.
// Nothing comes back when no one is signed in or the voucher is not the user's.
std::optional<Row> AccountLedgerService::getVoucherWithEntries(const QVariant &transactionId)
{
    return ownRow(
        VoucherColumns::transactions, QStringLiteral("*, transaction_entries(*)"), transactionId);
}

std::optional<Row> AccountLedgerService::getSaleOfVoucher(const QVariant &transactionId)
{
    return billOfVoucher(transactionId, TradeColumns::saleId, TradeColumns::sales,
        TradeColumns::saleItems, TradeColumns::saleBillSundry);
}

std::optional<Row> AccountLedgerService::getPurchaseOfVoucher(const QVariant &transactionId)
{
    return billOfVoucher(transactionId, TradeColumns::purchaseId, TradeColumns::purchases,
        TradeColumns::purchaseItems, TradeColumns::purchaseBillSundry);
}

} // namespace torvane
