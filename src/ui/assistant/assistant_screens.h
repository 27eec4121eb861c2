#pragma once

namespace torvane {

// Registers the assistant's destinations: the chat screen, the mini assistant and the
// balance-sheet panel.
class AssistantScreens
{
public:
    static void registerAll();
};

} // namespace torvane
