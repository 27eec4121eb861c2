#pragma once

#include <QString>

namespace torvane {

// The hand-over program's work once the application has ended: the verified package (a zip of
// the application folder) is unpacked into a new folder beside the application's, and only when
// every entry is out whole are the two folders swapped. An entry that would land outside the new
// folder refuses the whole package, and the running folder is left as it was.
class UpdatePackageInstaller
{
public:
    // Raises with the reason; the application folder is then unchanged.
    static void install(const QString &package, const QString &applicationFolder);
    // Unpacks into `folder` (created); raises on an entry that leaves it.
    static void unpack(const QString &package, const QString &folder);
    // Waits until the process `pid` has ended; false when it still runs after `timeoutMs`.
    static bool waitForExit(qint64 pid, int timeoutMs);
};

} // namespace torvane
