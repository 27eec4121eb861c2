#include "profit_loss_service.h"

#include "services/ledger/account_service.h"
#include "services/reports/balance_sheet_service.h"

namespace torvane {

ProfitLossStatement ProfitLossService::getProfitLoss()
{
    const BalanceSheetFigures figures = BalanceSheetService::figures();
    // A failed load has no chart; its statement still lists the groups, at nought.
    return ProfitLossStatement(
        figures.groups.isEmpty() ? AccountService::loadGroupAccounts() : figures.groups, figures);
}

} // namespace torvane
