/*
 * Lays out one purchase voucher as a PDF by building blocks and adding them to a page flow from
 * top to bottom. Helpers turn the firm's particulars and the item rows into blocks, and the render
 * method sets the supplier, the voucher's particulars and the totals around them before asking the
 * flow for the finished bytes. The blocks are built against the flow's own paint device, so the
 * flow has to exist first.
 */
#include "services/documents/purchase_voucher_document.h"

#include "core/money.h"
#include "services/base/gst_voucher_tax.h"
#include "services/documents/document_company.h"
#include "services/documents/document_parts.h"
#include "services/documents/pdf_page_flow.h"
#include "services/documents/pdf_table.h"

#include <QPainter>

namespace torvane {

namespace {

using Block = PdfPageFlow::Block;

// A firm without a name gets a placeholder, while an empty address, place or phone adds no line,
// so the left side grows only with what there is to print.
Block heading(QPaintDevice *device, const DocumentCompany &company)
{
    const TextStyle small {.size = 10};
    QList<DocumentParts::Line> lines {
        {company.name.isEmpty() ? QStringLiteral("Company Name") : company.name,
            {.size = 24, .bold = true}}};
    if (!company.address.isEmpty())
        lines.append({company.address, small});
    const QString place = DocumentParts::joined({company.city, company.pincode}, ", ");
    if (!place.isEmpty())
        lines.append({place, small});
    if (!company.phone.isEmpty())
        lines.append({QStringLiteral("Phone: ") + company.phone, small});
    return DocumentParts::sideBySide(DocumentParts::lines(device, lines, 0, Qt::AlignLeft),
        DocumentParts::lines(device,
            {{QStringLiteral("PURCHASE VOUCHER"),
                {.size = 32, .bold = true, .color = QColor(0x45, 0x5A, 0x64)}}},
            0, Qt::AlignRight));
}

QList<Block> itemTable(QPaintDevice *device, qreal width, const RowList &items)
{
    // Widths, header cells and row cells are matched by position, five of each, so a new column
    // needs a change in all three places.
    PdfTable table(device, width,
        {.widths = {3, 1, 1, 1.5, 2}, .padding = 10, .headerFill = QColor(0x37, 0x47, 0x4F)});
    const TextStyle head {.size = 10, .bold = true, .color = Qt::white};
    table.setHeader({{QStringLiteral("ITEM"), head}, {QStringLiteral("QTY"), head},
        {QStringLiteral("UNIT"), head}, {QStringLiteral("PRICE (Rs.)"), head},
        {QStringLiteral("AMOUNT (Rs.)"), head}});
    const TextStyle cell {.size = 9};
    for (const Row &item : items) {
        // A line without a quantity prints 0 rather than an empty cell. The amount below is
        // printed as the line holds it and is not worked out from quantity and price.
        const QVariant quantity = DocumentParts::firstOf(item, {"qty", "quantity"});
        table.addRow({
            {DocumentParts::textOf(item, {"product_name", "item"}), cell},
            {quantity.isValid() ? DocumentParts::textForm(quantity) : QStringLiteral("0"), cell},
            {DocumentParts::textOf(item, {"unit"}, QStringLiteral("PCS")), cell},
            {DocumentParts::amount(DocumentParts::firstOf(item, {"price", "rate"})), cell},
            {DocumentParts::amount(item.value("amount")), cell},
        });
    }
    return table.blocks();
}

// The input GST the purchase carries: its tax columns, else its GST bill sundries by their
// labels (a stored purchase keeps no tax total of its own).
Money inputTaxOf(const Row &voucher)
{
    // Either spelling of the list is accepted. With neither present, toList() gives an empty list,
    // and only the tax columns can supply a figure.
    const QVariantList sundries
        = DocumentParts::firstOf(voucher, {"bill_sundry_items", "billSundryItems"}).toList();
    return GstVoucherTax::ofVoucher(voucher, sundries, {}).total();
}

} // namespace

QByteArray PurchaseVoucherDocument::render(
    const Row &voucher, const RowList &items, const Row &companyInfo)
{
    PdfPageFlow flow(30);
    QPaintDevice *device = flow.device();
    flow.setFooter(DocumentParts::kFooterHeight, DocumentParts::footer());
    const DocumentCompany company = DocumentCompany::from(companyInfo);
    const qreal width = flow.width();

    flow.add(heading(device, company));
    flow.addSpace(20);
    flow.add(DocumentParts::rule(1, QColor(0xBD, 0xBD, 0xBD)));
    flow.addSpace(10);
    // A voucher with neither party nor account still prints, under a placeholder. The number and
    // date below are read under one key each, unlike the total and the tax, which accept two
    // spellings.
    const QString supplier
        = DocumentParts::textOf(voucher, {"party", "account"}, QStringLiteral("Supplier Name"));
    flow.add(DocumentParts::sideBySide(
        DocumentParts::lines(device,
            {{QStringLiteral("Purchased From:"), {.size = 10, .bold = true}},
                {supplier, {.size = 12}}},
            5, Qt::AlignLeft),
        DocumentParts::lines(device,
            {{QStringLiteral("Voucher No: ")
                     + DocumentParts::textOf(voucher, {"voucher_number"}, QStringLiteral("N/A")),
                 {.size = 10}},
                {QStringLiteral("Date: ") + DocumentParts::date(voucher.value("voucher_date")),
                    {.size = 10}}},
            5, Qt::AlignRight)));
    flow.addSpace(25);
    flow.add(itemTable(device, width, items));

    const Money total
        = DocumentParts::moneyOf(DocumentParts::firstOf(voucher, {"totalAmount", "total_amount"}));
    // A stated tax wins even when it is 0, as only the lack of a value leads to inputTaxOf. With a
    // total of 1180 and a stated tax of 180, the subtotal is 1180 - 180 = 1000; without a stated
    // tax, the GST found on the voucher takes the place of the 180.
    const QVariant statedTax = DocumentParts::firstOf(voucher, {"taxAmount", "tax_amount"});
    const Money tax = statedTax.isValid() ? DocumentParts::moneyOf(statedTax) : inputTaxOf(voucher);
    // The subtotal comes from subtraction, not from adding up the item amounts, so subtotal and
    // tax make up the total. The subtraction is done in Money, and a double is used just for the
    // text.
    const QList<Block> totals {
        DocumentParts::amountRow(
            device, QStringLiteral("Subtotal:"), DocumentParts::rupees((total - tax).toDouble())),
        DocumentParts::amountRow(
            device, QStringLiteral("Tax:"), DocumentParts::rupees(tax.toDouble())),
        DocumentParts::amountRow(
            device, QStringLiteral("TOTAL:"), DocumentParts::rupees(total.toDouble()), true),
    };
    flow.addSpace(20);
    for (const Block &row : totals)
        flow.add(DocumentParts::atRight(row, 250));
    flow.addSpace(40);
    flow.add(DocumentParts::rule(1, QColor(0xE0, 0xE0, 0xE0)));
    flow.addSpace(20);
    flow.add(DocumentParts::lines(device,
        {{QStringLiteral("Purchase Order Confirmation"),
            {.size = 14, .italic = true, .color = QColor(0x61, 0x61, 0x61)}}},
        0, Qt::AlignHCenter));
    return flow.render();
}

} // namespace torvane
