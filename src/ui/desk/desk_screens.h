#pragma once

namespace torvane {

// The desk tools the sidebar and its search open: the sheet, the notes, the node projects and
// the table editor.
class DeskScreens
{
public:
    static void registerAll();
};

} // namespace torvane
