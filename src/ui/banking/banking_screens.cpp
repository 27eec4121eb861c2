/*
 * Hands the three banking screens to the destination registry by calling each one's own
 * registration, so keys and builders stay with the screens.
 */
#include "ui/banking/banking_screens.h"

#include "ui/banking/banking_management.h"
#include "ui/banking/cheque_management_screen.h"
#include "ui/banking/window_bank_transaction_screen.h"
#include "ui/navigation/destination_registry.h"

namespace torvane {

void BankingScreens::registerAll()
{
    WindowBankTransactionScreen::registerDestination();
    ChequeManagementScreen::registerDestination();
    BankingManagement::registerDestination();
}

} // namespace torvane
