#pragma once

#include <QString>

#include <optional>

namespace torvane {

// The per-user key-value preference store (an INI file in the configuration folder).
class PreferencesHelper
{
public:
    static std::optional<QString> getString(const QString &key);
    static bool setString(const QString &key, const QString &value);
    static bool remove(const QString &key);

    // The first-launch flag "has_launched_before".
    static bool getBool();
    static bool setBool();

    static QString storePath();
};

} // namespace torvane
