#pragma once

namespace torvane {

// The desk tools the sidebar and its search open: the sheet, the notes and the node projects.
class DeskScreens
{
public:
    static void registerAll();
};

} // namespace torvane
