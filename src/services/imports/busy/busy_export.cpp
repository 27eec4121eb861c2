/*
 * Sums up an export in one sentence and joins the exports of several files into one. Both go list
 * by list, so a new kind of record has to be added here by hand.
 */
#include "busy_export.h"

namespace torvane {

QString BusyExport::message() const
{
    // Each arg fills the lowest marker still open, so the calls must keep the order of the
    // numbers. Units, credit notes, debit notes and merged vouchers are not counted.
    return QStringLiteral("Auto processed %1 groups, %2 accounts, %3 material centers, %4 brokers, "
                          "%5 products, %6 sales, %7 sales returns, %8 purchases, %9 payments, "
                          "%10 receipts, %11 journals, %12 contras, %13 stock journals, "
                          "%14 bill sundries")
        .arg(groups.size())
        .arg(accounts.size())
        .arg(materialCenters.size())
        .arg(brokers.size())
        .arg(products.size())
        .arg(sales.size())
        .arg(salesReturns.size())
        .arg(purchases.size())
        .arg(payments.size())
        .arg(receipts.size())
        .arg(journals.size())
        .arg(contras.size())
        .arg(stockJournals.size())
        .arg(billSundries.size());
}

// Leaves the merged vouchers list alone, so it has to be built once the files are joined.
void BusyExport::append(const BusyExport &other)
{
    groups += other.groups;
    accounts += other.accounts;
    materialCenters += other.materialCenters;
    brokers += other.brokers;
    units += other.units;
    products += other.products;
    sales += other.sales;
    salesReturns += other.salesReturns;
    purchases += other.purchases;
    payments += other.payments;
    receipts += other.receipts;
    journals += other.journals;
    contras += other.contras;
    creditNotes += other.creditNotes;
    debitNotes += other.debitNotes;
    stockJournals += other.stockJournals;
    billSundries += other.billSundries;
    leftOut += other.leftOut;
    errors += other.errors;
    // The last year that is not empty wins; a file without one does not erase it.
    if (!other.financialYear.isEmpty())
        financialYear = other.financialYear;
}

} // namespace torvane
