/*
 * Builds the tax invoice of a sale as a single column of page-flow blocks and renders it to PDF
 * bytes. Each block function first measures its texts on the PDF device, fixes its height from
 * them, and returns a painter that walks down the same steps with the same numbers. Height and
 * painter are thus two halves of one calculation and must be changed together. Amounts, dates and
 * words come ready from InvoiceFigures. The item table may run over several pages, while the other
 * parts each stay whole.
 */
#include "services/documents/professional_invoice_template.h"

#include "core/number_text.h"
#include "services/documents/document_company.h"
#include "services/documents/document_parts.h"
#include "services/documents/invoice_figures.h"
#include "services/documents/pdf_page_flow.h"
#include "services/documents/pdf_table.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <memory>
#include <optional>

namespace torvane {

namespace {

using Block = PdfPageFlow::Block;

const QColor kDeepIndigo(0x1A, 0x23, 0x7E);
const QColor kIndigo(0x30, 0x3F, 0x9F);
const QColor kIndigo800(0x28, 0x35, 0x93);
const QColor kBrightBlue(0x1E, 0x88, 0xE5);
const QColor kBlue(0x15, 0x65, 0xC0);
const QColor kNavy(0x0D, 0x47, 0xA1);
const QColor kPaleBlue(0xE3, 0xF2, 0xFD);
const QColor kLightBlue(0x90, 0xCA, 0xF9);
const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kPaleGreen(0xE8, 0xF5, 0xE9);
const QColor kAmber(0xFF, 0xE0, 0x82);
const QColor kPaleAmber(0xFF, 0xF8, 0xE1);
const QColor kDeepOrange(0xFF, 0x6F, 0x00);
const QColor kPaleIndigo(0x9F, 0xA8, 0xDA);
const QColor kGrey50(0xFA, 0xFA, 0xFA);
const QColor kGrey100(0xF5, 0xF5, 0xF5);
const QColor kGrey300(0xE0, 0xE0, 0xE0);
const QColor kGrey400(0xBD, 0xBD, 0xBD);
const QColor kGrey600(0x75, 0x75, 0x75);
const QColor kGrey700(0x61, 0x61, 0x61);
const QColor kGrey800(0x42, 0x42, 0x42);
const QColor kGrey900(0x21, 0x21, 0x21);

// Insets and gaps kept small enough that a short invoice with a few sundries fits one page.
constexpr qreal kHeaderInset = 16;
// Counted twice in a panel's height and taken off all its sides when painted. The totals' words
// box, the parties, payment, terms and closing boxes rely on both uses agreeing.
constexpr qreal kPanelInset = 12;
constexpr qreal kGap = 12;
// Also decides the left column beside the totals: on a width of 555.28 it is 555.28 - 280 - 15 =
// 260.28.
constexpr qreal kTotalsWidth = 280;

QString money(Money amount)
{
    return NumberText::indianRupeesTwoDecimals(amount.toDouble());
}

// A quantity as its plain number: 2 whether it is held as a whole or a real number, 2.5, or the
// text it was given; 0 for none.
QString quantityText(const QVariant &quantity)
{
    // A missing quantity is printed as 0, not left blank.
    if (!quantity.isValid() || quantity.isNull())
        return QStringLiteral("0");
    const QString text = DocumentParts::textForm(quantity);
    // A real number whose text is "2.0" loses its last two characters and reads "2"; "2.5" stays.
    // A quantity stored as text is printed as typed, even "2.0".
    return text.endsWith(QStringLiteral(".0")) && quantity.typeId() != QMetaType::QString
        ? text.chopped(2)
        : text;
}

// A rectangle with each corner rounded by its own radius (top-left, top-right, bottom-right,
// bottom-left).
QPainterPath rounded(const QRectF &r, qreal tl, qreal tr, qreal br, qreal bl)
{
    // Runs clockwise from the top edge. Qt counts arc angles counter-clockwise from three o'clock,
    // hence the sweeps of -90: the top-right corner goes from 90 to 0.
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // The arc's box is a square of twice the radius set into the corner. With radius 0 it
    // vanishes, and the straight lines meet in a square corner.
    path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

QPainterPath rounded(const QRectF &r, qreal radius)
{
    return rounded(r, radius, radius, radius, radius);
}

void panel(QPainter &painter, const QPainterPath &path, const QBrush &fill, const QColor &border,
    qreal borderWidth)
{
    // The border is stroked after the fill and centred on the path, so half its width lies outside
    // the box.
    painter.fillPath(path, fill);
    if (borderWidth > 0)
        painter.strokePath(path, QPen(border, borderWidth));
}

void shadow(QPainter &painter, const QRectF &box, qreal radius, int alpha)
{
    // Three translucent copies, the lowest first: alpha 40 gives 13 at 3 points down, 20 at 2 and
    // 40 at 1, and they add up where they overlap. The caller has to paint the box itself
    // afterwards, on top. The shadow reaches 3 points below the box and isn't part of a block's
    // height.
    for (int i = 3; i >= 1; --i)
        painter.fillPath(rounded(box.translated(0, i), radius), QColor(0, 0, 0, alpha / i));
}

enum class Pictograph { place, phone, mail, firm };

// Small drawn marks for the header's lines; a colour emoji face does not reach a PDF.
void paintPictograph(QPainter &painter, Pictograph kind, const QRectF &box, const QColor &color)
{
    painter.save();
    painter.setPen(QPen(color, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The mark is drawn in the largest square that fits, centred in the box, so it isn't
    // distorted.
    const qreal s = qMin(box.width(), box.height());
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    // Maps fractions of that square to page points, so each shape below is given between 0 and 1
    // and scales with the box. In a box of 10, `at(0.5, 0.2)` is 5 to the right and 2 down.
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * s, r.top() + y * s); };
    switch (kind) {
    case Pictograph::place: {
        QPainterPath pin;
        // Starts at the tip below, climbs the left side to the top and comes back down the right
        // side to the tip.
        pin.moveTo(at(0.5, 0.95));
        pin.cubicTo(at(0.1, 0.55), at(0.15, 0.05), at(0.5, 0.05));
        pin.cubicTo(at(0.85, 0.05), at(0.9, 0.55), at(0.5, 0.95));
        painter.drawPath(pin);
        painter.drawEllipse(at(0.5, 0.38), s * 0.12, s * 0.12);
        break;
    }
    case Pictograph::phone:
        painter.drawRoundedRect(QRectF(at(0.28, 0.05), at(0.72, 0.95)), s * 0.1, s * 0.1);
        painter.drawLine(at(0.42, 0.82), at(0.58, 0.82));
        break;
    case Pictograph::mail:
        painter.drawRect(QRectF(at(0.05, 0.2), at(0.95, 0.8)));
        painter.drawPolyline(QPolygonF({at(0.05, 0.2), at(0.5, 0.55), at(0.95, 0.2)}));
        break;
    case Pictograph::firm:
        painter.drawRect(QRectF(at(0.2, 0.1), at(0.8, 0.95)));
        // Three rows of two points; the pen's round caps and width of 1 make each a visible dot.
        for (qreal y : {0.3, 0.5, 0.7}) {
            painter.drawPoint(at(0.38, y));
            painter.drawPoint(at(0.62, y));
        }
        break;
    }
    painter.restore();
}

struct InfoLine
{
    Pictograph mark;
    QString text;
    QColor color;
};

Block header(
    QPaintDevice *device, const DocumentCompany &company, const QString &number, qreal width)
{
    // The company stands at the left and the white card with the invoice number at the right. The
    // card is sized first, because the company's text wraps in what the card leaves.
    const TextStyle nameStyle {.size = 24, .bold = true, .color = Qt::white, .letterSpacing = 1.2};
    const TextStyle titleStyle {
        .size = 18, .bold = true, .color = kDeepIndigo, .letterSpacing = 0.8};
    const TextStyle numberStyle {.size = 14, .bold = true, .color = kGrey800};
    const QString numberText = QStringLiteral("#") + number;
    // The inside is as wide as the title or the number, whichever is longer, and at least 100, the
    // length of the rule between them. A long invoice number therefore widens the card.
    const qreal cardInner
        = std::max({PdfText::width(device, QStringLiteral("TAX INVOICE"), titleStyle), qreal(100),
            PdfText::width(device, numberText, numberStyle)});
    const qreal titleHeight = PdfText::lineHeight(device, titleStyle);
    const qreal numberHeight = PdfText::lineHeight(device, numberStyle);
    // The 32 is the inset of 16 on both sides. The 14 between title and number is the painter's 6
    // down to the rule and 8 from there to the number.
    const QSizeF card(cardInner + 32, 10 + titleHeight + 14 + numberHeight + 10);

    // What is left beside the card after the insets and a gap of 15. On 555.28 points a card 150
    // wide leaves 358.28.
    const qreal leftWidth = width - 2 * kHeaderInset - card.width() - 15;
    const QString name
        = (company.name.isEmpty() ? QStringLiteral("Company Name") : company.name).toUpper();
    // The name may wrap, so its height is measured at this width and not taken as one line.
    const qreal nameHeight = PdfText::height(device, name, nameStyle, leftWidth);
    const QColor nearWhite = kGrey100;
    // The order here is the order on the page. An empty text, such as a company without a GSTIN,
    // drops both the line and its mark.
    const QList<InfoLine> info {
        {Pictograph::place, company.postalAddress(), nearWhite},
        {Pictograph::phone, company.phone, nearWhite},
        {Pictograph::mail, company.email, nearWhite},
        {Pictograph::firm,
            company.gstin.isEmpty() ? QString() : QStringLiteral("GSTIN: ") + company.gstin,
            kAmber},
    };
    const TextStyle infoStyle {.size = 10};
    // One line's height, used to centre the mark on the first line of a text that wraps.
    const qreal infoHeight = PdfText::lineHeight(device, infoStyle);
    // A long address wraps under its mark.
    QList<qreal> infoHeights;
    // Follows the painter's y: the name, 8 points, then each text with 3 below it. The 3 is kept
    // for an empty line too, here and in the painter.
    qreal leftHeight = nameHeight + 8;
    for (const InfoLine &line : info) {
        infoHeights.append(line.text.isEmpty()
                ? 0
                : PdfText::height(device, line.text, infoStyle, leftWidth - 16));
        // Uses the height just appended, so `infoHeights` always has an entry for each line, at
        // the same index as in `info`.
        leftHeight += infoHeights.last() + 3;
    }

    // The taller of the two columns decides, so neither the wrapped address nor the card runs out
    // of the coloured box.
    return {.height = 2 * kHeaderInset + qMax(leftHeight, card.height()),
        .paint = [=](QPainter &painter, const QRectF &box) {
            shadow(painter, box, 12, 40);
            // Runs corner to corner over the actual box, so it has to be set up at painting time,
            // when the box is known.
            QLinearGradient sweep(box.bottomLeft(), box.topRight());
            sweep.setColorAt(0, kDeepIndigo);
            sweep.setColorAt(0.5, kIndigo);
            sweep.setColorAt(1, kBrightBlue);
            painter.fillPath(rounded(box, 12), sweep);
            const QRectF inner
                = box.adjusted(kHeaderInset, kHeaderInset, -kHeaderInset, -kHeaderInset);
            PdfText::draw(painter, QRectF(inner.left(), inner.top(), leftWidth, nameHeight), name,
                nameStyle, Qt::AlignLeft | Qt::AlignTop, true);
            qreal y = inner.top() + nameHeight + 8;
            for (qsizetype i = 0; i < info.size(); ++i) {
                const InfoLine &line = info.at(i);
                if (!line.text.isEmpty()) {
                    paintPictograph(painter, line.mark,
                        QRectF(inner.left(), y + (infoHeight - 10) / 2, 10, 10), line.color);
                    // A copy, since the captured style is shared by the lines and only the colour
                    // differs.
                    TextStyle style = infoStyle;
                    style.color = line.color;
                    PdfText::draw(painter,
                        QRectF(inner.left() + 16, y, leftWidth - 16, infoHeights.at(i)), line.text,
                        style, Qt::AlignLeft | Qt::AlignTop, true);
                    y += infoHeights.at(i);
                }
                y += 3;
            }
            const QRectF cardBox(
                inner.right() - card.width(), inner.top(), card.width(), card.height());
            shadow(painter, cardBox, 10, 30);
            painter.fillPath(rounded(cardBox, 10), Qt::white);
            // Takes off the same 16 and 10 that went into the card's size, leaving exactly the
            // measured inside.
            const QRectF cardInnerBox = cardBox.adjusted(16, 10, -16, -10);
            qreal cy = cardInnerBox.top();
            PdfText::draw(painter,
                QRectF(cardInnerBox.left(), cy, cardInnerBox.width(), titleHeight),
                QStringLiteral("TAX INVOICE"), titleStyle, Qt::AlignRight | Qt::AlignVCenter);
            cy += titleHeight + 6;
            // Ends at the right edge like the right-aligned texts above and below it.
            painter.fillRect(QRectF(cardInnerBox.right() - 100, cy, 100, 2), kBrightBlue);
            cy += 8;
            PdfText::draw(painter,
                QRectF(cardInnerBox.left(), cy, cardInnerBox.width(), numberHeight), numberText,
                numberStyle, Qt::AlignRight | Qt::AlignVCenter);
        }};
}

Block metadataBand(QPaintDevice *device, const QList<std::pair<QString, QString>> &items)
{
    const TextStyle label {.size = 9, .color = kGrey600};
    const TextStyle value {.size = 11, .bold = true, .color = kBlue};
    const qreal labelHeight = PdfText::lineHeight(device, label);
    const qreal valueHeight = PdfText::lineHeight(device, value);
    // The 16 is the inset of 8 above and below, the 2 the gap between label and value.
    return {.height = 16 + labelHeight + 2 + valueHeight,
        .paint = [=](QPainter &painter, const QRectF &box) {
            panel(painter, rounded(box, 8), kPaleBlue, kLightBlue, 1);
            const QRectF inner = box.adjusted(8, 8, -8, -8);
            // An equal share for each item, whatever their number: with three on 555.28 points,
            // (555.28 - 16) / 3 = 179.76. Texts are not wrapped, so a value has one line within
            // its share.
            const qreal third = inner.width() / items.size();
            const qreal top = inner.center().y() - (labelHeight + 2 + valueHeight) / 2;
            for (int i = 0; i < items.size(); ++i) {
                const qreal left = inner.left() + i * third;
                PdfText::draw(painter, QRectF(left, top, third, labelHeight), items[i].first, label,
                    Qt::AlignHCenter | Qt::AlignVCenter);
                PdfText::draw(painter, QRectF(left, top + labelHeight + 2, third, valueHeight),
                    items[i].second, value, Qt::AlignHCenter | Qt::AlignVCenter);
                // A divider stands at the left edge of each item but the first, so there is none
                // at the band's outer edges.
                if (i > 0)
                    painter.fillRect(QRectF(left, inner.top(), 1, inner.height()), kLightBlue);
            }
        }};
}

// A small filled label with rounded corners.
struct Tag
{
    QString text;
    TextStyle style;
    QBrush fill;
    qreal padX;
    qreal padY;

    QSizeF size(QPaintDevice *device) const
    {
        // The padding is counted on both sides here. `paint` takes the finished size instead of
        // measuring again, so it has to be given what this returned.
        return {PdfText::width(device, text, style) + 2 * padX,
            PdfText::lineHeight(device, style) + 2 * padY};
    }
    void paint(QPainter &painter, const QPointF &at, const QSizeF &size) const
    {
        const QRectF box(at, size);
        painter.fillPath(rounded(box, 4), fill);
        PdfText::draw(painter, box, text, style, Qt::AlignCenter);
    }
};

// One half of the party panel: its tag, the name and the lines under it.
struct PartyHalf
{
    // `height` and `paint` go through the tag, the name, the address and the GSTIN in the same
    // order with the same gaps; a new line has to go into both. An empty address or an absent
    // GSTIN takes no room.
    Tag tag;
    QString name;
    QString address;
    std::optional<Tag> gstin;

    qreal height(QPaintDevice *device, qreal width) const
    {
        qreal h
            = tag.size(device).height() + 8 + PdfText::height(device, name, nameStyle(), width) + 4;
        // The 4 is the gap between address and GSTIN, so it counts only if a GSTIN follows. The
        // painter adds it regardless, which does no harm because nothing comes after it.
        if (!address.isEmpty())
            h += PdfText::height(device, address, addressStyle(), width) + (gstin ? 4 : 0);
        if (gstin)
            h += gstin->size(device).height();
        return h;
    }
    void paint(QPainter &painter, QPaintDevice *device, const QRectF &box) const
    {
        const QSizeF tagSize = tag.size(device);
        tag.paint(painter, box.topLeft(), tagSize);
        qreal y = box.top() + tagSize.height() + 8;
        // Measured again at the box's width, which has to be the width `height` was called with.
        const qreal nameHeight = PdfText::height(device, name, nameStyle(), box.width());
        PdfText::draw(painter, QRectF(box.left(), y, box.width(), nameHeight), name, nameStyle(),
            Qt::AlignLeft | Qt::AlignTop, true);
        y += nameHeight + 4;
        if (!address.isEmpty()) {
            const qreal h = PdfText::height(device, address, addressStyle(), box.width());
            PdfText::draw(painter, QRectF(box.left(), y, box.width(), h), address, addressStyle(),
                Qt::AlignLeft | Qt::AlignTop, true);
            y += h + 4;
        }
        if (gstin)
            gstin->paint(painter, QPointF(box.left(), y), gstin->size(device));
    }
    // Kept in one place so that the measuring and the painting use the same style.
    static TextStyle nameStyle() { return {.size = 13, .bold = true, .color = kGrey900}; }
    static TextStyle addressStyle() { return {.size = 10, .color = kGrey700}; }
};

Block partyPanel(QPaintDevice *device, const Row &voucher, qreal width)
{
    const TextStyle tagStyle {.size = 10, .bold = true, .color = Qt::white, .letterSpacing = 0.8};
    // Trimmed, so that a field holding only blanks counts as empty and gets its fallback.
    const QString party = DocumentParts::textOf(voucher, {"account"}).trimmed();
    const QString billingAddress = DocumentParts::textOf(voucher, {"billing_address1"}).trimmed();
    const QString billingGstin = DocumentParts::textOf(voucher, {"billing_gst_no"}).trimmed();
    PartyHalf billTo {{QStringLiteral("BILL TO"), tagStyle, kBlue, 8, 4},
        party.isEmpty() ? QStringLiteral("Customer Name") : party, billingAddress, std::nullopt};
    if (!billingGstin.isEmpty())
        billTo.gstin = Tag {QStringLiteral("GSTIN: ") + billingGstin,
            {.size = 9, .bold = true, .color = kBlue}, Qt::white, 8, 4};
    // The field `shipping_address` is printed as the recipient's name and `shipping_address1` as
    // the address under it.
    const QString shipName = DocumentParts::textOf(voucher, {"shipping_address"}).trimmed();
    const QString shipAddress = DocumentParts::textOf(voucher, {"shipping_address1"}).trimmed();
    // Without a name of its own the right half repeats the one at the left. The address falls back
    // to the billing address, and to the fixed sentence only when both are empty.
    const PartyHalf shipTo {{QStringLiteral("SHIP TO"), tagStyle, kGreen, 8, 4},
        shipName.isEmpty() ? billTo.name : shipName,
        !shipAddress.isEmpty()          ? shipAddress
            : !billingAddress.isEmpty() ? billingAddress
                                        : QStringLiteral("Same as Billing Address"),
        std::nullopt};
    // The 2 is the divider between the halves: (555.28 - 2) / 2 = 276.64 each, and 252.64 inside
    // the insets.
    const qreal half = (width - 2) / 2;
    const qreal inside = half - 2 * kPanelInset;
    // Both halves get the height of the taller one, so their fills end level.
    const qreal height
        = 2 * kPanelInset + qMax(billTo.height(device, inside), shipTo.height(device, inside));
    // The painter measures on `device` again, so the flow that owns the device has to be alive
    // when the block is painted, as it is during its own render.
    return {.height = height, .paint = [=](QPainter &painter, const QRectF &box) {
                const QRectF left(box.left(), box.top(), half, box.height());
                const QRectF right(box.left() + half + 2, box.top(), half, box.height());
                // Each half is rounded only at its outer corners, so the two fills meet straight
                // at the divider.
                painter.fillPath(rounded(left, 10, 0, 0, 10), kPaleBlue);
                painter.fillPath(rounded(right, 0, 10, 10, 0), kPaleGreen);
                painter.fillRect(QRectF(left.right(), box.top(), 2, box.height()), kGrey300);
                // Stroked last, over the edges of both fills and the ends of the divider.
                painter.strokePath(rounded(box, 10), QPen(kGrey300, 1.5));
                const auto in = [](const QRectF &r) {
                    return r.adjusted(kPanelInset, kPanelInset, -kPanelInset, -kPanelInset);
                };
                billTo.paint(painter, device, in(left));
                shipTo.paint(painter, device, in(right));
            }};
}

QList<Block> itemTable(QPaintDevice *device, const RowList &items, qreal width)
{
    QLinearGradient headerFill(0, 0, 1, 0);
    // In this mode 0 to 1 spans the shape being filled, so the gradient fits the header row
    // without its position or size being known here.
    headerFill.setCoordinateMode(QGradient::ObjectMode);
    headerFill.setColorAt(0, kDeepIndigo);
    headerFill.setColorAt(1, kIndigo800);
    // The six fixed columns take 355 together and the description gets the rest, 200.28 on a width
    // of 555.28. As the entries add up to the width, the table's scaling leaves them as they are,
    // in points.
    const QList<qreal> columns {35, width - 355, 65, 50, 45, 75, 85};
    PdfTable table(device, width,
        {.widths = columns,
            .padding = 6, // "HSN/SAC" on one line
            .verticalPadding = 6,
            .lines = PdfTable::Lines::none,
            .headerFill = QBrush(headerFill)});
    const TextStyle head {.size = 11, .bold = true, .color = Qt::white};
    // Horizontal only; the table itself adds the vertical centring to each cell.
    const Qt::Alignment left = Qt::AlignLeft;
    QList<PdfCell> header;
    for (const char *title : {"#", "Item Description", "HSN/SAC", "Qty", "Unit", "Rate", "Amount"})
        header.append({QString::fromUtf8(title), head, left});
    table.setHeader(header);
    const TextStyle cell {.size = 10};
    const TextStyle bold {.size = 10, .bold = true};
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Row &item = items.at(i);
        // Cells follow the order of the header titles. Numbering starts at 1, and with `i`
        // starting at 0 the first, third and fifth rows are the grey ones.
        table.addRow(
            {
                {QString::number(i + 1), cell, left},
                {DocumentParts::textOf(item, {"product_name"}, QStringLiteral("Item")), bold, left},
                {DocumentParts::textOf(item, {"hsn_code"}, QStringLiteral("-")), cell, left},
                {quantityText(item.value("qty")), cell, left},
                {DocumentParts::textOf(item, {"unit"}, QStringLiteral("PCS")), cell, left},
                {QStringLiteral("₹") + DocumentParts::amount(item.value("price")), cell, left},
                {QStringLiteral("₹") + DocumentParts::amount(item.value("amount")), cell, left},
            },
            i % 2 == 0 ? kGrey100 : QColor(Qt::white));
    }
    // The table draws no lines of its own, so the frame is added by wrapping the painters of its
    // blocks. Their heights stay as they are, which leaves the layout unaffected.
    QList<Block> blocks = table.blocks();
    // The table's rounded frame: the header carries its top, the last row its bottom and every
    // row its sides; the header a page opens with is framed as the first.
    const QPen frame(kGrey400, 1.5);
    // Returns a painter that holds its own copies of `paint` and the pen, since it runs long after
    // this function has returned.
    const auto framed = [&frame](PdfPageFlow::Paint paint, bool first, bool last) {
        const qreal top = first ? 10 : 0;
        const qreal bottom = last ? 10 : 0;
        return [=](QPainter &painter, const QRectF &box) {
            const QPainterPath shape = rounded(box, top, top, bottom, bottom);
            painter.save();
            // Keeps the row's square fill inside the rounded corners. The clip is lifted again
            // before the lines are drawn, as it would cut off their outer half.
            painter.setClipPath(shape);
            paint(painter, box);
            painter.restore();
            painter.setPen(frame);
            // A middle row gets just these two sides, so no rules appear between the items.
            painter.drawLine(box.topLeft(), box.bottomLeft());
            painter.drawLine(box.topRight(), box.bottomRight());
            if (first || last)
                painter.strokePath(shape, frame);
        };
    };
    // Made before the loop below replaces the first painter; built afterwards it would be framed
    // twice. Its bottom stays square because a row always follows it.
    const auto framedHeader = std::make_shared<const Block>(Block {
        .height = blocks.first().height, .paint = framed(blocks.first().paint, true, false)});
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        // Without items the header is first and last at once and gets four rounded corners.
        blocks[i].paint = framed(blocks[i].paint, i == 0, i == blocks.size() - 1);
        // The table set its plain header to be repeated. Replacing it gives the header on a
        // following page the same frame as the first.
        if (i > 0)
            blocks[i].repeats = framedHeader;
    }
    return blocks;
}

// The totals at the right; at the left the grand total in words and, under it, `under`.
Block totalsRow(
    QPaintDevice *device, const InvoiceFigures &figures, qreal width, const Block &under)
{
    const qreal rightWidth = kTotalsWidth;
    // Must agree with the width for which the caller measured `under`, as that block is painted
    // into this column.
    const qreal leftWidth = width - rightWidth - 15;
    const TextStyle wordsTitle {.size = 10, .bold = true, .color = kDeepOrange};
    const TextStyle wordsStyle {.size = 10, .italic = true, .color = kGrey800};
    const qreal wordsTitleHeight = PdfText::lineHeight(device, wordsTitle);
    // The words may wrap, so they are measured at the width inside the insets: 260.28 - 24 =
    // 236.28 on the usual page.
    const qreal wordsHeight
        = PdfText::height(device, figures.words, wordsStyle, leftWidth - 2 * kPanelInset);
    const qreal wordsBoxHeight = 2 * kPanelInset + wordsTitleHeight + 4 + wordsHeight;
    // The words box, a gap of 6 and the block below it.
    const qreal leftHeight = wordsBoxHeight + 6 + under.height;

    const TextStyle label {.size = 10.5, .bold = true, .color = kGrey700};
    const TextStyle value {.size = 10.5, .bold = true, .color = kGrey900};
    // The text's height and 7 more: the painter takes 3 off above and below, and 1 is left to
    // spare.
    const qreal lineHeight = PdfText::lineHeight(device, label) + 7;
    // The subtotal is there for every sale; the rest depends on what the sale holds.
    QList<std::pair<QString, QString>> lines {
        {QStringLiteral("Subtotal"), money(figures.subtotal)}};
    const auto add = [&lines](const QList<InvoiceFigures::BillSundry> &sundries) {
        for (const InvoiceFigures::BillSundry &sundry : sundries)
            lines.append({sundry.label, money(sundry.amount)});
    };
    // The order of a bill: charges and discounts come before the taxable value they lead to, and
    // the taxes after it. The taxable value is shown only when tax rows follow.
    add(figures.charges);
    if (!figures.taxes.isEmpty())
        lines.append({QStringLiteral("Taxable Value"), money(figures.taxableValue)});
    add(figures.taxes);
    add(figures.others);
    const TextStyle grandLabel {.size = 13, .bold = true, .color = Qt::white, .letterSpacing = 0.8};
    const TextStyle grandValue {.size = 14, .bold = true, .color = kAmber};
    const qreal bandHeight = PdfText::lineHeight(device, grandValue) + 16;
    // A separator of 1 stands between lines, so there is one fewer than lines. Subtotal, taxable
    // value and two taxes make 4 line heights + 3 + 12 + the band.
    const qreal rightHeight = lines.size() * lineHeight + (lines.size() - 1) + 12 + bandHeight;
    // The painter takes copies of the finished texts and doesn't depend on `figures`, which is
    // only a reference.
    const QString grand = money(figures.grandTotal);
    const QString words = figures.words;

    // Each column is painted at its own height from the top; the shorter one leaves blank space
    // below.
    return {.height = qMax(leftHeight, rightHeight),
        .paint = [=](QPainter &painter, const QRectF &box) {
            const QRectF wordsBox(box.left(), box.top(), leftWidth, wordsBoxHeight);
            panel(painter, rounded(wordsBox, 8), kPaleAmber, kAmber, 1);
            const QRectF wordsInner
                = wordsBox.adjusted(kPanelInset, kPanelInset, -kPanelInset, -kPanelInset);
            PdfText::draw(painter, wordsInner, QStringLiteral("Amount in Words"), wordsTitle);
            PdfText::draw(painter,
                QRectF(wordsInner.left(), wordsInner.top() + wordsTitleHeight + 4,
                    wordsInner.width(), wordsHeight),
                words, wordsStyle, Qt::AlignLeft | Qt::AlignTop, true);
            // Called without a test, so the block passed in must have a painter; a mere blank
            // space would throw here.
            under.paint(
                painter, QRectF(box.left(), wordsBox.bottom() + 6, leftWidth, under.height));

            const QRectF totals(box.right() - rightWidth, box.top(), rightWidth, rightHeight);
            QLinearGradient wash(totals.bottomLeft(), totals.topLeft());
            wash.setColorAt(0, kGrey50);
            wash.setColorAt(1, Qt::white);
            painter.fillPath(rounded(totals, 10), wash);
            qreal y = totals.top();
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // Drawn ahead of each line but the first, which gives the number of separators
                // counted in `rightHeight`.
                if (i > 0) {
                    painter.fillRect(QRectF(totals.left(), y, totals.width(), 1), kGrey300);
                    y += 1;
                }
                const QRectF row
                    = QRectF(totals.left(), y, totals.width(), lineHeight).adjusted(12, 3, -12, -3);
                PdfText::draw(
                    painter, row, lines[i].first, label, Qt::AlignLeft | Qt::AlignVCenter);
                PdfText::draw(
                    painter, row, lines[i].second, value, Qt::AlignRight | Qt::AlignVCenter);
                y += lineHeight;
            }
            // The rule sits in the middle of the 12 points before the band: 5 above it, 2 for
            // itself and 5 below.
            painter.fillRect(QRectF(totals.left(), y + 5, totals.width(), 2), kPaleIndigo);
            y += 12;
            const QRectF band(totals.left(), y, totals.width(), bandHeight);
            // Rounded only below, with the frame's radius, so that its corners don't stick out of
            // the frame.
            painter.fillPath(rounded(band, 0, 0, 10, 10), kDeepIndigo);
            const QRectF bandInner = band.adjusted(12, 8, -12, -8);
            PdfText::draw(painter, bandInner, QStringLiteral("GRAND TOTAL"), grandLabel,
                Qt::AlignLeft | Qt::AlignVCenter);
            PdfText::draw(painter, bandInner, grand, grandValue, Qt::AlignRight | Qt::AlignVCenter);
            // Stroked last, over the fill and the band, so the frame is unbroken along the band as
            // well.
            painter.strokePath(rounded(totals, 10), QPen(kGrey400, 1.5));
        }};
}

