/*
 * Turns the unit and material centre blocks of an export into rows, and saves one row at a time.
 * Both save methods go the same way: reject an empty name, ask the run whether the name is known,
 * create the record through its service, then tell the run about the new name. That last step has
 * to follow a successful create, or a failed record would count as present when its name came up
 * again. Standard exceptions raised while saving come back as failed outcomes instead of reaching
 * the caller.
 */
#include "busy_unit_material_center_import.h"

#include "busy_import_run.h"
#include "busy_text.h"
#include "core/console.h"
#include "core/zamko_logger.h"
#include "services/masters/material_center_service.h"
#include "services/masters/units_service.h"

namespace torvane {

namespace { } // namespace

BusyUnitMaterialCenterImport::Records
BusyUnitMaterialCenterImport::parseUnitsAndMaterialCentersFromXml(QStringView text)
{
    Records out;
    // The search covers the whole export, so a plain <Unit> field inside some other record is cut
    // out here too; having no Name of its own, it is skipped below.
    for (const QStringView record : BusyText::blocks(text, QStringLiteral("Unit"))) {
        const QString name = BusyText::value(record, QStringLiteral("Name"));
        if (name.isEmpty())
            continue;
        // The name stands in for the print name when the PrintName tag does not occur. A tag that
        // is there but empty gives an empty print name.
        out.units.append(Row {
            {QStringLiteral("name"), name},
            {QStringLiteral("printName"),
                BusyText::value(record, QStringLiteral("PrintName"), name)},
            {QStringLiteral("uqc"), BusyText::value(record, QStringLiteral("UQC"))},
            {QStringLiteral("uqcEWayBill"), BusyText::value(record, QStringLiteral("UQCEWayBill"))},
            {QStringLiteral("uqcEInvoice"), BusyText::value(record, QStringLiteral("UQCEInvoice"))},
            {QStringLiteral("tmpCode"), BusyText::value(record, QStringLiteral("tmpCode"))},
        });
    }
    for (const QStringView record : BusyText::blocks(text, QStringLiteral("MaterialCenter"))) {
        const QString name = BusyText::value(record, QStringLiteral("Name"));
        if (name.isEmpty())
            continue;
        out.materialCenters.append(Row {
            {QStringLiteral("name"), name},
            {QStringLiteral("printName"),
                BusyText::value(record, QStringLiteral("PrintName"), name)},
            {QStringLiteral("parentGroup"), BusyText::value(record, QStringLiteral("ParentGroup"))},
            {QStringLiteral("purchaseAccount"),
                BusyText::value(record, QStringLiteral("PurchaseAccount"))},
            {QStringLiteral("salesAccount"),
                BusyText::value(record, QStringLiteral("SalesAccount"))},
            {QStringLiteral("tmpCode"), BusyText::value(record, QStringLiteral("tmpCode"))},
        });
    }
    Console::print(QStringLiteral("📏 Parsed %1 units, %2 material centers")
                       .arg(out.units.size())
                       .arg(out.materialCenters.size()));
    return out;
}

ImportOutcome BusyUnitMaterialCenterImport::saveUnitToDatabase(const Row &unit, BusyImportRun &run)
{
    QString name;
    // The first key the row holds decides, even when its value is empty: a row with an empty
    // "unitName" and a filled "name" is rejected. Rows from the parser above carry "name", the
    // last one tried.
    for (const char *key : {"unitName", "unit_name", "name"}) {
        if (unit.contains(QLatin1String(key))) {
            name = unit.value(QLatin1String(key)).toString();
            break;
        }
    }
    if (name.isEmpty())
        return ImportOutcome::rejected(QStringLiteral("Unit without a name"));
    try {
        if (run.hasUnit(name))
            return ImportOutcome::present(QStringLiteral("Unit already exists"));
        const QString symbol = unit.value(QStringLiteral("printName"), name).toString();
        const Row result = UnitsService::createUnit(
            run.organization().value(QStringLiteral("organizationId")).toString(), name, symbol);
        // The service can also refuse by its answer, without raising, so "success" is checked
        // before the name is remembered.
        if (!result.value(QStringLiteral("success")).toBool())
            return ImportOutcome::failed(result.value(QStringLiteral("message")).toString());
        run.rememberUnit(name);
        return ImportOutcome::created();
    } catch (const std::exception &error) {
        return ImportOutcome::failed(QString::fromUtf8(error.what()));
    }
}

ImportOutcome BusyUnitMaterialCenterImport::saveMaterialCenter(
    const Row &centre, BusyImportRun &run)
{
    const QString name = centre.value(QStringLiteral("name")).toString();
    if (name.isEmpty())
        return ImportOutcome::rejected(QStringLiteral("Material centre without a name"));
    try {
        if (run.hasMaterialCenter(name))
            return ImportOutcome::present(QStringLiteral("Material centre already exists"));
        // An exception here skips both steps below, so a centre that was not added is neither
        // remembered nor logged.
        MaterialCenterService::addMaterialCenter(centre);
        run.rememberMaterialCenter(name);
        // The log entry is handed to the run instead of being written at once. The name is
        // captured by copy because the local is gone once this method returns; the run is captured
        // by reference and must still exist when the callback is called.
        run.whenKept([&run, name] {
            ZamkoLogger::logCreate(QStringLiteral("Material Center"), name,
                QStringLiteral("BusyImport"), run.organization());
        });
        return ImportOutcome::created();
    } catch (const std::exception &error) {
        Console::failure(
            QStringLiteral("Error saving material center %1: %2").arg(name, error.what()));
        return ImportOutcome::failed(QString::fromUtf8(error.what()));
    }
}

} // namespace torvane
