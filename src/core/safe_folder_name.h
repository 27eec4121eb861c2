#pragma once

#include <QString>

namespace torvane {

// An id as one folder name: a plain word (letters, digits, "_" and "-", at most 64) as it is,
// anything else as its SHA-256, so an id can never name a folder elsewhere.
class SafeFolderName
{
public:
    static QString of(const QString &id);
};

} // namespace torvane
