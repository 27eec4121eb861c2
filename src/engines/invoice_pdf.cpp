// The invoice function of the purchase analytics engine: the tax invoice of what the call
// carries, laid out by the same code as the sharing service's, written into the file the
// caller names.

#include "engines/engine_api.h"
#include "engines/pdf_answer.h"
#include "services/documents/engine_invoice_call.h"
#include "services/documents/professional_invoice_template.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <cstdint>
#include <exception>

using torvane::EngineInvoiceCall;

TORVANE_ENGINE_API PdfResult *generate_invoice_pdf(const char *path, const char *company,
    const char *number, const char *date, const char *customer, const char *const *names,
    const double *prices, const std::int32_t *quantities, std::int32_t count, double total)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return pdfAnswer(false, "No graphical application to draw in");
    if (!path || !company || !number || !date || !customer || count < 0
        || (count > 0 && (!names || !prices || !quantities)))
        return pdfAnswer(false, "Missing invoice data");
    EngineInvoiceCall call {.company = QString::fromUtf8(company),
        .customer = QString::fromUtf8(customer),
        .date = QString::fromUtf8(date),
        .number = QString::fromUtf8(number),
        .total = total};
    for (std::int32_t i = 0; i < count; ++i) {
        if (!names[i])
            return pdfAnswer(false, "Missing invoice data");
        call.names.append(QString::fromUtf8(names[i]));
        call.prices.append(prices[i]);
        call.quantities.append(quantities[i]);
    }
    // The invoice prints its lines and their sum as the total; a total beyond them (taxes,
    // charges) is not the engine's to explain.
    if (!call.addsUp())
        return pdfAnswer(false, "The invoice's lines do not add up to its total");
    QByteArray pdf;
    try {
        pdf = torvane::ProfessionalInvoiceTemplate::generateModernInvoice(
            call.companyMap(), call.saleMap(), call.itemRows());
    } catch (const std::exception &error) {
        return pdfAnswer(false, QByteArray("Could not lay the invoice out: ") + error.what());
    }
    QSaveFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        return pdfAnswer(false, QByteArray("Could not write ") + path);
    return pdfAnswer(true, QByteArray("Invoice written to ") + path);
}
