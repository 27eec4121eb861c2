#pragma once

#include "core/row.h"
#include "services/ledger/account_balance_record.h"
#include "services/ledger/account_ledger_service.h"
#include "services/ledger/party_due.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace torvane {

class ChartCategories;

// What parties owe the organization (debit balances of the accounts under the receivable
// groups, sub-groups included) and what it owes them (credit balances under the payable groups),
// each account aged from its oldest bill not yet settled, first in first out: due 30 days after
// that bill.
//
// A row: account_name, balance (positive), group_account, source_type, contact_person, phone,
// email, address, last_payment_date (the last settlement, "" when none), next_due_date ("" when
// no bill is open), days_overdue, is_overdue, priority ("High", "Medium", "Low").
class PartyDuesService
{
public:
    enum class Side { Receivable, Payable };

    struct Summary
    {
        double total = 0.0;
        double overdue = 0.0;
        int overdueCount = 0;
    };

    // The groups an account must be filed under, directly or through sub-groups, to be listed;
    // the nearest one above the account is its source type.
    static QStringList groups(Side side);
    static QStringList filterOptions(Side side);
    static QStringList sortOptions();

    // The aged rows of the signed-in owner, largest balance first; one balance read and one
    // bill-day read. Empty when signed out; raises on a failed read.
    static RowList load(Side side, const QDateTime &now);
    // The dues of each of `sides`, as load lists them, from the same two reads.
    static QMap<Side, QList<PartyDue>> dues(const QList<Side> &sides, const QDateTime &now);

    // One row completed from `raw` (account_name, balance, group_account, source_type and the
    // two date texts) at `now`.
    static Row age(const Row &raw, const QDateTime &now);
    static QString priority(int daysPastDue, double amount);
    static Summary summary(const RowList &rows);
    // Sum of `balance` over the rows whose source type passes `matches`.
    static double sumOfSources(const RowList &rows, const QStringList &types, bool orMixed = false);

    // The rows that pass the search (name or contact, ignoring case) and the filter, in the
    // order of `sortBy` ("Amount", "Name", "Due Date", "Days Overdue"); a stable sort, so
    // equal keys keep the load's order.
    static RowList filterAndSort(const RowList &rows, const QString &query, const QString &filter,
        const QString &sortBy, bool ascending, const QDateTime &now);

private:
    // The accounts of `accounts` owed on `side`, unaged; their names are added to `names`.
    static QList<PartyDue> owedOn(Side side, const QList<AccountBalanceRecord> &accounts,
        const ChartCategories &chart, QStringList &names);
    static QList<PartyDue> aged(Side side, QList<PartyDue> dues,
        const QHash<QString, AccountLedgerService::BillDates> &billDays, const QDateTime &now);
};

} // namespace torvane