Block paymentBox(QPaintDevice *device)
{
    const QList<DocumentParts::Line> lines {
        {QStringLiteral("PAYMENT INFORMATION"),
            {.size = 11, .bold = true, .color = kNavy, .letterSpacing = 0.5}},
        {QStringLiteral("Payment Terms: Net 30 Days"), {.size = 9.5, .color = kGrey800}},
        {QStringLiteral("Mode of Payment: Bank Transfer / Cash"), {.size = 9.5, .color = kGrey800}},
    };
    const Block title = DocumentParts::lines(device, {lines[0]}, 0, Qt::AlignLeft);
    const Block terms = DocumentParts::lines(device, {lines[1], lines[2]}, 2, Qt::AlignLeft);
    // The title and the terms are separate blocks so that the gap between them can be set apart
    // from the spacing of the terms.
    const Block inside = PdfPageFlow::stack({title, {.height = 6}, terms});
    // The stack's height plus the insets, so the box handed to the stack when painting has the
    // height it was measured for.
    return {.height = inside.height + 2 * kPanelInset,
        .paint = [=](QPainter &painter, const QRectF &box) {
            panel(painter, rounded(box, 10), kPaleBlue, kLightBlue, 1.5);
            inside.paint(
                painter, box.adjusted(kPanelInset, kPanelInset, -kPanelInset, -kPanelInset));
        }};
}

