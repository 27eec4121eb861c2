/*
 * Decides whether a sale can go to the invoice engine and packs it into flat lists if so. of()
 * works by refusal: the first detail the call has no field for, or the first figure that does not
 * tally, gives no call. Amounts are compared as Money, not as doubles, so equality means equal to
 * the paisa. The three map builders turn a call back into rows under the keys of() reads, with
 * line amounts worked out afresh by lineAmount.
 */
#include "services/documents/engine_invoice_call.h"

#include "core/number_text.h"
#include "core/organization_map.h"
#include "services/documents/document_company.h"
#include "services/documents/document_parts.h"
#include "services/documents/invoice_figures.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace torvane {

namespace {

bool blank(const Row &row, const char *key)
{
    return DocumentParts::textOf(row, {QString::fromLatin1(key)}).trimmed().isEmpty();
}

} // namespace

Money EngineInvoiceCall::lineAmount(double price, int quantity)
{
    return Money::fromDouble(price * quantity);
}

bool EngineInvoiceCall::addsUp() const
{
    // Summing can throw when an amount is past what Money holds; that counts as not adding up. A
    // call with no lines adds up only to a zero total.
    try {
        Money lines;
        for (qsizetype i = 0; i < names.size(); ++i)
            lines += lineAmount(prices.value(i), quantities.value(i));
        return lines == Money::fromDouble(total);
    } catch (const std::exception &) {
        return false;
    }
}

std::optional<EngineInvoiceCall> EngineInvoiceCall::of(
    const Row &companyInfo, const Row &sale, const RowList &items)
{
    const DocumentCompany firm = DocumentCompany::from(companyInfo);
    if (firm.name.isEmpty() || !firm.address.isEmpty() || !firm.phone.isEmpty()
        || !firm.email.isEmpty() || !firm.gstin.isEmpty())
        return std::nullopt;
    for (const char *key : {"place_of_supply", "billing_address1", "billing_gst_no",
             "shipping_address", "shipping_address1"})
        if (!blank(sale, key))
            return std::nullopt;
    if (!InvoiceFigures::billSundriesOf(sale.value(QStringLiteral("bill_sundry_items"))).isEmpty())
        return std::nullopt;

    EngineInvoiceCall call;
    call.company = firm.name;
    call.customer = DocumentParts::textOf(sale, {"account"}).trimmed();
    if (call.customer.isEmpty())
        return std::nullopt;
    call.date = DocumentParts::textOf(sale, {"voucher_date"});
    call.number = DocumentParts::textOf(sale, {"voucher_number"}, QStringLiteral("N/A"));
    try {
        for (const Row &item : items) {
            const QVariant name = item.value(QStringLiteral("product_name"));
            const QVariant unit = DocumentParts::firstOf(item, {"unit"});
            // The name must be stored as text, not merely convert to it. A line without a unit
            // passes, but a given unit must be exactly "PCS", capitals included.
            if (name.typeId() != QMetaType::QString || name.toString().isEmpty()
                || !blank(item, "hsn_code")
                || (unit.isValid() && unit.toString() != QLatin1String("PCS")))
                return std::nullopt;
            const double quantity = NumberText::numberOf(item.value(QStringLiteral("qty")));
            // Must precede the casts to int below: 2.5 fails the first test, as does NaN, which
            // equals nothing, and infinity or a count beyond int fails the second.
            if (quantity != std::trunc(quantity)
                || std::fabs(quantity) > std::numeric_limits<int>::max())
                return std::nullopt;
            const double price = NumberText::numberOf(item.value(QStringLiteral("price")));
            // The stored amount has to be what the engine would work out: 3 at 33.33 make 99.99,
            // so a line stored as 100 is refused.
            if (DocumentParts::moneyOf(item.value(QStringLiteral("amount")))
                != lineAmount(price, int(quantity)))
                return std::nullopt;
            call.names.append(name.toString());
            call.prices.append(price);
            call.quantities.append(int(quantity));
        }
        call.total = DocumentParts::moneyOf(sale.value(QStringLiteral("total_amount"))).toDouble();
    } catch (const std::exception &) {
        return std::nullopt; // an amount past what money holds
    }
    // Last, since it needs the lines and the total in place; a discount or rounding held only in
    // the total is caught here.
    if (!call.addsUp())
        return std::nullopt;
    return call;
}

Row EngineInvoiceCall::companyMap() const
{
    return {{OrganizationMap::kName, company}};
}

Row EngineInvoiceCall::saleMap() const
{
    return {{QStringLiteral("voucher_number"), number}, {QStringLiteral("voucher_date"), date},
        {QStringLiteral("account"), customer}, {QStringLiteral("total_amount"), total}};
}

RowList EngineInvoiceCall::itemRows() const
{
    RowList rows;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int quantity = quantities.value(i);
        const double price = prices.value(i);
        rows.append({{QStringLiteral("product_name"), names.at(i)},
            {QStringLiteral("qty"), quantity}, {QStringLiteral("price"), price},
            {QStringLiteral("amount"), lineAmount(price, quantity).toDouble()}});
    }
    return rows;
}

} // namespace torvane
