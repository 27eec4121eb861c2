/*
 * Installs zip packages over a small application folder in a temporary directory, first by calling
 * `UpdatePackageInstaller::install` directly and finally through the separate hand-over program.
 * The tests tell the outcome by file contents: "old program" means the folder was kept, "new
 * program" that it was swapped. A refused package must throw and leave the old folder as it was.
 */
#include "services/updates/update_package_installer.h"

#include "support/workbook_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

QByteArray installedBytes(const QString &path)
{
    QFile file(path);
    // The marker text makes an absent file fail a comparison visibly, instead of looking like an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// `dir` comes first because the two paths are built from it, and its destructor removes the whole
// tree. The old program is flushed to disk when its `QFile` closes at the end of the constructor.
struct InstallFolders
{
    QTemporaryDir dir;
    QString app = dir.filePath("torvane");
    QString package = dir.filePath("update.zip");

    InstallFolders()
    {
        QDir().mkpath(app + "/lib");
        QFile old(app + "/torvane");
        old.open(QIODevice::WriteOnly);
        old.write("old program");
    }
};

TEST(UpdatePackageInstaller, SwapsTheApplicationFolderForThePackagesContents)
{
    InstallFolders folders;
    WorkbookFile::writeEntries(
        folders.package, {{"torvane", "new program"}, {"lib/libtorvane.so", "new library"}});
    UpdatePackageInstaller::install(folders.package, folders.app);
    EXPECT_EQ(installedBytes(folders.app + "/torvane"), "new program");
    EXPECT_EQ(installedBytes(folders.app + "/lib/libtorvane.so"), "new library");
    // The sibling folders `.previous` and `.update` must be gone after a successful swap.
    EXPECT_FALSE(QDir(folders.app + ".previous").exists());
    EXPECT_FALSE(QDir(folders.app + ".update").exists());
}

TEST(UpdatePackageInstaller, RefusesAPackageWithAnEntryLeavingTheFolderAndKeepsTheOldOne)
{
    // Covers a climb out at once, a climb out after entering a subfolder, an absolute path and a
    // drive letter. A valid entry precedes each, so a good start of the package must not be enough
    // to replace the old program.
    for (const char *entry : {"../escaped", "lib/../../escaped", "/tmp/escaped", "C:/escaped"}) {
        SCOPED_TRACE(entry);
        InstallFolders folders;
        WorkbookFile::writeEntries(folders.package, {{"torvane", "new program"}, {entry, "x"}});
        EXPECT_THROW(
            UpdatePackageInstaller::install(folders.package, folders.app), std::runtime_error);
        EXPECT_EQ(installedBytes(folders.app + "/torvane"), "old program");
        EXPECT_FALSE(QFile::exists(folders.dir.filePath("escaped")));
        EXPECT_FALSE(QDir(folders.app + ".update").exists());
    }
}

TEST(UpdatePackageInstaller, KeepsTheOldFolderWhenThePackageIsNotAZip)
{
    InstallFolders folders;
    QFile bad(folders.package);
    bad.open(QIODevice::WriteOnly);
    bad.write("not a zip");
    bad.close();
    EXPECT_THROW(UpdatePackageInstaller::install(folders.package, folders.app), std::runtime_error);
    EXPECT_EQ(installedBytes(folders.app + "/torvane"), "old program");
}

TEST(UpdatePackageInstaller, TheHandOverProgramWaitsSwapsRestartsAndRemovesThePackage)
{
    InstallFolders folders;
    WorkbookFile::writeEntries(folders.package, {{"torvane", "new program"}});
    const QString marker = folders.dir.filePath("restarted");
    const QString restart = folders.dir.filePath("restart.sh");
    QFile script(restart);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    // Closed before it is run, so that the whole script is on disk and no writer holds it open.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The helper waits for this stand-in of the application to end before it swaps anything.
    QProcess application;
    application.start("/bin/sleep", {"0.3"});
    ASSERT_TRUE(application.waitForStarted());
    const QString pid = QString::number(application.processId());
    QElapsedTimer waited;
    waited.start();
    const int code = QProcess::execute(TORVANE_UPDATE_PROGRAM,
        {"--wait-pid", pid, "--package", folders.package, "--app-dir", folders.app, "--restart",
            restart});
    // The timer starts slightly after the 300 ms sleep does, so the bound leaves 50 ms of slack.
    EXPECT_GE(waited.elapsed(), 250);
    EXPECT_TRUE(application.waitForFinished(1000));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(installedBytes(folders.app + "/torvane"), "new program");
    EXPECT_FALSE(QFile::exists(folders.package));
    // The restarted script is a process of its own and may finish after the helper has returned,
    // so its marker is polled for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
}

} // namespace
} // namespace torvane
