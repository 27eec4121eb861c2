#pragma once

#include "busy_export.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace torvane {

class ImportKeyStore;

// The guards between a read Busy batch and its import: one record per name (masters) or per
// number and date (sales, purchases) within the batch, and the look-up of what the books
// already hold.
class BusyDuplicateChecker
{
public:
    // One kind of the look-up's answer: "Products", "Accounts", "Groups", "Brokers",
    // "Purchase Vouchers" or "Sales Vouchers", and the names or "<number> (<date>)" found.
    struct Found
    {
        QString label;
        QStringList items;
    };

    // Keeps the first group, account, product, material centre, sale and purchase of each key
    // (names lower-cased, not trimmed); a record without a key is dropped.
    static void removeDuplicates(BusyExport &records);
    static RowList removeDuplicateGroups(const RowList &groups);
    static RowList removeDuplicateAccounts(const RowList &accounts);
    static RowList removeDuplicateProductMaps(const RowList &products);
    static RowList removeDuplicateMaterialCenters(const RowList &centres);
    static RowList removeDuplicateSales(const RowList &sales);
    static RowList removeDuplicatePurchases(const RowList &purchases);

    // The records of the batch that the signed-in user's books hold already, kind by kind in
    // the order above; a kind with none is left out. A sale or purchase counts when one of its
    // kind bears its number as stored or when it was imported before. Each kind's names are
    // read once. Raises when a look-up fails, so a run never goes on unchecked.
    static QList<Found> findDuplicates(const BusyExport &records, const ImportKeyStore &keys);
    static int total(const QList<Found> &found);
};

} // namespace torvane
