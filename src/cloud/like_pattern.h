#pragma once

#include <QByteArrayView>
#include <QString>

namespace torvane::cloud {

// PostgreSQL LIKE matching: % any run, _ one character, backslash escapes the next one.
// Characters are compared whole (not bytes), so "é" is one character.
class LikePattern
{
public:
    static bool matches(const QString &value, const QString &pattern, bool ignoreCase);
    // The same on UTF-8 text; ASCII text, the usual case, is matched without decoding it.
    static bool matches(QByteArrayView value, QByteArrayView pattern, bool ignoreCase);
};

} // namespace torvane::cloud
