/*
 * Replaces an application folder by the contents of a package and waits for a process to end.
 * install unpacks into a sibling folder, then swaps by two renames, so a package that fails to
 * unpack never touches the application folder. unpack resolves each entry's name through placeOf
 * before copyEntry writes it, and refuses at the first bad one; the half-filled folder is then
 * install's to remove. waitForExit polls hasEnded and belongs before install, which does not look
 * for a running process itself.
 */
#include "update_package_installer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <signal.h>

#include <cerrno>
#include <stdexcept>

namespace torvane {

namespace {

[[noreturn]] void refuseInstall(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

// The entry's place inside `folder`, or empty when the name would leave it.
QString placeOf(const QDir &folder, const QString &entry)
{
    const QString name = QString(entry).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(name)
        || name.contains(QLatin1Char(':')))
        return {};
    // Judged after cleaning: a/../b becomes b and stays, while a/../../b becomes ../b and is
    // refused.
    const QString cleaned = QDir::cleanPath(name);
    if (cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")))
        return {};
    return folder.filePath(cleaned);
}

void copyEntry(QuaZip &zip, const QString &target, QFileDevice::Permissions permissions)
{
    QuaZipFile in(&zip);
    if (!in.open(QIODevice::ReadOnly))
        refuseInstall(
            QStringLiteral("The package entry %1 cannot be read").arg(zip.getCurrentFileName()));
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile out(target);
    // NewOnly fails on an existing file, so a package naming the same file twice is refused
    // instead of overwriting.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        refuseInstall(QStringLiteral("%1 cannot be written").arg(target));
    char buffer[64 * 1024];
    for (qint64 n; (n = in.read(buffer, sizeof buffer)) > 0;)
        if (out.write(buffer, n) != n)
            refuseInstall(QStringLiteral("%1 cannot be written").arg(target));
    // The entry's checksum is settled on closing, so the error is read after close().
    in.close();
    if (in.getZipError() != UNZ_OK)
        refuseInstall(
            QStringLiteral("The package entry %1 is damaged").arg(zip.getCurrentFileName()));
    if (permissions)
        out.setPermissions(permissions | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

void UpdatePackageInstaller::unpack(const QString &package, const QString &folder)
{
    QuaZip zip(package);
    if (!zip.open(QuaZip::mdUnzip))
        refuseInstall(QStringLiteral("The package cannot be opened"));
    if (!QDir().mkpath(folder))
        refuseInstall(QStringLiteral("%1 cannot be made").arg(folder));
    const QDir root(folder);
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        zip.getCurrentFileInfo(&info);
        const QString target = placeOf(root, info.name);
        if (target.isEmpty())
            refuseInstall(QStringLiteral("The package entry %1 leaves the application folder")
                              .arg(info.name));
        if (info.name.endsWith(QLatin1Char('/')))
            QDir().mkpath(target);
        else
            copyEntry(zip, target, info.getPermissions());
    }
    if (zip.getZipError() != UNZ_OK)
        refuseInstall(QStringLiteral("The package is damaged"));
}

void UpdatePackageInstaller::install(const QString &package, const QString &applicationFolder)
{
    // A trailing slash has to go: /opt/app/ would otherwise give /opt/app/.update, inside the
    // folder that is about to be moved.
    const QString folder = QDir::cleanPath(applicationFolder);
    const QString fresh = folder + QStringLiteral(".update");
    const QString previous = folder + QStringLiteral(".previous");
    QDir(fresh).removeRecursively();
    QDir(previous).removeRecursively();
    try {
        unpack(package, fresh);
    } catch (...) {
        QDir(fresh).removeRecursively();
        throw;
    }
    if (!QDir().rename(folder, previous)) {
        QDir(fresh).removeRecursively();
        refuseInstall(QStringLiteral("%1 cannot be moved aside").arg(folder));
    }
    // Between the two renames no folder bears the application's name, so a failure here tries to
    // undo the first.
    if (!QDir().rename(fresh, folder)) {
        QDir().rename(previous, folder);
        QDir(fresh).removeRecursively();
        refuseInstall(QStringLiteral("The new application folder cannot be put in place"));
    }
    QDir(previous).removeRecursively();
}

namespace {

// A process that has ended but whose parent has not collected it yet still answers kill().
bool hasEnded(qint64 pid)
{
    // Signal 0 sends nothing and just tests for the process; EPERM means it exists but belongs to
    // another user.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state letter follows the name in parentheses, which may itself hold some, hence the last
    // one: in 41 (my (app)) Z the letter is two places after it.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

} // namespace

bool UpdatePackageInstaller::waitForExit(qint64 pid, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!hasEnded(pid)) {
        // Asked after hasEnded, so a process already gone gives true even with a timeout of 0.
        if (waited.hasExpired(timeoutMs))
            return false;
        QThread::msleep(100);
    }
    return true;
}

} // namespace torvane
