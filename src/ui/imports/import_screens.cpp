/*
 * Runs the registration of each import screen in turn; a new screen in this area needs its own
 * call here.
 */
#include "ui/imports/import_screens.h"

#include "ui/imports/busy_import_screen.h"
#include "ui/imports/excel_import_screen.h"
#include "ui/imports/select_software.h"
#include "ui/navigation/destination_registry.h"

namespace torvane {

void ImportScreens::registerAll()
{
    SelectSoftware::registerDestination();
    ExcelImportScreen::registerDestination();
    BusyImportScreen::registerDestination();
}

} // namespace torvane
