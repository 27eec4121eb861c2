#pragma once

#include "core/money.h"
#include "core/row.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// What the invoice engine's call carries of a sale: the firm's name, the invoice number, date
// and customer, per line a name, a whole quantity and a price, and the total. The engine lays
// the tax invoice out from it with ProfessionalInvoiceTemplate, like the sharing service does,
// so a sale is handed to the engine only when the call carries its whole invoice.
//
//   if (const auto call = EngineInvoiceCall::of(company, sale, items))
//       PdfEngineFFI::createInvoicePdf(call->company, call->customer, ...);
struct EngineInvoiceCall
{
    QString company;
    QString customer;
    QString date;
    QString number;
    QStringList names;
    QList<double> prices;
    QList<int> quantities;
    double total = 0;

    // The call for a sale (by its column names) whose invoice it carries whole; none when the
    // invoice shows more: the firm's address, phone, e-mail or GSTIN, the customer's address
    // or GSTIN, a place of supply, a ship-to party, bill sundries, HSN codes, units other than
    // PCS, fractional quantities, a line that is not its price times its quantity, or a
    // total that is not the sum of the lines.
    static std::optional<EngineInvoiceCall> of(
        const Row &company, const Row &sale, const RowList &items);

    // A line's amount: price times quantity, to the paisa.
    static Money lineAmount(double price, int quantity);
    // Whether the lines add up to the total, to the paisa.
    bool addsUp() const;

    // The tax invoice's inputs made of the call, as ProfessionalInvoiceTemplate reads them.
    Row companyMap() const;
    Row saleMap() const;
    RowList itemRows() const;
};

} // namespace torvane
