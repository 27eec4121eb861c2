#pragma once

#include "services/imports/busy/busy_import_run.h"
#include "services/imports/busy/busy_importer.h"
#include "ui/imports/busy_import_screen.h"

#include <memory>

namespace torvane {

// What one run of the Busy import screen carries from step to step.
struct BusyImportScreen::Run
{
    std::shared_ptr<BusyImportRun> books;
    QList<BusyImporter::Step> steps;
    BusyImporter::Report report;
};

} // namespace torvane
