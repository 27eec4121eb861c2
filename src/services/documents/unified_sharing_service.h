#pragma once

#include "services/documents/document_request.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

namespace torvane {

// Turns one document (ledger statement, tax invoice of a sale, purchase voucher, purchase list,
// sales list, rental voucher) into a PDF file and hands it on: print and preview open it in the
// desktop's PDF application, share writes the file the share sheet offers, export keeps a copy
// under <Documents>/Zamko_Exports. A sale prints as its full tax invoice whichever way it goes:
// the native invoice engine draws it when its call carries the whole invoice, and it is laid
// out here otherwise, or when the engine is missing or refuses it.
//
// Synchronous: screens call it through runAsync. Every operation raises DocumentError on
// failure after printing "<Target> failed: <error>" to the console; nothing it wrote before the
// failure is removed.
//
//   UnifiedSharingService::print(request);
//   const QString path = UnifiedSharingService::exportToDevice(request);
class UnifiedSharingService
{
public:
    enum class Target { print, preview, share, exportFile };
    // Opens a file URL with the desktop's application for it; false when nothing opened.
    using Opener = std::function<bool(const QUrl &)>;

    // Done only once the PDF application opened the file.
    static void print(const DocumentRequest &request);
    static void preview(const DocumentRequest &request);
    // The path of the written file, for the share sheet to offer.
    static QString shareToApps(const DocumentRequest &request);
    // The path of the new file.
    static QString exportToDevice(const DocumentRequest &request);

    // The document's PDF bytes.
    static QByteArray generatePdf(const DocumentRequest &request);
    // The file's name for the target; `stamp` (milliseconds since the epoch) names exports.
    static QString fileName(Target target, const DocumentRequest &request, qint64 stamp = 0);
    // "PV/24-25 001" -> "PV_24-25_001": what a file name cannot hold, and blanks, become "_".
    static QString sanitizeFileName(const QString &text);
    static QString exportFolder();
    // Writes `bytes` into the export folder as `name` (sanitized); the new file's path. Throws
    // DocumentError when the folder or the file cannot be written.
    static QString writeExport(const QString &name, const QByteArray &bytes);

    // Replaces how files are opened (tests count what would open); an empty one restores the
    // desktop's. For every thread, as long as the application context lasts.
    static void setOpener(Opener opener);
    // Opens a file or folder URL that way; false when nothing opened.
    static bool openUrl(const QUrl &url);

private:
    static QString writeTemporary(Target target, const DocumentRequest &request);
    static void open(const QString &path);
    template <typename F> static auto reported(const char *what, F work);
};

} // namespace torvane
