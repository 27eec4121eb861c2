#include "services/analytics/analytics_hub_figures.h"

#include "services/reports/balance_sheet_service.h"
#include "services/reports/balance_sheet_statement.h"
#include "services/reports/group_ledger_service.h"
#include "services/stock/centralized_stock_service.h"

#include <QDebug>

namespace torvane {

namespace {

double groupBalance(const QString &group, RowList *accounts = nullptr)
{
    try {
        const auto view = GroupLedgerService::getGroupView(group);
        if (accounts)
            for (const Row &row : view.rows)
                if (!row.value("isGroup").toBool())
                    accounts->append({{"accountName", row.value("accountName")},
                        {"balance", row.value("balance")}});
        return view.total;
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ Error loading group" << group << ":" << error.what();
        return 0.0;
    }
}

} // namespace

AnalyticsHubFigures AnalyticsHubFigures::load()
{
    AnalyticsHubFigures figures;
    try {
        figures.flow = VoucherFlowService::totals({}, VoucherFlowService::kKindsOnly);
        figures.sales
            = VoucherFlowService::totals({.kind = QStringLiteral("Sale")}, {.accounts = false});
        figures.recent = VoucherFlowService::rows({}, 10);
    } catch (const std::exception &error) {
        qWarning().noquote() << "❌ Error loading vouchers:" << error.what();
    }
    figures.stock = CentralizedStockService::getStockAnalytics();
    const Row sheet = BalanceSheetService::getBalanceSheet();
    figures.totalAssets = sheet.value("totalAssets").toDouble();
    figures.totalLiabilities = sheet.value("totalLiabilities").toDouble();
    const QVariantMap sections = sheet.value("liabilitySections").toMap();
    for (const QString &owners :
        {QStringLiteral("Capital Account"), QString::fromLatin1(BalanceSheetStatement::profitRow)})
        figures.totalLiabilities -= sections.value(owners).toDouble();
    figures.bankBalance = groupBalance(kBankGroup, &figures.bankAccounts);
    figures.cashBalance = groupBalance(kCashGroup);
    figures.receivables = groupBalance(kDebtorGroup);
    return figures;
}

} // namespace torvane
