#pragma once

#include "busy_export.h"

#include <QSet>
#include <QString>

#include <functional>

namespace torvane {

class ImportKeyStore;

// Gives a fresh number to each sale, purchase and cash or journal voucher of a batch whose
// number is empty, is borne by a stored voucher of its kind, or by an earlier voucher of its
// kind in the batch: its prefix ("SL_", "PU_", "RC_", "PV_", "JV_", "CV_") and a free number
// from 101 to 999. A voucher imported before keeps its number, so its saver skips it, and the
// Busy number (`VchNo`) is never changed: the import key is made of it.
class BusyVoucherRenumbering
{
public:
    struct List
    {
        RowList *records;
        QString kind; // the import key's kind: "SALE", "PURCHASE", "RECEIPT", ...
        const char *numberKey; // "voucher_number" or "voucher_no"
        QString prefix;
        // The numbers stored vouchers of the kind bear, in their stored form.
        QSet<QString> stored;
        std::function<QString(const QString &)> storedForm;
    };

    // Reads the signed-in user's stored numbers, renumbers and answers how many numbers it
    // handed out. Raises when a read fails or a prefix has no free number left; the batch may
    // then be partly renumbered, and nothing should be imported.
    static int replaceDuplicateVouchers(BusyExport &records, const ImportKeyStore &keys);
    // The same over lists whose stored numbers are known.
    static int renumber(List list, const ImportKeyStore &keys);
    static QString prefixOf(const QString &voucherType);
};

} // namespace torvane
