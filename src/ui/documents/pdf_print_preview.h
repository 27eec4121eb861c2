#pragma once

#include <QByteArray>
#include <QString>

class QPrintPreviewDialog;
class QWidget;

namespace torvane {

// A finished PDF in the print-and-preview dialog: its pages as composed, each fitted to the page
// the printer asks for. Where printing is not possible (no printer set up, pages that cannot be
// read) the dialog says so under the pages.
//
//   QPrintPreviewDialog *dialog = PdfPrintPreview::open(this, pdf, "Contractor_Agreement_Draft");
//   connect(dialog, &QDialog::finished, this, [this] { ... });
class PdfPrintPreview
{
public:
    // Opens the dialog window-modal over `parent` and returns at once; the dialog deletes
    // itself once closed.
    static QPrintPreviewDialog *open(
        QWidget *parent, const QByteArray &pdf, const QString &documentName);
};

} // namespace torvane
