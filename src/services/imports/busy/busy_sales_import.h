#pragma once

#include "core/row.h"
#include "services/imports/import_outcome.h"

#include <QStringView>

namespace torvane {

class BusyImportRun;

// Sales and sale returns of a Busy export, and the import of the sales through the sales
// service. Sale returns are read for review only.
class BusySalesImport
{
public:
    struct Records
    {
        RowList sales;
        RowList salesReturns;
    };
    static Records parseSalesFromXml(QStringView text);

    // Saves one sale with what it needs (products, sundry accounts, its transport) and its
    // import key as one unit.
    static ImportOutcome importSale(const Row &sale, BusyImportRun &run);
    static ImportCounts importSalesUsingNewService(const RowList &sales, BusyImportRun &run);
    // The hand-over map of one sale: voucherDate, account, matCentre, gstNature, items,
    // billSundryItems, transportDetails, eInvoiceDetails, eWayBillDetails.
    static Row mapBusySaleToService(const Row &sale, BusyImportRun &run);
    // Whether an item name stands for a charge rather than goods; keywords count as whole
    // words only, so "Accessories" is goods while "TCS 0.1%" is a charge.
    static bool isBillSundry(const QString &name);

private:
    static Row saleOf(QStringView text);
    static Row saleReturnOf(QStringView text);
    static void ensureTransportExists(const Row &transport, BusyImportRun &run);
    static QVariant createBillSundryAccountIfNotExists(const QString &name, BusyImportRun &run);
};

} // namespace torvane
