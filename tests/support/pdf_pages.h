#pragma once

#include <QByteArray>
#include <QString>

namespace torvane::test {

// Reads back a PDF the way a person would: its text as laid out (pdftotext -layout), page by
// page, and a page as a picture to look at (pdftoppm).
class PdfPages
{
public:
    explicit PdfPages(const QByteArray &pdf);
    static PdfPages ofFile(const QString &path);

    int count() const;
    // One page's text (pages count from 1), or the whole document's for 0.
    QString text(int page = 0) const;
    // The page as a PNG at 60 dpi, written to `path`; false when it could not be made.
    bool savePng(int page, const QString &path) const;
    bool isPdf() const { return m_pdf.startsWith("%PDF-"); }
    const QByteArray &bytes() const { return m_pdf; }

private:
    QString written() const;

    QByteArray m_pdf;
};

} // namespace torvane::test
