/*
 * Tests the PDF export through its native engine in three settings: a stub library that records
 * its calls, a folder with no library, and the real engine. The chosen library folder outlives a
 * single test, so the tests that change it restore it with a scope guard, which also runs when an
 * assertion ends the test early.
 */
#include "services/desk/sheet_pdf_ffi.h"

#include "core/native_library.h"
#include "support/pdf_pages.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torvane {
namespace {

QString sheetStubFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/sheet_stub_engine");
}

// The stand-in's own counters, read through the same loaded library.
struct SheetStubCounters
{
    NativeLibrary library {QStringLiteral("pdf_engine"),
        {"sheet_stub_calls", "sheet_stub_frees", "sheet_stub_last_call"}, sheetStubFolder()};
    int calls() const { return library.function<int (*)()>("sheet_stub_calls")(); }
    int frees() const { return library.function<int (*)()>("sheet_stub_frees")(); }
    QString lastCall() const
    {
        return QString::fromUtf8(library.function<const char *(*)()>("sheet_stub_last_call")());
    }
};

TEST(SheetPdfFFI, HandsTheCellsInTheOrderTheyWereFilledAndFreesEachAnswerOnce)
{
    SheetPdfFFI::setLibraryFolder(sheetStubFolder());
    const auto restore = qScopeGuard([] { SheetPdfFFI::setLibraryFolder({}); });
    SheetStubCounters stub;
    ASSERT_TRUE(stub.library.isLoaded()) << stub.library.error().toStdString();
    // The counters may already stand above zero, so only the differences are checked at the end.
    const int callsBefore = stub.calls(), freesBefore = stub.frees();

    SheetOrderedMap<QString> cells;
    cells.set("B2", "second");
    cells.set("A1", "first");
    EXPECT_EQ(SheetPdfFFI::exportSheetToPdf(cells, 100, "Acme", "/x.pdf", 1000000, "S"),
        QStringLiteral("disk full"));
    // The stub's record reads company, cell count, rows, columns and then the addresses, with B2
    // before A1 because it was filled first.
    EXPECT_EQ(stub.lastCall(), "Acme|2|1000000|100|B2,A1,");
    EXPECT_EQ(SheetPdfFFI::exportSheetToPdf({}, 3, "Acme", "/x.pdf", 5, "no reason"),
        QStringLiteral("unknown error"));
    EXPECT_EQ(stub.lastCall(), "Acme|0|5|3|");
    EXPECT_EQ(stub.calls() - callsBefore, 2);
    EXPECT_EQ(stub.frees() - freesBefore, 2);
}

TEST(SheetPdfFFI, SaysTheEngineIsMissingWhileItCannotBeFound)
{
    QTemporaryDir empty;
    SheetPdfFFI::setLibraryFolder(empty.path());
    const auto restore = qScopeGuard([] { SheetPdfFFI::setLibraryFolder({}); });
    EXPECT_FALSE(SheetPdfFFI::initialize());
    // Asked twice because a failed load must give the same answer on a later press.
    for (int press = 0; press < 2; ++press)
        EXPECT_EQ(SheetPdfFFI::exportSheetToPdf({}, 100, "A", empty.filePath("s.pdf"), 10, "S"),
            QStringLiteral("C++ PDF engine not available"));
}

TEST(SheetPdfFFI, TheRealEngineWritesTheCellsIntoThePdf)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("stock.pdf");
    SheetOrderedMap<QString> cells;
    cells.set("C7", "Steel rods");
    cells.set("A1", "Opening ₹ 1,200");
    // ZZ is column 702, past the 100 columns exported, so this text must stay out of the PDF.
    cells.set("ZZ9", "beyond the columns");
    ASSERT_TRUE(SheetPdfFFI::initialize());
    // No value means success; a failure would come back as its text.
    EXPECT_EQ(SheetPdfFFI::exportSheetToPdf(cells, 100, "Acme Traders", path, 1000000, "Stock"),
        std::nullopt);
    const QString text = test::PdfPages::ofFile(path).text();
    for (const char *shown : {"Stock", "Acme Traders", "Steel rods", "Opening ₹ 1,200"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("beyond the columns"));
}

} // namespace
} // namespace torvane
