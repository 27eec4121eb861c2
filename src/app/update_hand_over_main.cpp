// torvane-update: started detached by the updater with the verified package. It waits for that
// one process to end, swaps the application folder for the package's, starts the application
// again and removes the package.
#include "services/updates/update_package_installer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <exception>

namespace {

constexpr int kExitWaitMs = 60000;

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption pid(QStringLiteral("wait-pid"), QString(), QStringLiteral("pid"));
    const QCommandLineOption package(QStringLiteral("package"), QString(), QStringLiteral("zip"));
    const QCommandLineOption folder(QStringLiteral("app-dir"), QString(), QStringLiteral("dir"));
    const QCommandLineOption restart(QStringLiteral("restart"), QString(), QStringLiteral("exe"));
    parser.addOptions({pid, package, folder, restart});
    parser.process(app);
    QTextStream err(stderr);
    const QString zip = parser.value(package);
    int code = 0;
    if (!torvane::UpdatePackageInstaller::waitForExit(
            parser.value(pid).toLongLong(), kExitWaitMs)) {
        err << "torvane-update: the application did not end; nothing was replaced\n";
        QFile::remove(zip);
        return 1;
    }
    try {
        torvane::UpdatePackageInstaller::install(zip, parser.value(folder));
    } catch (const std::exception &error) {
        err << "torvane-update: " << error.what() << "; the application was left as it was\n";
        code = 1;
    }
    QFile::remove(zip);
    QProcess::startDetached(parser.value(restart), {});
    return code;
}
