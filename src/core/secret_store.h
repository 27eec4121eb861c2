#pragma once

#include <QString>

#include <optional>

namespace torvane {

// Session tokens and other secrets at rest: the desktop's Secret Service through QtKeychain when
// one answers on the session bus, otherwise one file in the data folder that only the user can
// read (mode 0600 from the moment it exists). Never log what passes through here.
class SecretStore
{
public:
    static bool write(const QString &key, const QString &secret);
    static std::optional<QString> read(const QString &key);
    static bool remove(const QString &key);

    // The fallback file; used when no Secret Service is running.
    static QString filePath();
    static bool usesKeychain();
};

} // namespace torvane
