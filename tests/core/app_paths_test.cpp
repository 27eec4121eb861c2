/*
 * Checks that the folders for engines and helpers follow from what exists on disk around the
 * program's folder. One temporary prefix is asked about twice, first with bin alone and then with
 * the installed folders added, so the order of the steps matters.
 */
#include "core/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using torvane::AppPaths;

TEST(AppPaths, FindsEnginesAndHelpersBesideABuiltProgramAndUnderAnInstalledOne)
{
    QTemporaryDir prefix;
    const QString bin = prefix.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    // A build folder: everything beside the program.
    EXPECT_EQ(AppPaths::engines(bin), bin);
    EXPECT_EQ(AppPaths::helpers(bin), bin);
    EXPECT_FALSE(AppPaths::isInstalled(bin));

    // The same bin must now give other answers, so a result remembered from the calls above would
    // fail here.
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("lib/torvane/engines")));
    ASSERT_TRUE(QDir().mkpath(prefix.filePath("libexec/torvane")));
    EXPECT_EQ(AppPaths::engines(bin), prefix.filePath("lib/torvane/engines"));
    EXPECT_EQ(AppPaths::helpers(bin), prefix.filePath("libexec/torvane"));
    EXPECT_TRUE(AppPaths::isInstalled(bin));

    // The tests run from their build folder.
    EXPECT_EQ(AppPaths::engines(), QCoreApplication::applicationDirPath());
    EXPECT_FALSE(AppPaths::isInstalled());
}
