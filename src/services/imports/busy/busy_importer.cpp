/*
 * Turns a read export into a flat list of steps, one per record, and saves them in that order
 * while tallying the outcomes. The list binds each row to its saver; importExport then walks it,
 * taking groups one by one and later records in units through BusyImportRun::atomically. When a
 * unit fails, the position does not move: the same range is gone over again in smaller pieces. An
 * outcome reaches the report and the progress callback after its save or its unit has finished, so
 * a retried record is not counted twice.
 */
#include "busy_importer.h"

#include "busy_bill_sundry_import.h"
#include "busy_cash_voucher_import.h"
#include "busy_import_run.h"
#include "busy_product_import.h"
#include "busy_purchase_import.h"
#include "busy_sales_import.h"
#include "busy_unit_material_center_import.h"
#include "core/console.h"
#include "core/zamko_logger.h"

#include <optional>

namespace torvane {

ImportCounts BusyImporter::Report::total() const
{
    ImportCounts sum;
    // Iterating the map yields the counts per kind. A kind without records has no entry, because
    // note creates one on first use, and adds nothing here.
    for (const ImportCounts &kind : counts) {
        sum.created += kind.created;
        sum.present += kind.present;
        sum.rejected += kind.rejected;
        sum.failed += kind.failed;
    }
    return sum;
}

QList<BusyImporter::Step> BusyImporter::steps(const BusyExport &records)
{
    QList<Step> out;
    const auto each = [&](const QString &kind, const QString &list, const RowList &rows,
                          const char *labelKey,
                          const std::function<ImportOutcome(const Row &, BusyImportRun &,
                              const BusyAccountImport::ParentChooser &)> &save) {
        for (int i = 0; i < rows.size(); ++i) {
            const Row row = rows[i];
            // The closure holds its own copies of the row and the saver, so the steps stay usable
            // after the export they were built from is gone.
            out.append({kind, list, i, row.value(QLatin1String(labelKey)).toString(),
                [row, save](BusyImportRun &run, const BusyAccountImport::ParentChooser &choose) {
                    return save(row, run, choose);
                }});
        }
    };
    using Chooser = BusyAccountImport::ParentChooser;
    // Groups are the one kind that uses the chooser. The other lambdas accept it unnamed so that
    // all of them fit the same save signature.
    each(QStringLiteral("Group"), QStringLiteral("groups"), records.groups, "groupName",
        [](const Row &row, BusyImportRun &run, const Chooser &choose) {
            return BusyAccountImport::saveGroupToDatabase(row, run, choose);
        });
    each(QStringLiteral("Account"), QStringLiteral("accounts"), records.accounts, "accountName",
        [](const Row &row, BusyImportRun &run, const Chooser &) {
            return BusyAccountImport::saveAccountToDatabase(row, run);
        });
    each(QStringLiteral("Product"), QStringLiteral("products"), records.products, "name",
        [](const Row &row, BusyImportRun &run, const Chooser &) {
            const QString name = row.value(QStringLiteral("name")).toString();
            // Some bill sundries arrive in the product list and are told apart by name. They go to
            // the bill sundry saver under both spellings of the name key, yet still count as
            // "Product", since the kind belongs to the step.
            if (BusySalesImport::isBillSundry(name))
                return BusyBillSundryImport::saveBillSundryToDatabase(
                    Row {{QStringLiteral("Name"), name}, {QStringLiteral("name"), name}}, run);
            return BusyProductImport::saveProductToDatabase(row, run);
        });
    each(QStringLiteral("Unit"), QStringLiteral("units"), records.units, "name",
        [](const Row &row, BusyImportRun &run, const Chooser &) {
            return BusyUnitMaterialCenterImport::saveUnitToDatabase(row, run);
        });
    each(QStringLiteral("Bill sundry"), QStringLiteral("billSundries"), records.billSundries,
        "Name", [](const Row &row, BusyImportRun &run, const Chooser &) {
            return BusyBillSundryImport::saveBillSundryToDatabase(row, run);
        });
    each(QStringLiteral("Material centre"), QStringLiteral("materialCenters"),
        records.materialCenters, "name", [](const Row &row, BusyImportRun &run, const Chooser &) {
            return BusyUnitMaterialCenterImport::saveMaterialCenter(row, run);
        });
    // The vouchers follow the masters, so accounts and products that earlier steps remembered in
    // the run can be found by the savers from here on.
    each(QStringLiteral("Sale"), QStringLiteral("sales"), records.sales, "VchNo",
        [](const Row &row, BusyImportRun &run, const Chooser &) {
            return BusySalesImport::importSale(row, run);
        });
    each(QStringLiteral("Purchase"), QStringLiteral("purchases"), records.purchases, "VchNo",
        [](const Row &row, BusyImportRun &run, const Chooser &) {
            return BusyPurchaseImport::savePurchase(row, run);
        });
    each(QStringLiteral("Voucher"), QStringLiteral("vouchers"), records.vouchers, "voucher_no",
        [](const Row &row, BusyImportRun &run, const Chooser &) {
            return BusyCashVoucherImport::saveVoucher(row, run);
        });
    return out;
}

void BusyImporter::note(
    Report &report, const Step &step, const ImportOutcome &outcome, BusyImportRun &run)
{
    report.counts[step.kind].add(outcome);
    // Records already present are logged as skips too, along with the rejected and the failed
    // ones, each with its reason.
    if (!outcome.isCreated())
        ZamkoLogger::logSkip(step.kind, step.label, outcome.reason, run.organization());
}

BusyImporter::Report BusyImporter::importExport(const BusyExport &records, BusyImportRun &run,
    const BusyAccountImport::ParentChooser &chooseParent, const Progress &progress,
    int recordsPerUnit)
{
    Report report;
    const auto done = [&](const Step &step, const ImportOutcome &outcome) {
        note(report, step, outcome, run);
        if (progress)
            progress(step.kind, step.label, outcome);
    };
    const QList<Step> all = steps(records);
    // A group may ask for its parent, which must not keep the books locked while it waits.
    const auto pooled = [&](qsizetype i) { return all.at(i).list != QLatin1String("groups"); };
    // A record that failed inside a unit: the records before it go again as one unit, then it
    // goes in a unit of its own. A unit that failed as a whole (its keys refused, the books
    // unwritable) is saved again a record at a time, up to `singlesUntil`.
    std::optional<qsizetype> alone;
    qsizetype singlesUntil = 0;
    qsizetype next = 0;
    while (next < all.size()) {
        // Suppose 2,500 records, no groups, units of 1,000, and record 1,300 fails. Unit 1,000 to
        // 1,999 goes back and alone becomes 1,300; the next rounds save 1,000 to 1,299 as a unit,
        // 1,300 by itself, then 1,301 to 2,300. Once next has passed it, alone no longer has any
        // effect.
        qsizetype stop = all.size();
        if (next < singlesUntil)
            stop = next + 1;
        else if (alone && *alone >= next)
            stop = *alone == next ? next + 1 : *alone;
        qsizetype end = next + 1;
        // A group at next stops the loop at once, leaving a range of one. A recordsPerUnit of 1 or
        // less does the same for all records.
        while (end < stop && end - next < recordsPerUnit && pooled(next) && pooled(end))
            ++end;
        // No unit is opened here; the saver opens its own where it needs one. A failed outcome is
        // just counted and the position moves on, which is what keeps the retries from going round
        // forever.
        if (end - next == 1) {
            done(all.at(next), all.at(next).save(run, chooseParent));
            ++next;
            continue;
        }
        // Declared inside the loop so that a retry starts with an empty list; leftovers from a
        // rolled-back attempt would shift the indexes used below.
        QList<ImportOutcome> outcomes;
        outcomes.reserve(end - next);
        // Not derived from std::exception, so the handler for a unit that failed as a whole does
        // not catch it.
        struct RecordFailed
        {
        };
        try {
            run.atomically([&] {
                for (qsizetype i = next; i < end; ++i) {
                    // Appended before the status is tested, so the failed record is the last entry
                    // and its index can be worked out from the list's size: next 1,000 with 301
                    // outcomes gives 1,300.
                    outcomes.append(all.at(i).save(run, chooseParent));
                    // What it wrote before it failed is in the unit: the unit goes back.
                    if (outcomes.last().status == ImportOutcome::Status::Failed)
                        throw RecordFailed {};
                }
            });
        } catch (const RecordFailed &) {
            alone = next + outcomes.size() - 1;
            continue;
        } catch (const std::exception &error) {
            Console::failure(QStringLiteral("Import unit failed, saving its records one by one: %1")
                                 .arg(QString::fromUtf8(error.what())));
            // The position stays at next, and the records up to end now go singly. This bound is
            // tested before alone, so it holds even when the failed unit was itself a retry.
            singlesUntil = end;
            continue;
        }
        for (qsizetype i = next; i < end; ++i)
            done(all.at(i), outcomes.at(i - next));
        next = end;
    }
    return report;
}

} // namespace torvane
