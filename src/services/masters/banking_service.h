#pragma once

#include "core/models/bank_statement_model.h"

#include <QList>

namespace torvane {

// Statement lines of the signed-in owner's bank accounts, built from the posted vouchers.
class BankingService
{
public:
    // Newest voucher first, the entries of one voucher together; only entries whose account
    // belongs to "Bank Accounts". Empty when signed out or when anything fails.
    static QList<BankStatementModel> getBankStatements();
};

} // namespace torvane
