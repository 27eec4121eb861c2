#pragma once

#include <QString>

namespace torvane {

// Per-installation settings (service addresses and keys). A value comes from the environment
// variable TORVANE_<NAME> (upper case) when set, else from the key <name> of torvane.conf in the
// application's configuration folder, else from torvane.conf beside the executable.
// Values are secrets or addresses: never log them.
class InstallationSettings
{
public:
    static QString value(const QString &name, const QString &fallback = QString());
    static QString environmentName(const QString &name); // "cloud_url" -> "TORVANE_CLOUD_URL"
};

} // namespace torvane
