#pragma once

#include <QString>

#include <optional>

namespace torvane {

// What the user is told about a save that did not finish on the hosted backend: its writes are
// being undone (the cloud could not be reached yet), or they were undone. Screens show the
// notice after a failed save and when they open; nothing is said while nothing is pending.
class UnfinishedSaveService
{
public:
    static std::optional<QString> notice();
    // Tries the undo again now; true when nothing is left to undo.
    static bool retry();
    // The notice that the save was undone has been shown.
    static void acknowledge();
};

} // namespace torvane
