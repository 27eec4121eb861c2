#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// Loans the signed-in owner's organization has taken. The service stores and lists them; the
// loan screen posts their vouchers and balances itself.
class LoanService
{
public:
    // Newest first (by insert time); empty when signed out or on any error.
    static RowList getLoans();
    // Inserts one `loans` row from the loan screen's camelCase map. Throws
    // "User not authenticated" when signed out, so the screen never books a loan that was not
    // stored; cloud errors reach the caller.
    static void insertLoan(const Row &loan);
    // Deletes the owner's loan with this id; another owner's id or an unknown one deletes
    // nothing. Prints "Error deleting loan: <error>" and raises again on any failure.
    static void deleteLoan(const QVariant &loanId);

    // The first free "LV-nn" among the listed loans' voucher numbers (LV-01, LV-02, LV-10, LV-100).
    static QString nextVoucherNumber(const RowList &loans);
    // The number for the loan screen: "LV-01" when signed out; "LV-" and the last five digits
    // of the epoch milliseconds when the loans cannot be read.
    static QString proposeVoucherNumber();

    // The row insertLoan writes, without owner.
    static Row loanRow(const Row &loan);
};

} // namespace torvane
