#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace torvane::cloud {

// PostgreSQL LIKE matching: % any run, _ one character, backslash escapes the next one.
// Characters are compared whole (not bytes), so "é" is one character.
class LikePattern
{
public:
    static bool matches(const QString &value, const QString &pattern, bool ignoreCase);
    // The same on UTF-8 text; ASCII text, the usual case, is matched without decoding it.
    static bool matches(QByteArrayView value, QByteArrayView pattern, bool ignoreCase);
    // The pattern of values that hold `text` anywhere, its %, _ and backslash taken as they
    // are. A * stays a wildcard: the hosted dialect reads every * in a pattern as %, so it does
    // here too and both backends keep the same rows.
    static QString containing(const QString &text);
    // The same case-sensitive pattern in SQLite's GLOB syntax (* any run, ? one character, a
    // bracket for a literal * ? or [), which SQLite matches itself instead of calling back for
    // every row.
    static QString asGlob(const QString &pattern);
};

} // namespace torvane::cloud
