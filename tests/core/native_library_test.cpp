/*
 * Checks the loading of a shared library and the lookup of its functions by name. The wrapper gets
 * the library's name, the functions wanted and optionally a folder, and then reports a status, an
 * error text and typed function pointers. The tests need the sample_engine library beside the test
 * program. Each failure must end the same way for a caller: not loaded, a null pointer, and the
 * caller's own answer.
 */
#include "core/native_library.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The caller's pattern: the engine's answer when the library is there, its own otherwise.
int addOrFallBack(const NativeLibrary &engine, int a, int b)
{
    // The pointer type is taken on trust: a symbol found by name carries no signature to compare
    // with, so the type must match the library's real function.
    const auto add = engine.function<int (*)(int, int)>("sample_engine_add");
    return add ? add(a, b) : -1;
}

TEST(NativeLibrary, LoadsOurLibraryFromTheApplicationsFolderAndResolvesItsFunctions)
{
    const NativeLibrary engine("sample_engine", {"sample_engine_add", "sample_engine_twice"});
    ASSERT_TRUE(engine.isLoaded()) << engine.error().toStdString();
    // The expected path spells out the Linux form, with the lib prefix and the .so suffix.
    EXPECT_EQ(engine.path(),
        QCoreApplication::applicationDirPath() + QStringLiteral("/libsample_engine.so"));
    EXPECT_EQ(addOrFallBack(engine, 2, 3), 5);
    EXPECT_EQ(engine.function<int (*)(int)>("sample_engine_twice")(21), 42);
    // Asking for a name that was not listed at construction gives a null pointer, not an error.
    EXPECT_EQ(engine.function<int (*)(int)>("not_asked_for"), nullptr);
}

TEST(NativeLibrary, RefusesWhatItCannotUseAndTheCallerFallsBack)
{
    QTemporaryDir empty;
    // The file has the right name but unusable content, so it is found and then fails to load.
    // That separates Unloadable from Missing.
    QFile junk(empty.filePath("libbroken_engine.so"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a shared library");
    // Closing writes out the buffered bytes before the loader opens the file.
    junk.close();
    struct Case
    {
        const char *label;
        QString name;
        QList<QByteArray> symbols;
        // Left empty, it means the application's own folder, where sample_engine is present.
        QString folder;
        NativeLibrary::Status status;
        QString error; // contained in error()
    };
    const Case cases[] = {
        {"missing", "sample_engine", {"sample_engine_add"}, empty.path(),
            NativeLibrary::Status::Missing, empty.filePath("libsample_engine.so") + " is missing"},
        // libc is on the search path but not beside the application, so it is not taken.
        {"only on the search path", "c", {"strlen"}, {}, NativeLibrary::Status::Missing,
            "libc.so is missing"},
        {"not a library", "broken_engine", {"x"}, empty.path(), NativeLibrary::Status::Unloadable,
            "libbroken_engine.so"},
        {"a function it lacks", "sample_engine", {"sample_engine_add", "sample_engine_mean"}, {},
            NativeLibrary::Status::SymbolMissing,
            "libsample_engine.so has no function sample_engine_mean"},
        {"a function it keeps hidden", "sample_engine", {"sample_engine_hidden"}, {},
            NativeLibrary::Status::SymbolMissing, "has no function sample_engine_hidden"},
    };
    for (const Case &c : cases) {
        const NativeLibrary engine(c.name, c.symbols, c.folder);
        EXPECT_EQ(engine.status(), c.status) << c.label;
        EXPECT_FALSE(engine.isLoaded()) << c.label;
        // Just a part is compared, since the system loader words the rest of its message itself.
        EXPECT_TRUE(engine.error().contains(c.error))
            << c.label << ": " << engine.error().toStdString();
        // This holds even where sample_engine_add exists and just sample_engine_mean is lacking: a
        // library missing one requested function hands out none of them, so a caller cannot end up
        // with half an engine.
        EXPECT_EQ(addOrFallBack(engine, 2, 3), -1) << c.label;
    }
}

} // namespace
} // namespace torvane