void greyPanel(QPainter &painter, const QRectF &box)
{
    QLinearGradient wash(box.topLeft(), box.topRight());
    wash.setColorAt(0, kGrey100);
    wash.setColorAt(1, kGrey50);
    panel(painter, rounded(box, 10), wash, kGrey300, 1);
}

Block termsBox(QPaintDevice *device, qreal width)
{
    // Each entry wraps on its own with its own bullet; adding one makes the box and the left
    // column beside the totals taller.
    const QStringList terms {
        QStringLiteral("Payment is due within 30 days from invoice date"),
        QStringLiteral("Interest @ 2% per month on overdue amounts"),
        QStringLiteral("Goods once sold will not be taken back or exchanged"),
        QStringLiteral("Delivery charges, if any, are additional"),
    };
    const TextStyle heading {.size = 11, .bold = true, .color = kGrey800};
    const TextStyle bullet {.size = 9, .color = kGrey700};
    const TextStyle term {.size = 9, .color = kGrey700};
    const qreal inner = width - 2 * kPanelInset;
    // Includes the blank after the bullet and serves as the indent, so that wrapped lines align
    // with the text and not with the bullet.
    const qreal bulletWidth = PdfText::width(device, QStringLiteral("• "), bullet);
    const qreal headingHeight = PdfText::lineHeight(device, heading);
    QList<qreal> termHeights;
    // The heading and its gap, then each term with 1 below it, as the painter's y moves.
    qreal height = headingHeight + 4;
    for (const QString &t : terms) {
        // Never less than the bullet's own line, whatever the term's text measures.
        termHeights.append(qMax(PdfText::lineHeight(device, bullet),
            PdfText::height(device, t, term, inner - bulletWidth)));
        height += termHeights.last() + 1;
    }
    return {
        .height = 2 * kPanelInset + height, .paint = [=](QPainter &painter, const QRectF &box) {
            greyPanel(painter, box);
            const QRectF in = box.adjusted(kPanelInset, kPanelInset, -kPanelInset, -kPanelInset);
            qreal y = in.top();
            PdfText::draw(painter, QRectF(in.left(), y, in.width(), headingHeight),
                QStringLiteral("TERMS & CONDITIONS"), heading);
            y += headingHeight + 4;
            for (qsizetype i = 0; i < terms.size(); ++i) {
                PdfText::draw(painter, QRectF(in.left(), y, bulletWidth, termHeights[i]),
                    QStringLiteral("• "), bullet);
                PdfText::draw(painter,
                    QRectF(in.left() + bulletWidth, y, in.width() - bulletWidth, termHeights[i]),
                    terms[i], term, Qt::AlignLeft | Qt::AlignTop, true);
                y += termHeights[i] + 1;
            }
        }};
}

