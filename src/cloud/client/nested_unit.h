#pragma once

#include <functional>

namespace torvane {

// A unit of work begun inside one already open joins it: only its depth is counted, so the
// outermost unit alone commits or takes back what they all wrote.
class NestedUnit
{
public:
    // Runs `work` inside the open unit and returns true; returns false, running nothing, while
    // no unit is open (depth 0). The depth is restored however `work` ends.
    static bool join(int &depth, const std::function<void()> &work)
    {
        if (depth <= 0)
            return false;
        ++depth;
        const Leave leave {depth};
        work();
        return true;
    }

private:
    struct Leave
    {
        int &depth;
        ~Leave() { --depth; }
    };
};

} // namespace torvane
