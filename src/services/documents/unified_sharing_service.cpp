/*
 * Turns a document request into a PDF and delivers it: opened from the temporary folder for print
 * and preview, written there for sharing, or saved in the export folder. These entry points run
 * inside one wrapper that logs a failure and passes it on as a DocumentError. Within it the kind
 * of document picks the layout and the file name, and the bytes are written. A sale may be drawn
 * by the native engine, with the template as the fallback. Mutexes guard the installed opener and
 * the engine's output file.
 */
#include "services/documents/unified_sharing_service.h"

#include "core/app_paths.h"
#include "core/console.h"
#include "core/context_store.h"
#include "services/documents/document_error.h"
#include "services/documents/document_parts.h"
#include "services/documents/engine_invoice_call.h"
#include "services/documents/ledger_statement_document.h"
#include "services/documents/pdf_engine_ffi.h"
#include "services/documents/professional_invoice_template.h"
#include "services/documents/purchase_list_document.h"
#include "services/documents/purchase_voucher_document.h"
#include "services/documents/rental_voucher_document.h"
#include "services/documents/sale_document_keys.h"
#include "services/documents/sale_invoice_particulars.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QThread>

#include <optional>
#include <stdexcept>

namespace torvane {

namespace {

QMutex &openerLock()
{
    static QMutex lock;
    return lock;
}

// The context store is asked by type, so the opener is wrapped in a type of its own to have its
// own entry there.
struct OpenerSeam
{
    UnifiedSharingService::Opener opener;
};

// Gives a reference for reading and replacing alike, so openerLock() must be held while it is
// used.
UnifiedSharingService::Opener &installedOpener()
{
    return ContextStore::current().get<OpenerSeam>().opener;
}

// The desktop's own opener runs on the application's thread, whichever thread asks.
bool openOnDesktop(const QUrl &url)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // A blocking queued call to the current thread would wait for itself forever, so on the
    // application's thread the URL is opened directly.
    if (QThread::currentThread() == app->thread())
        return QDesktopServices::openUrl(url);
    bool opened = false;
    // The caller waits until the application's event loop has run the lambda. The local can
    // therefore be captured by reference, and it holds the answer when it is returned.
    QMetaObject::invokeMethod(
        app, [&] { opened = QDesktopServices::openUrl(url); }, Qt::BlockingQueuedConnection);
    return opened;
}

// QSaveFile writes to a temporary file and puts it in place at commit(), so a failed or short
// write leaves an earlier file of that name as it was.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw DocumentError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
}

// The engine writes one fixed file, so one sale at a time goes through it.
QMutex &engineFileLock()
{
    static QMutex lock;
    return lock;
}

// The native engine's invoice of a sale whose whole invoice its call carries; none for any
// other sale, or when the engine is missing or refuses it.
std::optional<QByteArray> engineInvoice(const Row &sale, const RowList &items, const Row &company)
{
    const std::optional<EngineInvoiceCall> call = EngineInvoiceCall::of(company, sale, items);
    if (!call)
        return std::nullopt;
    const QString path = QDir(AppPaths::temp()).filePath(QStringLiteral("cpp_invoice.pdf"));
    // Held until the function returns, so the file is read back before the next sale can overwrite
    // it.
    QMutexLocker locker(&engineFileLock());
    try {
        PdfEngineFFI::createInvoicePdf(call->company, call->customer, call->date, call->number,
            call->names, call->prices, call->total, call->quantities, path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        return file.readAll();
    } catch (const std::exception &error) {
        // The failure goes no further than the log: the empty result makes generatePdf draw the
        // sale with the template.
        Console::print(QStringLiteral("Invoice engine not used: %1").arg(error.what()));
        return std::nullopt;
    }
}

// A sale is put under its column names first, so a number handed over as voucherNumber also
// reaches the file name. A request without voucher data gives an empty string, which fileName
// turns into "unknown".
QString voucherNumberOf(const DocumentRequest &request)
{
    if (!request.voucherData)
        return {};
    const Row voucher = request.shareType == ShareType::salesVoucher
        ? SaleDocumentKeys::canonical(*request.voucherData)
        : *request.voucherData;
    const char *key
        = request.shareType == ShareType::rentalVoucher ? "voucher_no" : "voucher_number";
    return DocumentParts::textOf(voucher, {QString::fromLatin1(key)});
}

} // namespace

