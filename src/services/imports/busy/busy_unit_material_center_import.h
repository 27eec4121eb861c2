#pragma once

#include "core/row.h"
#include "services/imports/import_outcome.h"

#include <QStringView>

namespace torvane {

class BusyImportRun;

// Units and material centres of a Busy export: read, and saved unless one of that name exists.
class BusyUnitMaterialCenterImport
{
public:
    struct Records
    {
        RowList units;
        RowList materialCenters;
    };
    static Records parseUnitsAndMaterialCentersFromXml(QStringView text);

    static ImportOutcome saveUnitToDatabase(const Row &unit, BusyImportRun &run);
    static ImportOutcome saveMaterialCenter(const Row &centre, BusyImportRun &run);
};

} // namespace torvane
