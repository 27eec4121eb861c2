#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace torvane::test {

// The message `work` throws with, or empty when it returns.
inline QString failureOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace torvane::test
