#pragma once

#include <QString>

namespace torvane {

// Cleans texts from the cloud before they are shown: control characters, non-characters,
// surrogates (so every character outside the Basic Multilingual Plane, emoji among them) and
// replacement characters go, and the ends are trimmed.
class TextSanitizer
{
public:
    static QString sanitize(const QString &text);
    static QString sanitizeOrganizationName(const QString &text); // never empty
    static QString sanitizeAddress(const QString &text); // never empty
};

} // namespace torvane
