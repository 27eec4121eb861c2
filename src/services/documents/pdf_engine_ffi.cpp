/*
 * Calls the native engine that writes an invoice PDF, turning Qt values into the plain C arrays it
 * takes and its answer into a string or an exception. One library object serves the whole process,
 * while the folder it is looked for in is kept per application context and handed over before each
 * load. The library's lock guards both, so each public method takes it first and the private
 * helpers rely on that.
 */
#include "services/documents/pdf_engine_ffi.h"

#include "core/context_store.h"
#include "core/reloadable_library.h"
#include "engines/pdf_result.h"

#include <QMutexLocker>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace torvane {

namespace {

using GenerateInvoicePdf = PdfResult *(*)(const char *path, const char *company,
    const char *invoiceNumber, const char *date, const char *customer, const char *const *names,
    const double *prices, const std::int32_t *quantities, std::int32_t count, double total);
using FreePdfResult = void (*)(PdfResult *result);

// These names are both the symbols the library is asked to provide and the keys for looking up its
// functions, so the two uses can't drift apart.
const QByteArray kGenerate = "generate_invoice_pdf";
const QByteArray kFree = "free_pdf_result";

ReloadableLibrary &engine()
{
    // Built on the first call and shared from then on by every context.
    static ReloadableLibrary library(
        QStringLiteral("purchase_analytics_engine"), {kGenerate, kFree});
    return library;
}

// The folder looked in belongs to the application context; the library follows it on its next
// load. Read and written with the engine's lock held.
QString &currentFolder()
{
    // A type local to this function serves as the key in the context store, so no other code can
    // name this entry.
    struct FolderSeam
    {
        QString folder;
    };
    return ContextStore::current().get<FolderSeam>().folder;
}

const NativeLibrary &loadedEngine()
{
    // Set before every load, because the context may differ from that of the previous call.
    engine().setFolder(currentFolder());
    const NativeLibrary &library = engine().load();
    if (!library.isLoaded())
        throw std::runtime_error(library.error().toStdString());
    return library;
}

} // namespace

void PdfEngineFFI::setLibraryFolder(const QString &folder)
{
    QMutexLocker locker(&engine().lock());
    currentFolder() = folder;
}

QString PdfEngineFFI::createInvoicePdf(const QString &companyName, const QString &customerName,
    const QString &date, const QString &invoiceNumber, const QStringList &productNames,
    const QList<double> &prices, double total, const QList<int> &quantities,
    const QString &outputPath)
{
    // Held until the method returns, so engine calls run one at a time and the library is not
    // reloaded through this class while its functions are in use.
    QMutexLocker locker(&engine().lock());
    const NativeLibrary &library = loadedEngine();
    // The cast to the function type is not checked against the library: the signatures above must
    // match the native functions exactly.
    const auto generate = library.function<GenerateInvoicePdf>(kGenerate.constData());
    const auto release = library.function<FreePdfResult>(kFree.constData());

    // The engine receives bare pointers into these byte arrays, so they have to stay alive until
    // `generate` returns.
    const QByteArray path = outputPath.toUtf8();
    const QByteArray company = companyName.toUtf8();
    const QByteArray number = invoiceNumber.toUtf8();
    const QByteArray day = date.toUtf8();
    const QByteArray customer = customerName.toUtf8();
    // The names decide the number of lines. With 3 names and 2 prices the third price is sent as
    // 0.0; surplus prices or quantities are left out.
    const qsizetype count = productNames.size();
    std::vector<QByteArray> nameCopies;
    std::vector<const char *> names(count, nullptr);
    std::vector<double> priceArray(count, 0.0);
    std::vector<std::int32_t> quantityArray(count, 0);
    nameCopies.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        nameCopies.push_back(productNames.at(i).toUtf8());
        // Points into the copy held by `nameCopies`, not into the temporary `toUtf8` made.
        names[i] = nameCopies.back().constData();
        priceArray[i] = i < prices.size() ? prices.at(i) : 0.0;
        quantityArray[i] = i < quantities.size() ? quantities.at(i) : 0;
    }

    PdfResult *result = generate(path.constData(), company.constData(), number.constData(),
        day.constData(), customer.constData(), names.data(), priceArray.data(),
        quantityArray.data(), std::int32_t(count), total);
    if (!result)
        throw std::runtime_error("The invoice engine gave no answer");
    const bool succeeded = result->success == 1;
    // Copied into a QString before the record is released, because its text can't be read
    // afterwards. Only a `success` of exactly 1 counts as success.
    const QString text = QString::fromUtf8(succeeded ? result->text : result->error);
    // Released ahead of the throw, so the record goes back to the engine on failure as well.
    release(result);
    if (!succeeded)
        throw std::runtime_error(text.toStdString());
    return text;
}

} // namespace torvane
