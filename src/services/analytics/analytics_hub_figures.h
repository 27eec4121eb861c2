#pragma once

#include "core/row.h"
#include "services/analytics/voucher_flow_service.h"

namespace torvane {

// What the analytics hub shows of the whole books, read in one go: the voucher flow of every
// period, the newest vouchers, the stock analytics, the balance sheet's totals, the balances of
// the bank, cash and debtor groups and each bank account's balance.
struct AnalyticsHubFigures
{
    VoucherFlowService::Totals flow; // the kinds only
    VoucherFlowService::Totals sales; // the sales alone, for their day totals (no accounts)
    RowList recent; // the newest vouchers, as many as load was asked for
    Row stock; // CentralizedStockService::getStockAnalytics
    double totalAssets = 0.0;
    double totalLiabilities = 0.0; // the liabilities side without capital and profit
    double bankBalance = 0.0;
    double cashBalance = 0.0;
    double receivables = 0.0;
    RowList bankAccounts; // accountName, balance

    double netWorth() const { return totalAssets - totalLiabilities; }

    static inline const QString kBankGroup = QStringLiteral("Bank Accounts");
    static inline const QString kCashGroup = QStringLiteral("Cash-in-hand");
    static inline const QString kDebtorGroup = QStringLiteral("Sundry Debtors");

    // Safe on any thread; a part that fails to read keeps its empty value.
    static AnalyticsHubFigures load(int newest = 10);
};

} // namespace torvane
