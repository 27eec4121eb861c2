/*
 * Fills one struct with whole-book figures, reading vouchers, stock, the balance sheet and then
 * the group balances. The voucher and group reads each have their own try block, so a failure in
 * one is logged and the other still runs.
 */
#include "services/analytics/analytics_hub_figures.h"

#include "core/console.h"
#include "services/base/kept_lookups.h"
#include "services/reports/balance_sheet_service.h"
#include "services/reports/balance_sheet_statement.h"
#include "services/reports/group_ledger_service.h"
#include "services/stock/centralized_stock_service.h"

namespace torvane {

AnalyticsHubFigures AnalyticsHubFigures::load(int newest)
{
    // The balance sheet and the group balances draw on the same whole-book account totals.
    KeptLookups kept;
    // Declared after `kept`, so it ends before the object it refers to, and at function level, so
    // it spans every read below.
    const KeptLookups::Scope scope(kept);
    AnalyticsHubFigures figures;
    try {
        figures.flow = VoucherFlowService::totals({}, VoucherFlowService::kKindsOnly);
        figures.sales
            = VoucherFlowService::totals({.kind = QStringLiteral("Sale")}, {.accounts = false});
        // Runs last in the block: if it throws, the flow and sales totals already assigned stay.
        figures.recent = VoucherFlowService::rows({}, newest);
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error loading vouchers: ") + QString::fromUtf8(error.what()));
    }
    figures.stock = CentralizedStockService::getStockAnalytics();
    const BalanceSheetStatement sheet(BalanceSheetService::figures());
    figures.totalAssets = sheet.totalAssets().toDouble();
    // Capital and profit are taken off to leave what is owed to others: 1,000 with 600 capital and
    // 150 profit leaves 250. The sum stays in `Money` until the end.
    Money owed = sheet.totalLiabilities();
    const QMap<QString, Money> sections = sheet.liabilitySections();
    for (const QString &owners :
        {QStringLiteral("Capital Account"), QString::fromLatin1(BalanceSheetStatement::profitRow)})
        owed -= sections.value(owners);
    figures.totalLiabilities = owed.toDouble();
    // One read of the books serves the three groups.
    try {
        const auto views
            = GroupLedgerService::getGroupViews({kBankGroup, kCashGroup, kDebtorGroup});
        // The views are read in the order the groups were requested: bank, cash, debtors.
        // Sub-group rows are skipped, so the list names accounts only.
        for (const Row &row : views[0].rows)
            if (!row.value("isGroup").toBool())
                figures.bankAccounts.append(
                    {{"accountName", row.value("accountName")}, {"balance", row.value("balance")}});
        figures.bankBalance = views[0].total;
        figures.cashBalance = views[1].total;
        figures.receivables = views[2].total;
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error loading the group balances: ") + QString::fromUtf8(error.what()));
    }
    return figures;
}

} // namespace torvane
