#include "services/updates/update_package_installer.h"

#include "support/workbook_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torvane {
namespace {

QByteArray installedBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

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
    EXPECT_FALSE(QDir(folders.app + ".previous").exists());
    EXPECT_FALSE(QDir(folders.app + ".update").exists());
}

TEST(UpdatePackageInstaller, RefusesAPackageWithAnEntryLeavingTheFolderAndKeepsTheOldOne)
{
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

} // namespace
} // namespace torvane
