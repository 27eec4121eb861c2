#pragma once

#include <QtGlobal>

#include <optional>

namespace torvane {

// The memory this process holds in RAM (its resident set), from /proc/self/statm.
class ProcessMemory
{
public:
    // Nothing when the figure cannot be read.
    static std::optional<qint64> residentBytes();
};

} // namespace torvane
