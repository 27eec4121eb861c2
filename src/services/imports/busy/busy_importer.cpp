#include "busy_importer.h"

#include "busy_bill_sundry_import.h"
#include "busy_cash_voucher_import.h"
#include "busy_import_run.h"
#include "busy_product_import.h"
#include "busy_purchase_import.h"
#include "busy_sales_import.h"
#include "busy_unit_material_center_import.h"
#include "core/zamko_logger.h"

namespace torvane {

ImportCounts BusyImporter::Report::total() const
{
    ImportCounts sum;
    for (const ImportCounts &kind : counts) {
        sum.created += kind.created;
        sum.present += kind.present;
        sum.rejected += kind.rejected;
        sum.failed += kind.failed;
    }
    return sum;
}

BusyImporter::Report BusyImporter::importExport(const BusyExport &records, BusyImportRun &run,
    const BusyAccountImport::ParentChooser &chooseParent, const Progress &progress)
{
    Report report;
    const auto each = [&](const QString &kind, const RowList &rows, const char *labelKey,
                          const std::function<ImportOutcome(const Row &)> &save) {
        ImportCounts &counts = report.counts[kind];
        for (const Row &row : rows) {
            const ImportOutcome outcome = save(row);
            counts.add(outcome);
            if (!outcome.isCreated())
                ZamkoLogger::logSkip(kind, row.value(QLatin1String(labelKey)).toString(),
                    outcome.reason, run.organization());
            if (progress)
                progress(kind, row.value(QLatin1String(labelKey)).toString(), outcome);
        }
    };
    each(QStringLiteral("Group"), records.groups, "groupName", [&](const Row &row) {
        return BusyAccountImport::saveGroupToDatabase(row, run, chooseParent);
    });
    each(QStringLiteral("Account"), records.accounts, "accountName",
        [&](const Row &row) { return BusyAccountImport::saveAccountToDatabase(row, run); });
    each(QStringLiteral("Product"), records.products, "name", [&](const Row &row) {
        const QString name = row.value(QStringLiteral("name")).toString();
        if (BusySalesImport::isBillSundry(name))
            return BusyBillSundryImport::saveBillSundryToDatabase(
                Row {{QStringLiteral("Name"), name}, {QStringLiteral("name"), name}}, run);
        return BusyProductImport::saveProductToDatabase(row, run);
    });
    each(QStringLiteral("Unit"), records.units, "name",
        [&](const Row &row) { return BusyUnitMaterialCenterImport::saveUnitToDatabase(row, run); });
    each(QStringLiteral("Bill sundry"), records.billSundries, "Name",
        [&](const Row &row) { return BusyBillSundryImport::saveBillSundryToDatabase(row, run); });
    each(QStringLiteral("Material centre"), records.materialCenters, "name",
        [&](const Row &row) { return BusyUnitMaterialCenterImport::saveMaterialCenter(row, run); });
    each(QStringLiteral("Sale"), records.sales, "VchNo",
        [&](const Row &row) { return BusySalesImport::importSale(row, run); });
    each(QStringLiteral("Purchase"), records.purchases, "VchNo",
        [&](const Row &row) { return BusyPurchaseImport::savePurchase(row, run); });
    each(QStringLiteral("Voucher"), records.vouchers, "voucher_no",
        [&](const Row &row) { return BusyCashVoucherImport::saveVoucher(row, run); });
    return report;
}

} // namespace torvane
