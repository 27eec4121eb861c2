/*
 * Registers the desk screens in one call by passing on to each screen's own registerDestination();
 * a further desk screen needs its line here.
 */
#include "ui/desk/desk_screens.h"

#include "ui/desk/notes_management_screen.h"
#include "ui/desk/saved_projects_screen.h"
#include "ui/desk/table_editor.h"
#include "ui/desk/zamko_sheet_screen.h"

namespace torvane {

void DeskScreens::registerAll()
{
    ZamkoSheetScreen::registerDestination();
    NotesManagementScreen::registerDestination();
    SavedProjectsScreen::registerDestination();
    TableEditor::registerDestination();
}

} // namespace torvane
