#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// Figures about the open organization (the signed-in account's books) for the information
// pages: voucher counts, account counts by group and the trade and cash totals. Counts and sums
// cover every voucher, not a page of them. Never raises; a failure is logged and gives zeros.
class OrganizationStatsService
{
public:
    // totalSalesVouchers .. totalJournalVouchers, totalVouchers, totalAccounts, bankAccounts,
    // cashAccounts, sundryCreditors, sundryDebtors, otherAccounts (the rest of the accounts),
    // accountGroupCounts, and the organization keys organizationName, organizationId,
    // enableGST, gstinNumber, country, state.
    static Row getOrganizationStats(const QString &organizationId, const Row &organization);
    // The signed-in account's record of the organization as a company map (organizationName,
    // selectedIndustryType, city, state, country, enableGST, gstinNumber, createdAt, ...);
    // empty when there is none or it cannot be read.
    static Row getOrganizationRecord(const QString &organizationId);
    // totalSalesAmount, totalPurchaseAmount, totalPaymentAmount, totalReceiptAmount.
    static Row getFinancialSummary(const QString &organizationId);

private:
    static Row getVoucherCounts(const QString &organizationId);
    static Row getAccountCounts(const QString &organizationId);
    static Row defaultVoucherCounts();
    static Row defaultAccountCounts();
};

} // namespace torvane
