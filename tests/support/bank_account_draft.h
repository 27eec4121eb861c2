#pragma once

#include "services/banking/bank_account_service.h"

namespace torvane::test {

// A bank account of "HDFC Bank" for the form's save, with the given name and opening balance.
inline BankAccountDraft hdfcDraft(const QString &name, double opening = 0)
{
    BankAccountDraft draft;
    draft.accountName = name;
    draft.bankName = "HDFC Bank";
    draft.accountNumber = "50100012345";
    draft.ifscCode = "HDFC0001234";
    draft.openingBalance = Money::fromDouble(opening);
    return draft;
}

} // namespace torvane::test
