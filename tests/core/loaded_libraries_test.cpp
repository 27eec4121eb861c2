#include "core/loaded_libraries.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// A folder without the engine, which then gets it: a holder that keeps its failed attempt stays
// without it for the run, one that tries again loads it, and each attempt is heard of once.
TEST(LoadedLibraries, AFailedFolderIsTriedAgainOnlyWhenAskedAndEachHolderKeepsItsFolder)
{
    struct Case
    {
        LoadedLibraries::OnFailure onFailure;
        bool loadedAfterCopy;
        int attempts;
    };
    const Case cases[] = {
        {LoadedLibraries::OnFailure::KeepTheAttempt, false, 1},
        {LoadedLibraries::OnFailure::TryAgain, true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attempts);
        QTemporaryDir folder;
        int attempts = 0;
        LoadedLibraries holder(QStringLiteral("sample_engine"), {"sample_engine_add"}, c.onFailure,
            [&attempts](const NativeLibrary &) { ++attempts; });
        LoadedLibraries other(QStringLiteral("sample_engine"), {"sample_engine_add"},
            LoadedLibraries::OnFailure::KeepTheAttempt);
        holder.setFolder(folder.path());
        EXPECT_EQ(holder.folder(), folder.path());
        EXPECT_EQ(other.folder(), QString());
        EXPECT_EQ(holder.library(), nullptr);

        const QString engine = NativeLibrary::fileName(QStringLiteral("sample_engine"));
        ASSERT_TRUE(QFile::copy(
            QCoreApplication::applicationDirPath() + '/' + engine, folder.filePath(engine)));
        const NativeLibrary *loaded = holder.library();
        EXPECT_EQ(loaded != nullptr, c.loadedAfterCopy);
        EXPECT_EQ(holder.library(), loaded); // a loaded library is kept, not loaded anew
        EXPECT_EQ(attempts, c.attempts);
        ASSERT_NE(other.library(), nullptr); // the application's own folder
        EXPECT_EQ(other.library()->function<int (*)(int, int)>("sample_engine_add")(2, 3), 5);
    }
}

} // namespace
} // namespace torvane
