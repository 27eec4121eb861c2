#pragma once

#include <QString>

namespace torvane::cloud {

// PostgreSQL LIKE matching: % any run, _ one character, backslash escapes the next one.
// Characters are compared whole (not bytes), so "é" is one character.
class LikePattern
{
public:
    static bool matches(const QString &value, const QString &pattern, bool ignoreCase);
};

} // namespace torvane::cloud
