#pragma once

#include "core/row.h"
#include "services/imports/import_outcome.h"

#include <QStringView>

namespace torvane {

class BusyImportRun;

// Bill-sundry masters of a Busy export, kept in the books as ledger accounts.
class BusyBillSundryImport
{
public:
    static RowList parseBillSundriesFromXml(QStringView text);
    static ImportOutcome saveBillSundryToDatabase(const Row &sundry, BusyImportRun &run);
};

} // namespace torvane
