#include "profit_loss_service.h"

#include "services/ledger/account_service.h"
#include "services/reports/balance_sheet_service.h"

namespace torvane {

ProfitLossStatement ProfitLossService::getProfitLoss()
{
    const Row figures = BalanceSheetService::getBalanceSheetData();
    return ProfitLossStatement(AccountService::loadGroupAccounts(), figures);
}

} // namespace torvane
