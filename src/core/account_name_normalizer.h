#pragma once

#include <QString>

namespace torvane {

// How account names are compared everywhere: imported names carry HTML entities, stray blanks
// and other letter cases, and must still reach the one account they mean.
class AccountNameNormalizer
{
public:
    // The six named entities, one pass each in this order, so "&amp;lt;" becomes "<".
    static QString decodeHtmlEntities(const QString &text);
    // Decoded, trimmed, lower-cased and every run of white space collapsed to one blank.
    static QString normalize(const QString &name);
    static bool matches(const QString &a, const QString &b) { return normalize(a) == normalize(b); }
};

} // namespace torvane