// The thanks at the left, the signatory's place at the right.
Block closingBox(QPaintDevice *device, const DocumentCompany &company, qreal width)
{
    const TextStyle forStyle {.size = 10, .bold = true, .color = kGrey800};
    const TextStyle signatory {.size = 9, .color = kGrey700};
    const TextStyle thanks {.size = 10, .italic = true, .color = Qt::white};
    const QString thanksText
        = QStringLiteral("Thank you for your business! We appreciate your trust in our services.");
    const QString forText = QStringLiteral("For ")
        + (company.name.isEmpty() ? QStringLiteral("Company Name") : company.name);

    const qreal inner = width - 2 * kPanelInset;
    // The signature column takes 150 and the gap 15. On a width of 555.28 the inside is 531.28,
    // which leaves the band 366.28.
    const qreal bandWidth = inner - 150 - 15;
    const qreal forHeight = PdfText::height(device, forText, forStyle, 150);
    // The company line, 20 points left free for the signature, the rule of 1, a gap of 4 and the
    // line under it. The painter's `lineY + 5` is that rule and gap.
    const qreal signHeight = forHeight + 20 + 1 + 4 + PdfText::lineHeight(device, signatory);
    // The 24 and the 14 are the insets of 12 and 7 on both sides that the painter takes off the
    // band.
    const qreal thanksHeight = PdfText::height(device, thanksText, thanks, bandWidth - 24) + 14;
    // The taller column sets the height. The signature starts at the top of the row, while the
    // band of thanks is centred in it.
    const qreal rowHeight = qMax(signHeight, thanksHeight);

    return {
        .height = 2 * kPanelInset + rowHeight, .paint = [=](QPainter &painter, const QRectF &box) {
            greyPanel(painter, box);
            const QRectF in = box.adjusted(kPanelInset, kPanelInset, -kPanelInset, -kPanelInset);
            const QRectF band(
                in.left(), in.center().y() - thanksHeight / 2, bandWidth, thanksHeight);
            painter.fillPath(rounded(band, 6), kDeepIndigo);
            PdfText::draw(
                painter, band.adjusted(12, 7, -12, -7), thanksText, thanks, Qt::AlignCenter, true);
            const QRectF sign(in.right() - 150, in.top(), 150, rowHeight);
            PdfText::draw(painter, QRectF(sign.left(), sign.top(), 150, forHeight), forText,
                forStyle, Qt::AlignHCenter | Qt::AlignTop, true);
            const qreal lineY = sign.top() + forHeight + 20;
            painter.fillRect(QRectF(sign.left(), lineY, 150, 1), kGrey800);
            PdfText::draw(painter,
                QRectF(
                    sign.left(), lineY + 5, 150, PdfText::lineHeight(painter.device(), signatory)),
                QStringLiteral("Authorized Signatory"), signatory, Qt::AlignHCenter | Qt::AlignTop);
        }};
}

