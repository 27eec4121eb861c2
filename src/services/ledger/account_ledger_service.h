#pragma once

#include "core/money.h"
#include "core/row.h"
#include "core/row_table.h"
#include "services/ledger/account_balance_record.h"
#include "services/ledger/account_summary.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace torvane {

// Stored and computed account balances and the account statement. Balances are debit minus
// credit. Entries belong to an account by the one rule of AccountResolver. Reads give the
// empty value on failure; the two balance writers raise.
class AccountLedgerService
{
public:
    // Adds each line's debit minus credit (`account`, optional `account_id`, `debitAmount`,
    // `creditAmount`) to its account's stored balance, all lines or none. `kind` and
    // `voucherNo` name the posting in the log.
    static void updateMultipleAccountBalances(
        const RowList &lines, const QString &kind, const QString &voucherNo);
    // Sets each named account's stored balance to its entry balance.
    static void recalculateAccountBalances(const QStringList &names);

    // Each given name, spelled as given, to its entry balance; a later name that reaches the
    // same account as an earlier one gets 0.
    static QMap<QString, double> getBatchAccountBalances(const QStringList &names);
    // One record per named account (accountName, groupAccount, closingBalance, totalDebits,
    // totalCredits, totalTransactions), by lower-cased name. `dataPath` only names the
    // organization in the console.
    static RowList getAllAccountsBalance(const QString &dataPath);
    // The same records, as AccountBalanceRecord. With `wanted`, only the accounts whose group it
    // takes have their totals read; the others come with none.
    static QList<AccountBalanceRecord> accountBalances(
        const QString &dataPath, const std::function<bool(const QString &group)> &wanted = {});
    static double getAccountBalance(const QString &name);
    static Row getAccountSummary(const QString &name);
    // The same figures, as AccountSummary.
    static AccountSummary summary(const QString &name);

    // The account's entries, oldest first, with particulars and a running balance that starts
    // at 0 at the first row in the range.
    static RowTable getAccountLedger(const QString &name,
        const std::optional<QDateTime> &fromDate = std::nullopt,
        const std::optional<QDateTime> &toDate = std::nullopt);
    static QString exportLedgerToCsv(const QString &name, const std::optional<QDateTime> &from,
        const std::optional<QDateTime> &to);

    // The figures of one period's statement: the rows of getAccountLedger, their running
    // balance starting from `opening`, the balance before the period's first day. `rows` holds
    // the first of its `transactions` rows, all of them when `complete`.
    struct Statement
    {
        RowList rows;
        double opening = 0.0;
        double totalDebits = 0.0;
        double totalCredits = 0.0;
        double closing = 0.0;
        int transactions = 0;
        bool complete = true;
    };
    struct Month
    {
        int year = 0;
        int month = 0;
        double debit = 0.0;
        double credit = 0.0;
        int transactions = 0;
        double balance = 0.0; // the net movement from the first month to this one's end
    };
    // The days that age an account's bills, first in first out over its dated entries: the
    // oldest debit (credit) not yet settled by the credits (debits), and the last of each side.
    struct BillDates
    {
        std::optional<QDate> oldestOpenDebit;
        std::optional<QDate> oldestOpenCredit;
        std::optional<QDate> lastDebit;
        std::optional<QDate> lastCredit;
    };

    // Debit minus credit of every entry dated before `day`, the opening voucher included.
    static double getBalanceBefore(const QString &name, const QDate &day);
    // The period starts at the first moment of `fromDate`'s day; without a start the opening
    // is 0 and the rows are the whole history up to `toDate`. Empty when signed out; raises
    // on a failed read, so a screen can tell a failure from an empty period.
    static Statement getAccountStatement(const QString &name,
        const std::optional<QDateTime> &fromDate, const std::optional<QDateTime> &toDate);
    // getAccountStatement with only the first `rows` rows when the store can hand out the rest
    // a page at a time, its figures summed by the store; else the whole statement.
    static Statement getStatementStart(const QString &name,
        const std::optional<QDateTime> &fromDate, const std::optional<QDateTime> &toDate, int rows);
    // `limit` rows of getAccountStatement's from row `offset`, with their running balance;
    // raises on a failed read.
    static RowList getStatementPage(const QString &name, const std::optional<QDateTime> &fromDate,
        const std::optional<QDateTime> &toDate, int offset, int limit);
    // The whole statement summed by the store, when it can order it as getStatementStart pages
    // it: its lines by month ("yyyy-MM") and by voucher type (as stored, none as ""), each kind
    // in the order its first line comes in the statement, and its newest `recent` rows, oldest
    // first, with the account's summary from the same reads. Nothing when the store cannot order
    // it, when signed out or on a failed read.
    struct Breakdown
    {
        struct Group
        {
            QString label;
            Money debit;
            Money credit;
            int lines = 0;
        };
        QList<Group> months;
        QList<Group> types;
        RowTable recent;
        int lines = 0;
        AccountSummary summary;
    };
    static std::optional<Breakdown> getStatementBreakdown(const QString &name, int recent);
    // The twelve months from `firstMonth` (its month and year), each summed by the store;
    // raises on a failed read.
    static QList<Month> getMonthlyLedger(const QString &name, const QDate &firstMonth);
    // Which bills getBillDates ages: those open on either side, or only the open debits
    // (oldestOpenDebit and lastCredit) or only the open credits (oldestOpenCredit and
    // lastDebit), the other days left unread.
    enum class OpenSide { Both, Debits, Credits };

    // Each given name that has dated entries to its bill days, from one read; raises on a
    // failed read.
    static QHash<QString, BillDates> getBillDates(
        const QStringList &names, OpenSide side = OpenSide::Both);

    // Writes the statement of the period as CSV to <Documents>/Zamko_Exports/
    // <account>_ledger_<ms since the epoch>.csv and returns the path; raises when it cannot.
    static QString exportStatementToFile(const QString &name,
        const std::optional<QDateTime> &fromDate, const std::optional<QDateTime> &toDate);

    // A voucher of the signed-in owner by id, with its lines under `transaction_entries`.
    static std::optional<Row> getVoucherWithEntries(const QVariant &transactionId);
    // The sale or purchase behind a voucher, with its items and, under `bill_sundry_items`, its
    // bill sundries; nothing when the voucher has none. Raise on failure.
    static std::optional<Row> getSaleOfVoucher(const QVariant &transactionId);
    static std::optional<Row> getPurchaseOfVoucher(const QVariant &transactionId);

private:
    struct NameTotals
    {
        Money debits;
        Money credits;
        int transactions = 0;
        Money balance() const { return debits - credits; }
    };
    static QList<NameTotals> totalsOfNames(const QStringList &names, const QString &userId);
    // A stored time may carry an offset that moves it across local days, so a period's lines
    // are read by the text of their voucher's date this many days wider on each side.
    static constexpr int kDaysReadBefore = 2;
    // getAccountLedger's rows; raises on a failed read. `margin` gets the debit minus credit of
    // the lines read that fall before `fromDate`; the rest of the opening balance is the store's
    // sum of the days before those read.
    static RowTable readLedger(const QString &name, const std::optional<QDateTime> &fromDate,
        const std::optional<QDateTime> &toDate, Money *margin = nullptr);
};

} // namespace torvane