// Passes on whatever the work returns, or nothing for print and preview. A DocumentError is
// rethrown as it is, while another standard exception is replaced by a DocumentError with its
// text, so callers can handle one type. The return type is deduced, so this definition must stay
// above its uses.
template <typename F> auto UnifiedSharingService::reported(const char *what, F work)
{
    try {
        return work();
    } catch (const DocumentError &error) {
        Console::print(QStringLiteral("%1 failed: %2").arg(QLatin1String(what), error.what()));
        throw;
    } catch (const std::exception &error) {
        const DocumentError wrapped(QString::fromUtf8(error.what()));
        Console::print(QStringLiteral("%1 failed: %2").arg(QLatin1String(what), wrapped.what()));
        throw wrapped;
    }
}

// Each kind tests the optionals it needs before dereferencing them, since reading an empty one is
// undefined. The two lists take their rows from items and need no voucher data.
QByteArray UnifiedSharingService::generatePdf(const DocumentRequest &r)
{
    switch (r.shareType) {
    case ShareType::ledger:
        if (!r.accountName || !r.entries || !r.summary)
            throw DocumentError(QStringLiteral("Missing required ledger data"));
        return LedgerStatementDocument::render(*r.accountName, *r.entries, *r.summary);
    case ShareType::salesVoucher: {
        if (!r.voucherData || !r.items || !r.companyInfo)
            throw DocumentError(QStringLiteral("Missing required sales data"));
        // canonical() has to come first, because withParty looks values up by column name. The
        // completed sale and lines go to the engine and to the template alike, so either one works
        // from the same particulars.
        const Row sale
            = SaleInvoiceParticulars::withParty(SaleDocumentKeys::canonical(*r.voucherData));
        const RowList items = SaleInvoiceParticulars::withHsnCodes(*r.items);
        if (auto engine = engineInvoice(sale, items, *r.companyInfo))
            return *engine;
        return ProfessionalInvoiceTemplate::generateModernInvoice(*r.companyInfo, sale, items);
    }
    case ShareType::purchaseVoucher:
        if (!r.voucherData || !r.items || !r.companyInfo)
            throw DocumentError(QStringLiteral("Missing required purchase data"));
        return PurchaseVoucherDocument::render(*r.voucherData, *r.items, *r.companyInfo);
    case ShareType::purchaseList:
        if (!r.items || !r.companyInfo)
            throw DocumentError(QStringLiteral("Missing required purchase list data"));
        return PurchaseListDocument::render(*r.items, *r.companyInfo);
    case ShareType::salesList:
        if (!r.items || !r.companyInfo)
            throw DocumentError(QStringLiteral("Missing required sales list data"));
        return PurchaseListDocument::renderSales(*r.items, *r.companyInfo);
    case ShareType::rentalVoucher:
        if (!r.voucherData)
            throw DocumentError(QStringLiteral("Missing required rental data"));
        // The company is optional for a rental; an empty row stands in for it and the voucher is
        // still drawn.
        return RentalVoucherDocument::render(*r.voucherData, r.companyInfo.value_or(Row()));
    }
    throw DocumentError(QStringLiteral("Unknown document"));
}

// Each listed character becomes an underscore, so S/12 A turns into S_12_A and stays one name
// instead of a path. Spaces are replaced before the trim, which therefore only takes off other
// white space such as tabs or line ends.
QString UnifiedSharingService::sanitizeFileName(const QString &text)
{
    QString out = text;
    for (const QChar c : QStringLiteral("<>:|?*\\/\""))
        out.replace(c, QLatin1Char('_'));
    out.replace(QLatin1Char(' '), QLatin1Char('_'));
    return out.trimmed();
}

