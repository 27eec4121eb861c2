/*
 * Builds a list report as PDF bytes, one table row per voucher, for purchases or for sales. Both
 * public methods pass their rows, the firm's details and a heading to one shared routine. That
 * routine creates a page flow, measures a boxed company header against the flow's device, adds the
 * table blocks and renders last. Blocks pair a height with a paint callback, so layout is settled
 * from the heights before drawing happens.
 */
#include "services/documents/purchase_list_document.h"

#include "services/documents/document_company.h"
#include "services/documents/document_parts.h"
#include "services/documents/pdf_page_flow.h"
#include "services/documents/pdf_table.h"

#include <QPainter>

namespace torvane {

namespace {

using Block = PdfPageFlow::Block;

// The firm's name, its owner and phone, its address and state: the lines it has.
Block companyBox(QPaintDevice *device, const DocumentCompany &company, const QString &heading)
{
    // The fallback is chosen before upper-casing, so an empty name prints as "COMPANY NAME" and
    // the box keeps its first line.
    QList<DocumentParts::Line> lines {
        {(company.name.isEmpty() ? QStringLiteral("Company Name") : company.name).toUpper(),
            {.size = 22, .bold = true, .letterSpacing = 1.2}}};
    // With both parts present this reads "Owner (phone)"; with one it is that part alone, without
    // brackets; with neither the line is left out.
    QString contact = company.owner;
    if (!company.phone.isEmpty())
        contact = contact.isEmpty() ? company.phone : contact + " (" + company.phone + ")";
    if (!contact.isEmpty())
        lines.append({contact, {.size = 12}});
    const QString place = DocumentParts::joined({company.address, company.state}, ", ");
    if (!place.isEmpty())
        lines.append({place, {.size = 10, .italic = true}});
    const Block particulars = DocumentParts::lines(device, lines, 4, Qt::AlignHCenter);
    const Block title = DocumentParts::lines(
        device, {{heading, {.size = 14, .bold = true, .underline = true}}}, 0, Qt::AlignHCenter);
    const TextStyle stripStyle {.size = 11, .bold = true};
    // The extra 12 matches the 6 taken off at top and bottom when painting, leaving exactly one
    // line of text height; change the two together.
    const qreal stripHeight = PdfText::lineHeight(device, stripStyle) + 12;
    // Captures by value because the callback runs after this function has returned and its locals
    // are gone.
    const Block strip {.height = stripHeight, .paint = [=](QPainter &painter, const QRectF &box) {
                           painter.setPen(QPen(Qt::black, 0.8));
                           painter.setBrush(Qt::NoBrush);
                           painter.drawRect(box);
                           const QRectF inner = box.adjusted(6, 6, -6, -6);
                           PdfText::draw(painter, inner, QStringLiteral("Date: --- to ---"),
                               stripStyle, Qt::AlignLeft | Qt::AlignVCenter);
                           PdfText::draw(painter, inner, QStringLiteral("Ledger: All"), stripStyle,
                               Qt::AlignRight | Qt::AlignVCenter);
                       }};
    const Block inside = PdfPageFlow::stack({particulars, {.height = 8},
        DocumentParts::rule(1, Qt::black), {.height = 8}, title, {.height = 10}, strip});
    // The added 24 is the 12 pt inset on each side, so the inner stack gets exactly the height it
    // asked for: a 150 pt stack sits in a 174 pt box.
    return {.height = inside.height + 24, .paint = [=](QPainter &painter, const QRectF &box) {
                painter.setPen(QPen(Qt::black, 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box);
                inside.paint(painter, box.adjusted(12, 12, -12, -12));
            }};
}

QList<Block> listTable(QPaintDevice *device, qreal width, const RowList &purchases)
{
    PdfTable table(device, width, {.headerFill = QColor(0x37, 0x47, 0x4F)});
    const TextStyle head {.size = 10, .bold = true, .color = Qt::white};
    // Cells are matched to headings by position, so a column added or moved here needs the same
    // change in addRow below.
    table.setHeader({{QStringLiteral("DATE"), head}, {QStringLiteral("VOUCHER"), head},
        {QStringLiteral("PARTY"), head}, {QStringLiteral("ITEMS"), head},
        {QStringLiteral("AMOUNT"), head}});
    const TextStyle cell {.size = 9};
    for (const Row &purchase : purchases) {
        // The "items" key wins whenever it exists, even if its list is empty; "sale_items" is read
        // only when that key is absent. With neither, the count is 0.
        const QVariant items
            = purchase.contains("items") ? purchase.value("items") : purchase.value("sale_items");
        const qsizetype count = items.toList().size();
        table.addRow({
            {DocumentParts::date(DocumentParts::firstOf(purchase, {"voucher_date", "voucherDate"})),
                cell},
            {DocumentParts::textOf(
                 purchase, {"voucher_number", "voucherNumber"}, QStringLiteral("N/A")),
                cell},
            {DocumentParts::textOf(purchase, {"party", "account"}, QStringLiteral("N/A")), cell},
            {QStringLiteral("%1 items").arg(count), cell},
            {DocumentParts::amount(
                 DocumentParts::firstOf(purchase, {"total_amount", "totalAmount"})),
                cell},
        });
    }
    return table.blocks();
}

QByteArray listReport(const RowList &vouchers, const Row &companyInfo, const QString &heading)
{
    // The flow must exist before any block is built, since its device measures the text and its
    // width sizes the table.
    PdfPageFlow flow(30);
    QPaintDevice *device = flow.device();
    const Block box = companyBox(device, DocumentCompany::from(companyInfo), heading);
    flow.setHeader(PdfPageFlow::stack({box, {.height = 20}}), false);
    flow.setFooter(DocumentParts::kFooterHeight, DocumentParts::footer());
    flow.add(listTable(device, flow.width(), vouchers));
    return flow.render();
}

} // namespace

QByteArray PurchaseListDocument::render(const RowList &purchases, const Row &companyInfo)
{
    return listReport(purchases, companyInfo, QStringLiteral("PURCHASE LIST REPORT"));
}

// Sales share the purchase layout because the table also accepts their "sale_items" key; only the
// heading differs.
QByteArray PurchaseListDocument::renderSales(const RowList &sales, const Row &companyInfo)
{
    return listReport(sales, companyInfo, QStringLiteral("SALES LIST REPORT"));
}

} // namespace torvane
