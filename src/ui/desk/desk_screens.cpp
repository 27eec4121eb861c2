#include "ui/desk/desk_screens.h"

#include "ui/desk/zamko_sheet_screen.h"

namespace torvane {

void DeskScreens::registerAll()
{
    ZamkoSheetScreen::registerDestination();
}

} // namespace torvane
