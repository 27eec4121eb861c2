#pragma once

#include "core/row.h"
#include "services/imports/import_outcome.h"

#include <QStringView>

namespace torvane {

class BusyImportRun;

// Purchases of a Busy export, and their import through the purchase service.
class BusyPurchaseImport
{
public:
    static RowList parsePurchasesFromXml(QStringView text);

    // Saves one purchase, the products its lines name and its import key as one unit.
    static ImportOutcome savePurchase(const Row &purchase, BusyImportRun &run);
    static ImportCounts importPurchasesUsingBusyService(
        const RowList &purchases, BusyImportRun &run);
    static RowList extractPurchaseItems(const Row &purchase, BusyImportRun &run);

private:
    static Row purchaseOf(QStringView text);
    static QVariantList itemEntriesOf(QStringView purchase);
    static QVariantList billSundryEntriesOf(QStringView purchase);
};

} // namespace torvane
