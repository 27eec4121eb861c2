#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace torvane {

// The invoice function of the native engine library (src/engines), loaded by absolute path from
// the application's folder on first use and kept loaded once found; a library that is missing
// is looked for again at the next call.
//
// The engine writes a finished invoice PDF to `outputPath` and answers with a PdfResult record
// that goes back to it through free_pdf_result.
class PdfEngineFFI
{
public:
    // The engine's success text; raises std::runtime_error with the engine's error text, or
    // with why the library could not be used.
    static QString createInvoicePdf(const QString &companyName, const QString &customerName,
        const QString &date, const QString &invoiceNumber, const QStringList &productNames,
        const QList<double> &prices, double total, const QList<int> &quantities,
        const QString &outputPath);

    // Where the library is looked for; empty: the application's folder. For tests.
    static void setLibraryFolder(const QString &folder);
};

} // namespace torvane
