#pragma once

#include "core/date_range.h"
#include "core/row.h"

#include <QString>

namespace torvane {

// The cash figures of a period, from the books.
struct CashAnalyticsFigures
{
    bool signedIn = false;
    // One row per account of "Cash-in-hand" and its sub-groups: `account_name`, `balance` (from
    // the books), in the order the group walk meets them.
    RowList cashAccounts;
    // The period's debits (cash received) and credits (cash paid out) of those accounts.
    double totalCashIn = 0.0;
    double totalCashOut = 0.0;
    double netCashFlow = 0.0;
    // Per month of the period with a cash line, oldest first: `month` ("yyyy-MM"), `cash_in`,
    // `cash_out`.
    RowList cashFlowData;
    // The newest cash lines (at most kRecentLines), newest first: `transaction_date`,
    // `voucher_no`, `account`, `description` (the narration, else the voucher type), `type`
    // ("Inflow" for a debit, else "Outflow") and `amount` (that side's amount).
    RowList recentTransactions;
};

// The cash analytics of the signed-in owner, read from the books and summed by the store.
class CashAnalyticsService
{
public:
    static inline const QString kGroup = QStringLiteral("Cash-in-hand");
    static constexpr int kRecentLines = 10;

    // Nothing but `signedIn` false when signed out; raises on a failed read.
    static CashAnalyticsFigures load(const DateRange &period);

    // Cash in over cash out, clamped to 0..2 and halved (a ratio of 2 or more is full); 0 when
    // nothing went out.
    static double efficiency(double cashIn, double cashOut);
    // "1.50": cash in over cash out with two decimals; "0.00" when nothing went out.
    static QString ratioText(double cashIn, double cashOut);
};

} // namespace torvane
