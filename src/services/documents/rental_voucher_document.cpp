/*
 * Draws a rental voucher from nested blocks, each a height paired with a function that paints into
 * the box it is given. Small builders make single rows, outer ones stack or frame them, and the
 * render method adds the results to a page flow in reading order. Heights are fixed while building
 * and painting comes later, so the painters capture their data by value, and the steps a painter
 * draws must add up to the height its block declared.
 */
#include "services/documents/rental_voucher_document.h"

#include "core/money.h"
#include "services/documents/document_company.h"
#include "services/documents/document_parts.h"
#include "services/documents/pdf_page_flow.h"
#include "services/documents/pdf_table.h"

#include <QPainter>
#include <QPainterPath>

namespace torvane {

namespace {

using Block = PdfPageFlow::Block;

const QColor kRentalFrameGrey(0x42, 0x42, 0x42);
const QColor kLightGrey(0xBD, 0xBD, 0xBD);

// A pen is centred on the edge it draws, so the rectangle is pulled in by half the pen's width to
// keep the stroke inside the box. With a width of 2 it shrinks by 1 on each side, and the line
// covers the outer 2 units. The brush is cleared so that the frame does not fill over what is
// already painted.
void frame(QPainter &painter, const QRectF &box, qreal width, const QColor &color)
{
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    const qreal half = width / 2;
    painter.drawRoundedRect(box.adjusted(half, half, -half, -half), 1, 1);
}

// Vertical padding adds to the height, while horizontal padding comes out of the width given at
// painting time. An inside block 50 high with a padY of 10 makes a frame 70 high; with a padX of
// 10 it is painted 20 narrower than the frame. Padding counts from the outer edge, so it must
// exceed the line's width to clear it.
Block framed(const Block &inside, qreal padX, qreal padY, qreal width, const QColor &color)
{
    return {.height = inside.height + 2 * padY, .paint = [=](QPainter &painter, const QRectF &box) {
                frame(painter, box, width, color);
                inside.paint(painter, box.adjusted(padX, padY, -padX, -padY));
            }};
}

Block rentalCompanyBox(QPaintDevice *device, const DocumentCompany &company)
{
    const QString name = (company.name.isEmpty() ? QStringLiteral("N/A") : company.name).toUpper();
    const TextStyle nameStyle {.size = 24, .bold = true};
    const TextStyle small {.size = 10};
    const qreal nameHeight = PdfText::lineHeight(device, nameStyle);
    const Block gstinSlot = DocumentParts::lines(device,
        {{QStringLiteral("GSTIN:"), {.size = 9, .bold = true}}, {company.gstin, small}}, 0,
        Qt::AlignLeft);
    const bool showGstin = !company.gstin.isEmpty();
    // As high as the taller of the name and the GSTIN slot, and the slot counts only when there is
    // a GSTIN to show.
    const Block firstLine {.height = qMax(nameHeight, showGstin ? gstinSlot.height : 0),
        .paint = [=](QPainter &painter, const QRectF &box) {
            if (showGstin)
                gstinSlot.paint(painter, QRectF(box.left(), box.top(), 100, gstinSlot.height));
            // The GSTIN stands only on the left, but 100 is kept clear on both sides, so the name
            // is centred on the whole box and not on what the slot leaves over.
            PdfText::draw(painter, box.adjusted(100, 0, -100, 0), name, nameStyle,
                Qt::AlignHCenter | Qt::AlignVCenter);
        }};
    QList<Block> parts {firstLine};
    // Each optional line brings its own gap with it, so a missing address or phone leaves no blank
    // space behind.
    if (!company.address.isEmpty()) {
        parts << Block {.height = 4}
              << DocumentParts::lines(device, {{company.address, small}}, 0, Qt::AlignHCenter);
    }
    if (!company.phone.isEmpty()) {
        parts << Block {.height = 2}
              << DocumentParts::lines(device, {{QStringLiteral("Phone: ") + company.phone, small}},
                     0, Qt::AlignHCenter);
    }
    return framed(PdfPageFlow::stack(parts), 20, 20, 1, kRentalFrameGrey);
}

// One box of label-value rows under a title.
Block detailBox(
    QPaintDevice *device, const QString &title, const QList<std::pair<QString, QString>> &rows)
{
    const TextStyle titleStyle {.size = 10, .bold = true, .letterSpacing = 0.5};
    const TextStyle label {.size = 10, .bold = true};
    const TextStyle value {.size = 10};
    const qreal titleHeight = PdfText::lineHeight(device, titleStyle);
    // A row has room for the divider, 18 high, even when the text is lower, and for 3 above and 3
    // below.
    const qreal rowHeight = qMax<qreal>(18, PdfText::lineHeight(device, value)) + 6;
    // Must mirror the steps of the painter below: 10 above the title, 5 under it, a rule of 1, 5
    // more, the rows, 0.5 between rows and 10 at the bottom. Six rows of 24 give 144, five
    // separators 2.5 and the fixed parts 31, so the box is 177.5 plus the title's height. qMax
    // keeps an empty list from counting as minus one separator.
    const qreal height = 10 + titleHeight + 5 + 1 + 5 + rows.size() * rowHeight
        + qMax<qsizetype>(0, rows.size() - 1) * 0.5 + 10;
    return {.height = height, .paint = [=](QPainter &painter, const QRectF &box) {
                frame(painter, box, 1, kRentalFrameGrey);
                qreal y = box.top() + 10;
                PdfText::draw(painter, QRectF(box.left() + 10, y, box.width() - 20, titleHeight),
                    title, titleStyle, Qt::AlignHCenter | Qt::AlignVCenter);
                y += titleHeight + 5;
                painter.fillRect(QRectF(box.left(), y, box.width(), 1), kRentalFrameGrey);
                // Steps over the rule just drawn, 1 high, and the 5 below it.
                y += 6;
                for (qsizetype i = 0; i < rows.size(); ++i) {
                    // The title's rule already closes off the first row, so separators start with
                    // the second; each one moves y by the 0.5 counted in the height.
                    if (i > 0) {
                        painter.fillRect(QRectF(box.left(), y, box.width(), 0.5), kLightGrey);
                        y += 0.5;
                    }
                    const QRectF row(box.left() + 10, y + 3, box.width() - 20, rowHeight - 6);
                    // Measured from the row's left edge, the label has 0 to 90, the divider stands
                    // at 92 to 93 and the value starts at 95, so values line up from row to row.
                    PdfText::draw(painter, QRectF(row.left(), row.top(), 90, row.height()),
                        rows[i].first, label, Qt::AlignLeft | Qt::AlignVCenter);
                    painter.fillRect(
                        QRectF(row.left() + 92, row.center().y() - 9, 1, 18), kLightGrey);
                    PdfText::draw(painter, row.adjusted(95, 0, 0, 0), rows[i].second, value,
                        Qt::AlignLeft | Qt::AlignVCenter);
                    y += rowHeight;
                }
            }};
}

Block detailsRow(QPaintDevice *device, const Row &rental)
{
    // Capturing by reference is enough here, as the lambda is called only while the rows are
    // built; the painters hold the finished strings.
    const auto text = [&](const QStringList &keys, const char *fallback) {
        return DocumentParts::textOf(rental, keys, QString::fromUtf8(fallback));
    };
    const QString period = text({"rental_period"}, "Per Month");
    const Block left = detailBox(device, QStringLiteral("RENTAL DETAILS"),
        {{"Voucher No:", text({"voucher_no"}, "N/A")},
            {"Voucher Date:", DocumentParts::date(rental.value("voucher_date"))},
            {"Rental Period:", period},
            {"Start Date:", DocumentParts::date(rental.value("rental_start_time"))},
            {"End Date:", DocumentParts::date(rental.value("rental_end_time"))},
            {"Status:", text({"status"}, "Active")}});
    const Block right = detailBox(device, QStringLiteral("TENANT INFORMATION"),
        {{"Tenant Name:", text({"account_name"}, "N/A")},
            {"Contact:", text({"contact", "phone"}, "N/A")}, {"Email:", text({"email"}, "N/A")},
            {"Address:", text({"address"}, "N/A")}, {"State:", text({"state"}, "N/A")},
            {"GSTIN:", text({"gstin"}, "N/A")}});
    // Each box is painted from the top at its own height, so the two end level only while they
    // have equally many rows, six each here.
    return {.height = qMax(left.height, right.height),
        .paint = [=](QPainter &painter, const QRectF &box) {
            const qreal half = box.width() / 2;
            left.paint(painter, QRectF(box.left(), box.top(), half, left.height));
            right.paint(painter, QRectF(box.left() + half, box.top(), half, right.height));
        }};
}

// The sign goes in front of the formatted absolute value, so -500 becomes a minus followed by the
// text for 500, whatever rupees() puts before the digits.
QString signedRupees(Money amount)
{
    return (amount.isNegative() ? QStringLiteral("-") : QString())
        + DocumentParts::rupees(amount.abs().toDouble());
}

// Label and amount are painted into the same box, one from the left and one from the right, so the
// row needs no column widths.
Block totalRow(QPaintDevice *device, const QString &label, const QString &amount)
{
    const TextStyle labelStyle {.size = 12};
    const TextStyle amountStyle {.size = 12, .bold = true};
    return {.height = PdfText::lineHeight(device, amountStyle),
        .paint = [=](QPainter &painter, const QRectF &box) {
            PdfText::draw(painter, box, label, labelStyle, Qt::AlignLeft | Qt::AlignVCenter);
            PdfText::draw(painter, box, amount, amountStyle, Qt::AlignRight | Qt::AlignVCenter);
        }};
}

// With a total of 12000 and a deposit of 5000, the rows read 12000 and -5000 and the final amount
// is 7000. A deposit above the total makes the final amount negative, and it is printed with its
// minus.
Block totalsBox(QPaintDevice *device, Money total, Money deposit)
{
    QList<Block> rows {
        totalRow(device, QStringLiteral("Total Rental Amount:"), signedRupees(total))};
    // Shown for any deposit, signed as it is taken off, so the rows add up to the final amount.
    if (!deposit.isZero()) {
        rows << Block {.height = 5}
             << totalRow(device, QStringLiteral("Security Deposit:"), signedRupees(-deposit));
    }
    const TextStyle finalLabel {.size = 16, .bold = true};
    const TextStyle finalAmount {.size = 18, .bold = true};
    const QString finalText = signedRupees(total - deposit);
    // The last row takes its height from the amount, whose type is larger than the label's, so
    // both fit on the line.
    rows << Block {.height = 10} << DocumentParts::rule(2, kRentalFrameGrey) << Block {.height = 10}
         << Block {.height = PdfText::lineHeight(device, finalAmount),
                .paint = [=](QPainter &painter, const QRectF &box) {
                    PdfText::draw(painter, box, QStringLiteral("FINAL AMOUNT:"), finalLabel,
                        Qt::AlignLeft | Qt::AlignVCenter);
                    PdfText::draw(
                        painter, box, finalText, finalAmount, Qt::AlignRight | Qt::AlignVCenter);
                }};
    return framed(PdfPageFlow::stack(rows), 10, 10, 2, QColor(0x21, 0x21, 0x21));
}

// The rental row holds a single product, so the table has one row, numbered 1. Rent and amount are
// printed as stored; nothing is multiplied here.
QList<Block> productTable(QPaintDevice *device, qreal width, const Row &rental)
{
    PdfTable table(device, width, {.padding = 6, .lineColor = kRentalFrameGrey});
    const TextStyle head {.size = 11, .bold = true};
    const TextStyle cell {.size = 11};
    const Qt::Alignment left = Qt::AlignLeft, centre = Qt::AlignHCenter, right = Qt::AlignRight;
    table.setHeader({{"S.N.", head, left}, {"PRODUCT", head, left}, {"QTY", head, centre},
        {"PERIOD", head, centre}, {"RENT/PERIOD", head, right}, {"AMOUNT", head, right}});
    // A QVariant can be valid and still null, so both are tested; either way a missing quantity
    // prints as 0.
    const QVariant quantity = rental.value("product_quantity");
    table.addRow({{"1", cell, left},
        {DocumentParts::textOf(rental, {"product_name"}, QStringLiteral("N/A")), cell, left},
        {quantity.isValid() && !quantity.isNull() ? DocumentParts::textForm(quantity)
                                                  : QStringLiteral("0"),
            cell, centre},
        {DocumentParts::textOf(rental, {"rental_period"}, QStringLiteral("Per Month")), cell,
            centre},
        {DocumentParts::rupees(rental.value("rent_amount")), cell, right},
        {DocumentParts::rupees(rental.value("total_rental_amount")), {.size = 11, .bold = true},
            right}});
    return table.blocks();
}

} // namespace

QByteArray RentalVoucherDocument::render(const Row &rental, const Row &companyInfo)
{
    PdfPageFlow flow(30);
    QPaintDevice *device = flow.device();
    flow.setFooter(DocumentParts::kFooterHeight, DocumentParts::footer());
    flow.add(rentalCompanyBox(device, DocumentCompany::from(companyInfo)));
    flow.add(detailsRow(device, rental));
    flow.addSpace(0.5);
    flow.add(productTable(device, flow.width(), rental));
    flow.addSpace(0.5);
    // The same column feeds the AMOUNT cell of the product table, so the first row of the totals
    // agrees with it.
    const Money total = DocumentParts::moneyOf(rental.value("total_rental_amount"));
    const Money deposit = DocumentParts::moneyOf(
        DocumentParts::firstOf(rental, {"deposit_credit_amount", "credit_amount"}));
    flow.add(totalsBox(device, total, deposit));
    // Has to come before the closing rule and its space, so that these stand at the foot of the
    // page and not right under the totals.
    flow.pushToBottom();
    flow.add(DocumentParts::rule(2, QColor(0x7B, 0x1F, 0xA2)));
    flow.addSpace(10);
    return flow.render();
}

} // namespace torvane
