#pragma once

#include "cloud/client/cloud_error.h"

#include <QString>

#include <functional>

namespace torvane::test {

// The message of the cloud error `call` raises, or "no error"; other exceptions pass through.
inline QString cloudErrorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const cloud::CloudError &e) {
        return e.message();
    }
    return QStringLiteral("no error");
}

} // namespace torvane::test
