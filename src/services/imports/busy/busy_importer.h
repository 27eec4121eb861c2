#pragma once

#include "busy_account_import.h"
#include "busy_export.h"
#include "services/imports/import_outcome.h"

#include <QMap>
#include <QString>

#include <functional>

namespace torvane {

class BusyImportRun;

// Hands every record of a read export to its saver, kind by kind (groups, accounts, products,
// units, bill sundries, material centres, sales, purchases, then the cash and journal
// vouchers), and counts what each came to.
class BusyImporter
{
public:
    struct Report
    {
        // By kind: "Group", "Account", "Product", "Unit", "Bill sundry", "Material centre",
        // "Sale", "Purchase", "Voucher".
        QMap<QString, ImportCounts> counts;
        ImportCounts total() const;
    };
    // Told of each record as it is done: its kind, its name or number, and the outcome.
    using Progress
        = std::function<void(const QString &kind, const QString &label, const ImportOutcome &)>;

    static Report importExport(const BusyExport &records, BusyImportRun &run,
        const BusyAccountImport::ParentChooser &chooseParent = {}, const Progress &progress = {});
};

} // namespace torvane
