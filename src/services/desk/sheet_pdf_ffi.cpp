/*
 * Exports a sheet's cells as a PDF through a native library loaded at run time, using one function
 * that generates and one that frees the result. The public calls take the engine's lock first and
 * hold it to their end, because the library and its folder are shared. An export loads the
 * library, lays the cells out as C arrays, calls the generator, copies any error text and gives
 * the result back to be freed.
 */
#include "services/desk/sheet_pdf_ffi.h"

#include "core/console.h"
#include "core/context_store.h"
#include "core/reloadable_library.h"
#include "engines/pdf_result.h"

#include <QMutexLocker>

#include <cstdint>
#include <vector>

namespace torvane {

namespace {

using GenerateSheetPdf = PdfResult *(*)(const char *path, const char *sheetName,
    const char *company, const char *const *addresses, const char *const *texts, std::int32_t count,
    std::int32_t rows, std::int32_t columns);
using FreePdfResult = void (*)(PdfResult *result);

const QByteArray kGenerate = "generate_sheet_pdf";
const QByteArray kFree = "free_pdf_result";

ReloadableLibrary &engine()
{
    static ReloadableLibrary library(QStringLiteral("pdf_engine"), {kGenerate, kFree});
    return library;
}

// The folder looked in belongs to the application context; the library follows it on its next
// load. Read and written with the engine's lock held.
QString &currentFolder()
{
    struct FolderSeam
    {
        QString folder;
    };
    return ContextStore::current().get<FolderSeam>().folder;
}

const NativeLibrary *loadedEngine()
{
    // The caller must hold the engine's lock. The folder is set before the load, which would
    // otherwise look in the earlier one.
    engine().setFolder(currentFolder());
    const NativeLibrary &library = engine().load();
    if (!library.isLoaded())
        Console::print(QStringLiteral("Failed to load PDF engine: ") + library.error());
    return library.isLoaded() ? &library : nullptr;
}

// The cell texts as the engine takes them: two arrays of pointers into copies kept here.
struct CellArrays
{
    explicit CellArrays(const SheetOrderedMap<QString> &cells)
    {
        // Each cell adds two copies, its address and its text, so 3 cells reserve 6 places.
        copies.reserve(size_t(cells.size()) * 2);
        cells.forEach([this](const QString &address, const QString &text) {
            copies.push_back(address.toUtf8());
            addresses.push_back(copies.back().constData());
            copies.push_back(text.toUtf8());
            texts.push_back(copies.back().constData());
        });
    }
    // Owns the bytes both pointer arrays refer to, so this struct must live until the engine's
    // call returns.
    std::vector<QByteArray> copies;
    std::vector<const char *> addresses;
    std::vector<const char *> texts;
};

} // namespace

bool SheetPdfFFI::initialize()
{
    QMutexLocker locker(&engine().lock());
    return loadedEngine() != nullptr;
}

void SheetPdfFFI::setLibraryFolder(const QString &folder)
{
    QMutexLocker locker(&engine().lock());
    currentFolder() = folder;
}

std::optional<QString> SheetPdfFFI::exportSheetToPdf(const SheetOrderedMap<QString> &cells,
    int columns, const QString &company, const QString &outputPath, int rows,
    const QString &sheetName)
{
    QMutexLocker locker(&engine().lock());
    const NativeLibrary *library = loadedEngine();
    if (!library)
        return QStringLiteral("C++ PDF engine not available");
    const auto generate = library->function<GenerateSheetPdf>(kGenerate.constData());
    const auto release = library->function<FreePdfResult>(kFree.constData());
    // The UTF-8 forms are kept in locals because a pointer taken from a temporary would dangle
    // during the call.
    const QByteArray path = outputPath.toUtf8();
    const QByteArray name = sheetName.toUtf8();
    const QByteArray companyText = company.toUtf8();
    const CellArrays arrays(cells);
    // One count serves both arrays: the address and the text at the same index belong to one cell.
    PdfResult *result = generate(path.constData(), name.constData(), companyText.constData(),
        arrays.addresses.data(), arrays.texts.data(), std::int32_t(arrays.addresses.size()), rows,
        columns);
    // Without a result there is no error text to read and nothing to release.
    if (!result)
        return QStringLiteral("unknown error");
    std::optional<QString> failure;
    // Only 1 means success. The error text is copied into a QString here because release then
    // frees the result that holds it.
    if (result->success != 1)
        failure
            = result->error ? QString::fromUtf8(result->error) : QStringLiteral("unknown error");
    release(result);
    return failure;
}

} // namespace torvane