// Every page says whose invoice it is, so a loose page is known: the number, date and buyer
// at the left, cut short before they reach "Page n of m" at the right.
PdfPageFlow::FooterPaint invoiceFooter(const QString &identity)
{
    return [identity](QPainter &painter, const QRectF &box, int page, int pages) {
        const TextStyle grey {.size = 9, .color = kGrey600};
        // Put together for each page, as the number changes.
        const QString count = QStringLiteral("Page %1 of %2").arg(page).arg(pages);
        // Measured from the actual text, because "Page 10 of 12" needs more room than "Page 1 of
        // 2". The 20 keeps a gap between the two texts.
        const qreal room = box.width() - PdfText::width(painter.device(), count, grey) - 20;
        // Shortened with the same font and device it is drawn with; otherwise the cut would not
        // match the room.
        const QString shown = QFontMetricsF(PdfText::font(grey), painter.device())
                                  .elidedText(identity, Qt::ElideRight, room);
        PdfText::draw(painter, box, shown, grey, Qt::AlignLeft | Qt::AlignBottom);
        PdfText::draw(painter, box, count, grey, Qt::AlignRight | Qt::AlignBottom);
    };
}

} // namespace

QByteArray ProfessionalInvoiceTemplate::generateModernInvoice(
    const Row &companyInfo, const Row &voucher, const RowList &items)
{
    // Worked out once and shared by the footer, the date band and the totals, so these can't
    // disagree.
    const InvoiceFigures figures = InvoiceFigures::of(voucher, items);
    const DocumentCompany company = DocumentCompany::from(companyInfo);
    const QString number
        = DocumentParts::textOf(voucher, {"voucher_number"}, QStringLiteral("N/A"));
    const QString buyer = DocumentParts::textOf(voucher, {"account"}).trimmed();
    // A margin of 20 leaves a width of 595.28 - 40 = 555.28.
    PdfPageFlow flow(20);
    // The three texts go into one `arg` call, which fills the placeholders in a single pass; a
    // "%1" inside a buyer's name is printed as it stands and not replaced.
    flow.setFooter(DocumentParts::kFooterHeight,
        invoiceFooter(QStringLiteral("Invoice #%1 · %2 · %3")
                          .arg(number, figures.invoiceDate,
                              buyer.isEmpty() ? QStringLiteral("Customer Name") : buyer)));
    QPaintDevice *device = flow.device();
    const qreal width = flow.width();
    // Added as an ordinary block and not as the flow's running header, so it appears on the first
    // page only; later pages are known by their footer.
    flow.add(header(device, company, number, width));
    // Like the other gaps, it is dropped where it would run past the page, so the next block
    // starts at the top margin.
    flow.addSpace(kGap);
    flow.add(metadataBand(device,
        {{QStringLiteral("Invoice Date"), figures.invoiceDate},
            {QStringLiteral("Due Date"), figures.dueDate},
            {QStringLiteral("Place of Supply"),
                DocumentParts::textOf(voucher, {"place_of_supply"}, QStringLiteral("N/A"))}}));
    flow.addSpace(kGap);
    flow.add(partyPanel(device, voucher, width));
    flow.addSpace(kGap);
    // Its rows are separate blocks, so a long list breaks between rows, and each further page
    // opens with the table's header.
    flow.add(itemTable(device, items, width));
    flow.addSpace(kGap);
    // The same sum as the left column in `totalsRow`. The terms are wrapped and measured for this
    // width, so the two must change together.
    const qreal leftColumn = width - kTotalsWidth - 15;
    // One block for both columns: if it doesn't fit under the items it moves to the next page
    // whole, so the grand total is never parted from its lines.
    flow.add(totalsRow(device, figures, width,
        PdfPageFlow::stack({paymentBox(device), {.height = 6}, termsBox(device, leftColumn)})));
    flow.addSpace(kGap);
    flow.add(closingBox(device, company, width));
    // The layout and the painting happen here, while the flow and the device the painters measure
    // on still exist.
    return flow.render();
}

} // namespace torvane
