/*
 * Lays the GST analytics out as a PDF: heading, applied filters, summary box and usage table. Each
 * helper measures its text on the flow's device and returns blocks, a height paired with a paint
 * function, which render adds from top to bottom before the flow produces the bytes. Nothing is
 * computed from the vouchers here; totals and running amounts arrive ready in the Content. Because
 * the heights are fixed before painting, a change to what a block draws needs the same change in
 * its height.
 */
#include "gst_analytics_report.h"

#include "services/documents/pdf_page_flow.h"
#include "services/documents/pdf_table.h"
#include "services/documents/pdf_text.h"
#include "services/gst/gst_usage_register.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace torvane {

namespace {

// A missing key reads as 0 and prints "0.00".
QString rupees(const Row &map, const char *key)
{
    return QString::number(map.value(key).toDouble(), 'f', 2);
}

// Whole rupees, halves away from zero: "Rs.-120".
QString wholeRupees(double amount)
{
    // Going through an integer also drops the sign of a rounded zero: -0.4 prints "Rs.0", not
    // "Rs.-0".
    return QStringLiteral("Rs.") + QString::number(qint64(std::round(amount)));
}

// A piece of text in the filter line with its own style, and the space left before it.
struct Run
{
    QString text;
    TextStyle style;
    qreal gapBefore = 0;
};

// Wraps content in a rounded box. The height passed in is that of the content alone; padding is
// added above and below, so 68 with padding 16 makes a block of 100. An invalid colour leaves out
// the fill or the border.
PdfPageFlow::Block boxed(qreal height, const QColor &fill, const QColor &border, qreal radius,
    std::function<void(QPainter &, const QRectF &)> inside, qreal padding)
{
    // Captures by value, since the arguments are gone by the time the block is painted. The pen
    // and brush are restored before inside runs, so the content starts with the painter as the
    // flow gave it.
    return {.height = height + 2 * padding, .paint = [=](QPainter &painter, const QRectF &box) {
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(border.isValid() ? QPen(border, 0.8) : QPen(Qt::NoPen));
                painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
                painter.drawRoundedRect(box, radius, radius);
                painter.restore();
                inside(painter, box.adjusted(padding, padding, -padding, -padding));
            }};
}

PdfPageFlow::Block heading(PdfPageFlow &flow, const GstAnalyticsReport::Content &c)
{
    const TextStyle title {.size = 24, .bold = true};
    const TextStyle stamp {.size = 12};
    const qreal high = PdfText::lineHeight(flow.device(), title);
    const QString generated
        = QStringLiteral("Generated: ") + c.generated.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // The extra 4 keeps the rule at the block's lower edge clear of the text, and the stamp is
    // centred in the height without it.
    return {.height = high + 4, .paint = [=](QPainter &painter, const QRectF &box) {
                PdfText::draw(painter, box, QStringLiteral("GST Analytics Report"), title);
                PdfText::draw(painter, box.adjusted(0, 0, 0, -4), generated, stamp,
                    Qt::AlignRight | Qt::AlignVCenter);
                painter.setPen(QPen(QColor(0xBD, 0xBD, 0xBD), 1));
                painter.drawLine(box.bottomLeft(), box.bottomRight());
            }};
}

PdfPageFlow::Block filters(PdfPageFlow &flow, const GstAnalyticsReport::Content &c)
{
    // The period needs no gap because the bold label before it ends in a space. Month and product
    // appear only under the timeframe they belong to, and only when one is chosen.
    QList<Run> runs {{QStringLiteral("Applied Filters: "), {.size = 12, .bold = true}},
        {QStringLiteral("Period: ") + c.timeframe, {.size = 11}},
        {QStringLiteral("Sort: ") + GstUsageRegister::label(c.sortOrder), {.size = 11}, 16}};
    if (c.timeframe == QLatin1String("Monthly") && !c.month.isEmpty())
        runs.append({QStringLiteral("Month: ") + c.month, {.size = 11}, 16});
    if (c.timeframe == QLatin1String("Product Wise") && !c.product.isEmpty())
        runs.append({QStringLiteral("Product: ") + c.product, {.size = 11}, 16});
    QPaintDevice *device = flow.device();
    const qreal high = PdfText::lineHeight(device, runs.first().style);
    return boxed(
        high, QColor(0xE3, 0xF2, 0xFD), {}, 4,
        [=](QPainter &painter, const QRectF &box) {
            // Runs are set side by side by advancing x past each measured width. There is no
            // wrapping, so the line stays one row high however long a product name is.
            qreal x = box.left();
            for (const Run &run : runs) {
                x += run.gapBefore;
                const qreal wide = PdfText::width(device, run.text, run.style);
                PdfText::draw(painter, QRectF(x, box.top(), wide + 1, box.height()), run.text,
                    run.style, Qt::AlignLeft | Qt::AlignVCenter);
                x += wide;
            }
        },
        8);
}

PdfPageFlow::Block summary(PdfPageFlow &flow, const Row &totals)
{
    const TextStyle title {.size = 18, .bold = true};
    const TextStyle line {.size = 11};
    QPaintDevice *device = flow.device();
    const qreal titleHigh = PdfText::lineHeight(device, title);
    const qreal lineHigh = PdfText::lineHeight(device, line);
    const QString output = QStringLiteral("GST Output: Rs.") + rupees(totals, "totalCollected");
    const QString input = QStringLiteral("GST Input: Rs.") + rupees(totals, "totalPaid");
    const QString net = QStringLiteral("Net Liability: Rs.") + rupees(totals, "netLiability");
    // The height repeats the offsets used in the paint function. With a title of 20 and lines of
    // 14 it is 20 + 12 + 28 + 8 = 68: the first line starts at 32, the second at 54 and ends at
    // 68. Changing a gap means changing it in both places.
    return boxed(
        titleHigh + 12 + 2 * lineHigh + 8, {}, QColor(0xE0, 0xE0, 0xE0), 8,
        [=](QPainter &painter, const QRectF &box) {
            PdfText::draw(painter, box, QStringLiteral("GST Summary"), title);
            const QRectF first(box.left(), box.top() + titleHigh + 12, box.width(), lineHigh);
            PdfText::draw(painter, first, output, line);
            // Shares the rectangle of the line before it, one text aligned left and the other
            // right.
            PdfText::draw(painter, first, input, line, Qt::AlignRight | Qt::AlignTop);
            const QRectF second = first.translated(0, lineHigh + 8);
            PdfText::draw(painter, second, net, line);
            PdfText::draw(painter, second, QStringLiteral("Calculation: Output - Input = Net"),
                line, Qt::AlignRight | Qt::AlignTop);
        },
        16);
}

QList<PdfPageFlow::Block> usageTable(PdfPageFlow &flow, const RowList &rows)
{
    // The widths, the header names and the cells of addRow are matched by position, eight of each.
    // A new column needs an entry in all three.
    PdfTable table(flow.device(), flow.width(),
        {.widths = {1.2, 1, 0.8, 0.8, 0.6, 1.2, 1, 1.2},
            .padding = 4,
            .lineColor = QColor(0xBD, 0xBD, 0xBD),
            .lineWidth = 0.5,
            .headerFill = QColor(0xEE, 0xEE, 0xEE)});
    const TextStyle head {.size = 8, .bold = true};
    QList<PdfCell> header;
    for (const char *name :
        {"Date", "Voucher", "Type", "GST Type", "Rate", "Amount", "GST", "Payable"})
        header.append({QString::fromLatin1(name), head});
    table.setHeader(header);
    const TextStyle body {.size = 7};
    const TextStyle strong {.size = 7, .bold = true};
    // Printed rows carry the register's own running net, so each equals the screen's.
    for (qsizetype i = 0; i < std::min<qsizetype>(rows.size(), GstAnalyticsReport::kRows); ++i) {
        // Rows past kRows are not printed. The summary box is unaffected, as its figures come from
        // Content and are not added up from these rows.
        const Row &row = rows[i];
        // A voucher without a rate prints "0%", while a stored 18 prints "18.0%" with one decimal.
        const QVariant rate = row.value("rate");
        table.addRow({{row.value("date").toString(), body},
            {row.value("voucherNumber").toString(), body},
            {GstUsageRegister::isSale(row) ? QStringLiteral("Sale") : QStringLiteral("Purchase"),
                body},
            {row.value("gstType").toString(), body},
            {rate.isNull() ? QStringLiteral("0%") : QString::number(rate.toDouble(), 'f', 1) + u'%',
                body},
            {wholeRupees(row.value("amount").toDouble()), body},
            {wholeRupees(row.value("gstAmount").toDouble()), strong},
            {wholeRupees(row.value("payable").toDouble()), strong}});
    }
    return table.blocks();
}

} // namespace

QByteArray GstAnalyticsReport::render(const Content &content)
{
    // Owns the device that the helpers measure on and that the filter line's paint function still
    // points to, so it has to live until render has returned.
    PdfPageFlow flow(kMargin);
    flow.add(heading(flow, content));
    flow.addSpace(8);
    flow.add(filters(flow, content));
    flow.addSpace(20);
    flow.add(summary(flow, content.summary));
    flow.addSpace(20);
    const TextStyle title {.size = 18, .bold = true};
    flow.add({.height = PdfText::lineHeight(flow.device(), title),
        .paint = [title](QPainter &painter, const QRectF &box) {
            PdfText::draw(painter, box, QStringLiteral("GST Usage Details"), title);
        }});
    flow.addSpace(12);
    flow.add(usageTable(flow, content.rows));
    return flow.render();
}

// The ISO date makes saved reports sort by day: 5 March 2026 gives
// "Zamko_GST_Analytics_2026-03-05.pdf". Two reports of one day get the same name.
QString GstAnalyticsReport::suggestedName(const QDate &today)
{
    return QStringLiteral("Zamko_GST_Analytics_%1.pdf").arg(today.toString(Qt::ISODate));
}

} // namespace torvane
