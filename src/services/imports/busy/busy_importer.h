#pragma once

#include "busy_account_import.h"
#include "busy_export.h"
#include "services/imports/import_outcome.h"

#include <QList>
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
    // Records after the groups are saved this many to a unit, so the books sync once a unit
    // instead of once a record, and a page that many records change (a kept total, the end of
    // an index) goes to the log once a unit: about 1.3 log pages a voucher at 1,000 against 3.6
    // at 250. A run stopped part-way keeps whole units only, each record with its import key,
    // so a second run brings in the rest.
    static constexpr int kRecordsPerUnit = 1000;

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

    // One record and its saver. `list` names the batch list it comes from ("groups",
    // "accounts", "products", "units", "billSundries", "materialCenters", "sales",
    // "purchases", "vouchers") and `position` its place there.
    struct Step
    {
        QString kind;
        QString list;
        int position = 0;
        QString label;
        std::function<ImportOutcome(BusyImportRun &, const BusyAccountImport::ParentChooser &)>
            save;
    };

    // The records in the order they are saved, so a screen can save them one at a time.
    static QList<Step> steps(const BusyExport &records);
    // Counts a step's outcome into the report and logs a record that was not created.
    static void note(
        Report &report, const Step &step, const ImportOutcome &outcome, BusyImportRun &run);

    // Records are reported once their unit is kept. A record that fails inside a unit takes
    // the unit back with it; the records before it are saved again as a unit and it is saved
    // alone, as a screen saves it. A unit that cannot be kept at all is saved again a record
    // at a time.
    static Report importExport(const BusyExport &records, BusyImportRun &run,
        const BusyAccountImport::ParentChooser &chooseParent = {}, const Progress &progress = {},
        int recordsPerUnit = kRecordsPerUnit);
};

} // namespace torvane
