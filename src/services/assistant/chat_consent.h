#pragma once

namespace torvane {

// Whether the signed-in account agreed that its questions (and, for balance-sheet answers, its
// figures) may be sent to the hosted chat-completion service. Kept per account in the
// preferences; nothing is sent before it is given.
class ChatConsent
{
public:
    static bool isGiven();
    static void grant();
};

} // namespace torvane
