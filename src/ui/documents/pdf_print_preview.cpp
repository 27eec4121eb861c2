/*
 * Prints finished PDF bytes through Qt's print preview dialog. The bytes are loaded once into a
 * document the dialog owns; afterwards each paint request from the dialog draws the PDF pages as
 * images on the printer it hands over. A failed load or an empty list of printers does not stop
 * the dialog from opening: it adds a note to the layout instead.
 */
#include "ui/documents/pdf_print_preview.h"

#include "ui/foundation/glyph_label.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace torvane {

namespace {

// Sharp enough on paper, small enough to hold a page in memory.
constexpr qreal kMaxImageDpi = 300;

// Gives the tail of the sentence "Nothing can be printed: %1.", so each text starts in lower case
// and has no full stop.
QString readError(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("the document is locked");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("the document's protection is not supported");
    default:
        return QStringLiteral("the document could not be read");
    }
}

void paintPages(QPdfDocument *document, QPrinter *printer)
{
    QPainter painter(printer);
    if (!painter.isActive())
        return;
    // The whole paper in device pixels, margins included, to match the full-page mode set in
    // open().
    const qreal resolution = printer->resolution();
    const QRectF paper = printer->pageLayout().fullRectPixels(int(resolution));
    for (int page = 0; page < document->pageCount(); ++page) {
        // A new painter already stands on its first sheet, so a break is asked for only from the
        // second page on.
        if (page > 0 && !printer->newPage())
            return;
        // A page without a size is skipped after its sheet was begun, so it comes out blank and
        // later pages keep their numbers.
        const QSizeF points = document->pagePointSize(page);
        if (points.isEmpty())
            continue;
        // Scaled to touch the paper on one side and centred on the other: a 612 x 792 page on 595
        // x 842 paper becomes 595 x 770, with 36 left above and below.
        const QSizeF fitted = points.scaled(paper.size(), Qt::KeepAspectRatio);
        const QRectF target(paper.left() + (paper.width() - fitted.width()) / 2,
            paper.top() + (paper.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        // The printer's resolution held between 150 and 300: 1200 gives 300, 96 gives 150. A point
        // is 1/72 inch, so a 595 point width at 300 dpi is about 2479 pixels.
        const qreal dpi = qMin(kMaxImageDpi, qMax<qreal>(resolution, 150));
        const QSize pixels = (points * dpi / 72).toSize();
        painter.drawImage(target, document->render(page, pixels));
    }
}

} // namespace

QPrintPreviewDialog *PdfPrintPreview::open(
    QWidget *parent, const QByteArray &pdf, const QString &documentName)
{
    auto *dialog = new QPrintPreviewDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("pdfPrintPreview"));
    dialog->setWindowTitle(documentName);
    QPrinter *printer = dialog->printer();
    printer->setDocName(documentName);
    printer->setFullPage(true);
    printer->setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));

    // Buffer and document are children of the dialog because pages are rendered from them on paint
    // requests, long after this function has returned.
    auto *bytes = new QBuffer(dialog);
    bytes->setData(pdf);
    bytes->open(QIODevice::ReadOnly);
    auto *document = new QPdfDocument(dialog);
    document->load(bytes);

    QString note;
    // The buffer allows random access, so loading is finished when load() returns and the status
    // can be read at once.
    if (document->status() != QPdfDocument::Status::Ready)
        note = QStringLiteral("Nothing can be printed: %1.").arg(readError(document->error()));
    else if (QPrinterInfo::availablePrinters().isEmpty())
        note = QStringLiteral("No printer is set up on this computer: Print can only save the "
                              "document as a PDF file.");
    if (!note.isEmpty()) {
        auto *label = new GlyphLabel(note, dialog);
        label->setObjectName(QStringLiteral("printPreviewNote"));
        label->setWordWrap(true);
        label->setProperty("look", "negative");
        label->setContentsMargins(8, 8, 8, 8);
        if (auto *box = qobject_cast<QBoxLayout *>(dialog->layout()))
            box->addWidget(label);
    }
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, document,
        [document](QPrinter *target) { paintPages(document, target); });
    dialog->open();
    return dialog;
}

} // namespace torvane
