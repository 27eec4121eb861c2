#pragma once

#include <sqlite3.h>

namespace torvane::cloud {

// The state a C++ SQL aggregate keeps for one group, made on its first row (`create`) and
// found again on the next rows and at the end; the final call deletes it. Null when none was
// made, or when SQLite is out of memory.
template <typename State> State *aggregateState(sqlite3_context *context, bool create)
{
    auto **slot = static_cast<State **>(
        sqlite3_aggregate_context(context, create ? int(sizeof(State *)) : 0));
    if (!slot)
        return nullptr;
    if (!*slot && create)
        *slot = new State;
    return *slot;
}

} // namespace torvane::cloud
