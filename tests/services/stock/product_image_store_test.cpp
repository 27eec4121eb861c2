/*
 * Checks that ProductImageStore copies picked images into a folder for each organization without
 * clashes, escapes or leftovers. The tests write small source files into a temporary folder, call
 * copyIn and inspect the paths it returns.
 */
#include "services/stock/product_image_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Creates the missing parent folders first, because opening a file for writing does not create
// them.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

TEST(ProductImageStore, SameFileNamesNeverOverwriteAcrossProductsOrOrganizations)
{
    QTemporaryDir picked;
    const QString first = writeFile(picked.filePath("a/soap.jpg"), "first");
    const QString second = writeFile(picked.filePath("b/soap.jpg"), "second");

    // Both sources are named soap.jpg, so the copies need names of their own. The returned paths
    // follow the order of the sources, and the extension is kept.
    const QStringList one = ProductImageStore::copyIn("org-1", {first, second});
    const QStringList other = ProductImageStore::copyIn("org-2", {first});
    ASSERT_EQ(one.size(), 2);
    EXPECT_NE(one[0], one[1]);
    EXPECT_EQ(readFile(one[0]), "first");
    EXPECT_EQ(readFile(one[1]), "second");
    EXPECT_TRUE(one[0].endsWith(".jpg"));
    EXPECT_EQ(QFileInfo(one[0]).absolutePath(), ProductImageStore::folderFor("org-1"));
    EXPECT_EQ(QFileInfo(other[0]).absolutePath(), ProductImageStore::folderFor("org-2"));
    EXPECT_NE(ProductImageStore::folderFor("org-1"), ProductImageStore::folderFor("org-2"));
}

TEST(ProductImageStore, AnOrganizationIdNeverLeadsOutOfTheImageFolder)
{
    // Whatever the id holds, its folder must lie directly under the one shared base. The base is
    // taken from a plain id, "x".
    const QString base = QFileInfo(ProductImageStore::folderFor("x")).absolutePath();
    for (const QString id : {"../../etc", "a/b", "", ".."})
        EXPECT_EQ(QFileInfo(ProductImageStore::folderFor(id)).absolutePath(), base)
            << qPrintable(id);
}

TEST(ProductImageStore, AMissingFileFailsTheCopyAndLeavesNoneOfItsCopies)
{
    QTemporaryDir picked;
    const QString good = writeFile(picked.filePath("ok.png"), "x");
    // The good file comes first, so it can already be copied when the missing one fails. No other
    // test here uses org-3, so their copies cannot fill the folder checked below.
    EXPECT_THROW(
        ProductImageStore::copyIn("org-3", {good, picked.filePath("gone.png")}), std::exception);
    EXPECT_TRUE(QDir(ProductImageStore::folderFor("org-3")).isEmpty());
}

} // namespace
} // namespace torvane