// The stamp is used for exports only. For sale S/12 a print is named sales_voucher_S_12.pdf, a
// preview preview_sales_S_12.pdf, and an export with stamp 1700000000000
// sales_S_12_1700000000000.pdf. Ledgers and sales lists return early, as their names carry no
// voucher number.
QString UnifiedSharingService::fileName(Target target, const DocumentRequest &request, qint64 stamp)
{
    const auto safe = [](const std::optional<QString> &text) {
        return text && !text->isNull() ? sanitizeFileName(*text) : QStringLiteral("unknown");
    };
    QString kind;
    QString subject;
    switch (request.shareType) {
    case ShareType::ledger:
        subject = safe(request.accountName);
        if (target == Target::exportFile)
            return QStringLiteral("%1_%2.pdf").arg(subject).arg(stamp);
        return (target == Target::preview ? QStringLiteral("preview_ledger_")
                                          : QStringLiteral("ledger_"))
            + subject + QStringLiteral(".pdf");
    case ShareType::salesVoucher:
        kind = QStringLiteral("sales");
        break;
    case ShareType::purchaseVoucher:
    case ShareType::purchaseList:
        kind = QStringLiteral("purchase");
        break;
    case ShareType::rentalVoucher:
        kind = QStringLiteral("rental");
        break;
    case ShareType::salesList:
        if (target == Target::exportFile)
            return QStringLiteral("sales_list_%1.pdf").arg(stamp);
        return (target == Target::preview ? QStringLiteral("preview_") : QString())
            + QStringLiteral("sales_list.pdf");
    }
    const QString number = voucherNumberOf(request);
    // An empty number is passed on as no number at all, so that safe() answers "unknown" and the
    // name has no gap.
    subject = safe(number.isEmpty() ? std::nullopt : std::optional<QString>(number));
    switch (target) {
    case Target::preview:
        return QStringLiteral("preview_%1_%2.pdf").arg(kind, subject);
    case Target::exportFile:
        return QStringLiteral("%1_%2_%3.pdf").arg(kind, subject).arg(stamp);
    // Print and share land here and get the same name, so one replaces the other's temporary file
    // for the same voucher.
    default:
        return QStringLiteral("%1_voucher_%2.pdf").arg(kind, subject);
    }
}

QString UnifiedSharingService::exportFolder()
{
    return QDir(AppPaths::documents()).filePath(QStringLiteral("Zamko_Exports"));
}

// The name is cleaned here, so a slash in it becomes an underscore and does not point to a
// subfolder. A file already there under that name is replaced.
QString UnifiedSharingService::writeExport(const QString &name, const QByteArray &bytes)
{
    const QString folder = exportFolder();
    if (!AppPaths::ensure(folder))
        throw DocumentError(QStringLiteral("Could not create %1").arg(folder));
    const QString path = QDir(folder).filePath(sanitizeFileName(name));
    writeFile(path, bytes);
    return path;
}

// Setting an empty opener brings back the desktop's own, since openUrl tests the opener before
// calling it.
void UnifiedSharingService::setOpener(Opener opener)
{
    QMutexLocker locker(&openerLock());
    installedOpener() = std::move(opener);
}

// The PDF is made before the file is touched, so a failed render leaves an earlier temporary file
// alone.
QString UnifiedSharingService::writeTemporary(Target target, const DocumentRequest &request)
{
    const QByteArray bytes = generatePdf(request);
    const QString path = QDir(AppPaths::temp()).filePath(fileName(target, request));
    writeFile(path, bytes);
    return path;
}

bool UnifiedSharingService::openUrl(const QUrl &url)
{
    // The opener is copied under the lock and called after its release. An opener that takes long
    // does not hold up other threads, and one that itself calls setOpener or openUrl does not
    // deadlock on the mutex, which is not recursive.
    Opener opener;
    {
        QMutexLocker locker(&openerLock());
        opener = installedOpener();
    }
    return opener ? opener(url) : openOnDesktop(url);
}

void UnifiedSharingService::open(const QString &path)
{
    // The opener reports failure only by returning false; raising it here lets print and preview
    // log it and pass it on like other failures.
    if (!openUrl(QUrl::fromLocalFile(path)))
        throw DocumentError(
            QStringLiteral("No application could open %1").arg(QFileInfo(path).fileName()));
}

void UnifiedSharingService::print(const DocumentRequest &request)
{
    reported("Print", [&] { open(writeTemporary(Target::print, request)); });
}

void UnifiedSharingService::preview(const DocumentRequest &request)
{
    reported("Preview", [&] { open(writeTemporary(Target::preview, request)); });
}

// Writes the file and hands back its path; passing it to another application is left to the
// caller.
QString UnifiedSharingService::shareToApps(const DocumentRequest &request)
{
    return reported("Share", [&] { return writeTemporary(Target::share, request); });
}

QString UnifiedSharingService::exportToDevice(const DocumentRequest &request)
{
    return reported("Export", [&] {
        // The folder comes before the rendering, so a folder that cannot be created fails before
        // any PDF is made.
        const QString folder = exportFolder();
        if (!AppPaths::ensure(folder))
            throw DocumentError(QStringLiteral("Could not create %1").arg(folder));
        // Milliseconds in the name let repeated exports of one voucher stand side by side, where
        // the unstamped temporary files replace each other.
        const qint64 stamp = QDateTime::currentMSecsSinceEpoch();
        const QString path = QDir(folder).filePath(fileName(Target::exportFile, request, stamp));
        writeFile(path, generatePdf(request));
        return path;
    });
}

} // namespace torvane
