#pragma once

#include "core/row.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace torvane {

// Replaces the running application by a newer release. It streams the release's package (a zip
// of the application folder) over https into the temporary folder and, while it streams, checks
// its SHA-256 and the Ed25519ph signature by the installation's release key ("update_public_key"),
// which covers the release's version together with the package. It then starts our own hand-over
// program with an argument list and asks the application to end; that program waits for this
// process, swaps the folder and starts the application again. A version not newer than the
// running one is refused before anything is fetched, nothing runs from a package that does not
// verify, and a failed run leaves no package behind.
//
// Services are synchronous: a screen calls downloadAndInstallUpdate through runAsync and reads
// status() and progress() from the UI thread meanwhile.
class AppUpdaterService
{
public:
    struct Hooks
    {
        // Starts the hand-over program detached, without a shell; false when it did not start.
        std::function<bool(const QString &program, const QStringList &arguments)> launch;
        // Asks the application to end; the hand-over program is waiting for that.
        std::function<void()> requestExit;
        // Plain http to a loopback address, for the tests' fake servers only.
        bool allowPlainLoopback = false;
        // A connection that sends nothing for this long is given up.
        int stallTimeoutMs = 30000;
    };

    static constexpr const char *kPackagePrefix = "torvane_update_";

    // The map needs download_url, version, package_sha256 and package_signature (the update map
    // of SupabaseUpdateService). False at once while another run is in progress.
    static bool downloadAndInstallUpdate(const Row &update);
    static bool downloadAndInstallUpdate(const Row &update, const Hooks &hooks);

    static bool isUpdating();
    static QString status();
    static double progress(); // 0 to 1

    // The hand-over program beside the executable.
    static QString handOverProgram();

private:
    static QString run(const Row &update, const Hooks &hooks, QString &package);
    static void setStatus(const QString &status);
    static void setProgress(double progress);
};

} // namespace torvane
