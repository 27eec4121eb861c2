/*
 * Paints one of eight sample documents inside a widget, each laid out in fixed units on a 300 by
 * 400 page. paintEvent scales and centres that page, wraps the painter in a Canvas and passes it
 * to the paint method for the widget's kind. Those methods place text, boxes and tiles through the
 * Canvas, and go to its painter directly for lines, outlines and gradients. Pen, brush and font
 * are state of that one painter and carry over between calls, so code that strokes a line or
 * outline sets its pen first. The sample sale is read by the invoice alone; the other pictures
 * take nothing from it.
 */
#include "ui/documents/template_preview.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/line_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace torvane {

namespace {

// Page units, not pixels. The coordinates in the paint methods assume this size, so changing it
// means laying out every page again.
constexpr qreal kWidth = 300;
constexpr qreal kHeight = 400;

// Works on its own copy of the colour and replaces the alpha instead of multiplying it, so a
// colour that is already translucent ends up at exactly the given alpha.
QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kBlue(0x15, 0x65, 0xC0);
const QColor kOrange(0xEF, 0x6C, 0x00);
const QColor kGrey(0x75, 0x75, 0x75);
const QColor kLightGrey(0xF5, 0xF5, 0xF5);
// Text colour wherever a Style names none, fixed so that it stays dark on the light page.
const QColor kInk(0x21, 0x21, 0x21);

// The page is paper, light in either look.
QColor paperRule()
{
    return AppTheme::color(AppTheme::Role::Border, false);
}

// Asked for at each paint, like the rule colour, with the same false for the light look.
QColor paperPlaceholder()
{
    return AppTheme::color(AppTheme::Role::Outline, false);
}

} // namespace

// Draws on a 300 by 400 page scaled into the widget.
class TemplatePreview::Canvas
{
public:
    Canvas(QPainter &painter, const QColor &accent)
        : p(painter)
        , accent(accent)
    { }

    // Callers name just the fields they change and the rest keep these defaults. Designated
    // initialisers must follow the order of declaration, so moving a field here breaks the calls
    // that name it.
    struct Style
    {
        qreal size = 9;
        QColor color = kInk;
        bool bold = false;
        bool italic = false;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
        bool elide = false; // one line cut with "…" instead of wrapped lines
    };

    // Sets size, bold, italic and pen on each call, so nothing leaks in from the text drawn before
    // it. The pen keeps the text colour afterwards, which is why lines drawn after a text set
    // their own.
    void text(const QRectF &box, const QString &line, const Style &style) const
    {
        QFont font = p.font();
        font.setPointSizeF(style.size);
        font.setBold(style.bold);
        font.setItalic(style.italic);
        p.setFont(font);
        p.setPen(style.color);
        // The width is measured with the same font that is drawn and in page units, so the cut
        // falls at the same letter whatever the widget's scale.
        if (style.elide)
            p.drawText(box, int(style.align),
                QFontMetricsF(font).elidedText(line, Qt::ElideRight, box.width()));
        else
            p.drawText(box, int(style.align) | Qt::TextWordWrap, line);
    }
    // fillPath uses neither the painter's pen nor its brush, so a box has no outline and leaves
    // both as they were. A radius of 0 gives square corners, as the full-width title bands need.
    void box(const QRectF &r, const QBrush &fill, qreal radius = 6) const
    {
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        p.fillPath(path, fill);
    }
    void heading(const QRectF &r, const QString &line, qreal size = 12) const
    {
        text(r, line, {.size = size, .color = accent, .bold = true});
    }
    // A label at the left and a bold accent value at the right.
    void pair(qreal y, const QString &label, const QString &value, const QColor &valueColor) const
    {
        // The label's box runs from 16 to 196 and the value's from 150 to 284. They overlap, but
        // the texts start from opposite edges, so a long label and a long value together could
        // meet.
        text(QRectF(16, y, 180, 16), label, {.size = 8.5});
        text(QRectF(150, y, 134, 16), value,
            {.size = 8.5,
                .color = valueColor,
                .bold = true,
                .align = Qt::AlignRight | Qt::AlignVCenter});
    }
    // The first line is a small grey caption, the second the large bold figure, and a third, if
    // given, a small note in the tile's tone.
    void tile(const QRectF &r, const QColor &tone, const QStringList &lines) const
    {
        box(r, faded(tone, 0.1), 8);
        qreal y = r.top() + 8;
        for (int i = 0; i < lines.size(); ++i) {
            text(QRectF(r.left() + 10, y, r.width() - 20, 16), lines[i],
                {.size = i == 1 ? 12.0 : 8.0, .color = i == 0 ? kGrey : tone, .bold = i == 1});
            // The figure gets a taller step than the small lines. In a tile at top 76 the lines
            // start at 84, 99 and 119, and the last ends at 135, inside a tile 66 high that ends
            // at 142.
            y += i == 1 ? 20 : 15;
        }
    }

    // A reference, so const methods can still draw and change the painter's state. The Canvas must
    // not outlive the painter, which holds because both are locals of paintEvent.
    QPainter &p;
    QColor accent;
};

// The kind, accent and sample are set here and not changed later, so a different picture needs a
// new widget.
TemplatePreview::TemplatePreview(
    Kind kind, const QColor &accent, const Row &sampleSale, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_accent(accent)
    , m_sample(sampleSale)
{
    setObjectName("templatePreview");
    // The same 3 to 4 shape as the page, which at this size is drawn at a scale of 0.4 with no
    // margins.
    setMinimumSize(120, 160);
}

// Integer division drops the remainder, so a gst of 180 gives 90 and 181 gives 90 too. Text that
// is not a whole number reads as 0.
int TemplatePreview::taxHalf(const Row &sampleSale)
{
    return sampleSale.value("gst").toString().toInt() / 2;
}

void TemplatePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio keeps the whole page visible and undistorted. A widget of 300 by 200 gives
    // min(1, 0.5) = 0.5, so the page is 150 wide and is moved 75 to the right; the strips beside
    // it are not painted.
    const qreal scale = qMin(width() / kWidth, height() / kHeight);
    // Must come before the scaling: the offset is in widget pixels and would itself be shrunk or
    // enlarged if the scale were applied first.
    painter.translate((width() - kWidth * scale) / 2, (height() - kHeight * scale) / 2);
    painter.scale(scale, scale);
    // Set after the transform, so the rectangle is in page units. It cuts off whatever runs past
    // the page's edge, such as an invoice with many items.
    painter.setClipRect(QRectF(0, 0, kWidth, kHeight));
    const bool grey = m_kind == Kind::premiumPortfolio;
    painter.fillRect(QRectF(0, 0, kWidth, kHeight), grey ? kLightGrey : QColor(Qt::white));
    Canvas canvas(painter, m_accent);
    // There is no default, so a compiler that checks enum switches can point out a kind that has
    // no picture.
    switch (m_kind) {
    case Kind::professionalInvoice:
        return paintInvoice(canvas);
    case Kind::executiveReport:
        return paintExecutiveReport(canvas);
    case Kind::minimalistStatement:
        return paintMinimalistStatement(canvas);
    case Kind::creativeProposal:
        return paintCreativeProposal(canvas);
    case Kind::premiumPortfolio:
        return paintPremiumPortfolio(canvas);
    case Kind::corporateLetter:
        return paintCorporateLetter(canvas);
    case Kind::productShowcase:
        return paintProductShowcase(canvas);
    case Kind::financialSummary:
        return paintFinancialSummary(canvas);
    }
}

// The header and address block have fixed places, while everything below the item rows moves down
// with their number. Text taken from the sale that could be long, such as the company and customer
// names, is elided to one line.
void TemplatePreview::paintInvoice(Canvas &c) const
{
    using S = Canvas::Style;
    const auto value = [&](const char *key) { return m_sample.value(key).toString(); };
    c.box(QRectF(0, 0, kWidth, 40), c.accent, 0);
    c.text(QRectF(12, 0, 170, 40), value("company"),
        {.size = 11, .color = Qt::white, .bold = true, .elide = true});
    c.text(QRectF(150, 0, 138, 40), QStringLiteral("TAX INVOICE"),
        {.size = 10, .color = Qt::white, .bold = true, .align = Qt::AlignRight | Qt::AlignVCenter});
    c.text(QRectF(12, 46, 276, 12), QStringLiteral("Address: 123 Duroriro Street, City - 123456"),
        {.size = 7});
    c.text(QRectF(12, 58, 276, 12),
        QStringLiteral("GSTIN: 08ABCDE1234F1Z5 | Phone: +91 98765 43210"), {.size = 7});
    c.text(QRectF(12, 76, 140, 14), QStringLiteral("Bill To:"),
        {.size = 8, .color = c.accent, .bold = true});
    c.text(QRectF(12, 90, 140, 14), value("customer"), {.size = 8, .bold = true, .elide = true});
    c.text(QRectF(12, 104, 140, 12), QStringLiteral("Customer Address Line 1"), {.size = 7});
    c.text(QRectF(12, 116, 140, 12), QStringLiteral("City, State - 123456"), {.size = 7});
    const S right {.size = 7, .align = Qt::AlignRight | Qt::AlignVCenter};
    c.text(QRectF(150, 90, 138, 12), QStringLiteral("Invoice No: ") + value("voucher"), right);
    c.text(QRectF(150, 102, 138, 12), QStringLiteral("Date: ") + value("date"), right);
    c.text(QRectF(150, 114, 138, 12), QStringLiteral("GST: L/GST-18%"), right);

    // Column shares of the table's 276 units. They add up to 12, so one share is 23 units and the
    // columns start at 12, 35, 127, 173 and 219 and end at 288. A row must not have more cells
    // than there are widths.
    const qreal widths[] = {1, 4, 2, 2, 3};
    const qreal unit = 276 / 12.0;
    const auto row = [&](qreal y, const QStringList &cells, bool bold) {
        qreal x = 12;
        for (int i = 0; i < cells.size(); ++i) {
            // Each cell is inset by 2 on both sides to keep neighbouring columns apart. The last
            // column is right-aligned so that the amounts line up, and the header goes through the
            // same code to match.
            c.text(QRectF(x + 2, y, widths[i] * unit - 4, 16), cells[i],
                {.size = 7,
                    .bold = bold,
                    .align = (i == 4 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter});
            x += widths[i] * unit;
        }
    };
    c.box(QRectF(12, 134, 276, 16), faded(c.accent, 0.1), 2);
    c.p.setPen(QPen(faded(c.accent, 0.3), 0.8));
    // Draws an outline only, because no brush has been set on the painter by this point; a brush
    // set earlier would cover the tint beneath.
    c.p.drawRect(QRectF(12, 134, 276, 16));
    row(134, {"S.N", "Item Description", "Qty", "Rate", "Amount"}, true);
    qreal y = 150;
    const QVariantList items = m_sample.value("items").toList();
    for (int i = 0; i < items.size(); ++i) {
        const Row item = items.at(i).toMap();
        const int qty = item.value("qty").toInt();
        const int amount = item.value("amount").toString().toInt();
        // The rate is worked out from the amount in whole rupees, so 1000 for 3 pieces shows ₹333.
        // A quantity of 0 shows ₹0 instead of dividing by zero.
        row(y,
            {QString::number(i + 1), item.value("name").toString(),
                QStringLiteral("%1 PCS").arg(qty),
                QStringLiteral("₹%1").arg(qty ? amount / qty : 0),
                QStringLiteral("₹%1").arg(amount)},
            false);
        c.p.setPen(QPen(paperRule(), 0.6));
        c.p.drawLine(QPointF(12, y + 16), QPointF(288, y + 16));
        y += 16;
    }
    // The foot hangs from this y and needs 86 units below it, down to the signature's caption.
    // With two items y is 192; with nine it is 304 and the foot ends at 390, the last count that
    // fits above the page's edge at 400.
    y += 10;
    c.text(QRectF(12, y, 150, 12), QStringLiteral("Terms & Conditions:"),
        {.size = 7, .color = c.accent, .bold = true});
    const int half = taxHalf(m_sample);
    const QStringList totals {QStringLiteral("Subtotal: ₹") + value("subtotal"),
        QStringLiteral("CGST (9%): ₹%1").arg(half), QStringLiteral("SGST (9%): ₹%1").arg(half)};
    for (int i = 0; i < 3; ++i)
        c.text(QRectF(12, y + 12 * (i + 1), 175, 12),
            QStringList {"• Payment due within 30 days", "• Goods once sold will not be taken back",
                "• Subject to local jurisdiction"}[i],
            {.size = 5.5, .elide = true});
    // Shares its height with the terms at the left, whose boxes reach to 187 while these start at
    // 160. Right alignment keeps the short totals clear of them.
    for (int i = 0; i < totals.size(); ++i)
        c.text(QRectF(160, y + 12 * i, 128, 12), totals[i], right);
    // Starts just below the third total, which ends at y + 36.
    c.box(QRectF(196, y + 38, 92, 16), c.accent, 8);
    c.text(QRectF(196, y + 38, 92, 16), QStringLiteral("Total: ₹") + value("total"),
        {.size = 7.5, .color = Qt::white, .bold = true, .align = Qt::AlignCenter});
    y += 66;
    c.text(QRectF(12, y, 150, 14), QStringLiteral("Thank you for your business!"),
        {.size = 7, .color = c.accent, .italic = true});
    c.p.setPen(QPen(Qt::black, 0.8));
    c.p.drawLine(QPointF(218, y + 6), QPointF(288, y + 6));
    c.text(QRectF(196, y + 8, 92, 12), QStringLiteral("Authorized Signature"), right);
}

void TemplatePreview::paintExecutiveReport(Canvas &c) const
{
    // The two texts in this band have overlapping boxes and are kept apart by their opposite
    // alignment.
    c.box(QRectF(0, 0, kWidth, 40), c.accent, 0);
    c.text(QRectF(12, 0, 200, 40), QStringLiteral("EXECUTIVE REPORT - Q4 2024"),
        {.size = 9, .color = Qt::white, .bold = true});
    c.text(QRectF(180, 0, 108, 40), QStringLiteral("CONFIDENTIAL"),
        {.size = 8, .color = Qt::white, .bold = true, .align = Qt::AlignRight | Qt::AlignVCenter});
    c.heading(QRectF(16, 52, 268, 18), QStringLiteral("Performance Overview"));
    c.tile(QRectF(16, 76, 128, 66), kGreen, {"Revenue", "₹2.5M", "+15%"});
    c.tile(QRectF(156, 76, 128, 66), kBlue, {"Profit", "₹450K", "+8%"});
    c.heading(QRectF(16, 154, 268, 18), QStringLiteral("Key Metrics"));
    c.pair(178, "Customer Satisfaction", "94%", c.accent);
    c.pair(198, "Market Share", "23%", c.accent);
    c.pair(218, "Employee Retention", "87%", c.accent);
    c.box(QRectF(16, 246, 268, 90), kLightGrey, 8);
    c.heading(QRectF(26, 254, 248, 16), QStringLiteral("Recommendations"), 10);
    const QStringList lines {"• Expand digital marketing efforts",
        "• Invest in R&D for new products", "• Optimize supply chain efficiency"};
    // The three lines start at 274, 292 and 310 and end at 326, inside the grey panel that ends at
    // 336. A fourth would run over its edge.
    for (int i = 0; i < lines.size(); ++i)
        c.text(QRectF(26, 274 + i * 18, 248, 16), lines[i], {.size = 8});
}

void TemplatePreview::paintMinimalistStatement(Canvas &c) const
{
    c.heading(QRectF(16, 20, 268, 22), QStringLiteral("FINANCIAL STATEMENT"), 14);
    c.text(QRectF(16, 44, 268, 14), QStringLiteral("Period: Jan 2024 - Dec 2024"),
        {.size = 8, .color = kGrey});
    // The net income below is a literal and not a sum of these rows: 2,50,000 less 1,20,000,
    // 80,000 and 5,000 is 45,000. Change a figure here and that one has to be changed by hand.
    const QList<std::pair<const char *, const char *>> rows {{"Revenue", "₹2,50,000"},
        {"Cost of Goods Sold", "₹1,20,000"}, {"Operating Expenses", "₹80,000"},
        {"Interest Expense", "₹5,000"}};
    qreal y = 74;
    for (const auto &[item, amount] : rows) {
        c.pair(y, QString::fromUtf8(item), QString::fromUtf8(amount), kInk);
        y += 24;
    }
    // After four rows of 24 units y is 170, so the rule lies at 174, the net income at 184 and the
    // note at 218. An added row moves them all down.
    c.p.fillRect(QRectF(16, y + 4, 268, 1), c.accent);
    c.text(QRectF(16, y + 14, 150, 18), QStringLiteral("Net Income"),
        {.size = 10, .color = c.accent, .bold = true});
    c.text(QRectF(150, y + 14, 134, 18), QStringLiteral("₹45,000"),
        {.size = 10, .color = c.accent, .bold = true, .align = Qt::AlignRight | Qt::AlignVCenter});
    c.box(QRectF(16, y + 48, 268, 56), faded(c.accent, 0.1), 8);
    c.text(QRectF(26, y + 52, 248, 48),
        QStringLiteral("This statement reflects the financial position as of December 31, 2024"),
        {.size = 8, .italic = true, .align = Qt::AlignLeft | Qt::AlignVCenter});
}

void TemplatePreview::paintCreativeProposal(Canvas &c) const
{
    // The gradient's end points are in page units, so it runs the full height of the page at any
    // scale. Its top is translucent and tints the white already painted beneath.
    QLinearGradient wash(0, 0, 0, kHeight);
    wash.setColorAt(0, faded(c.accent, 0.1));
    wash.setColorAt(1, Qt::white);
    c.p.fillRect(QRectF(0, 0, kWidth, kHeight), wash);
    c.box(QRectF(16, 16, 268, 44), c.accent, 10);
    c.text(QRectF(16, 16, 268, 44), QStringLiteral("PROJECT PROPOSAL"),
        {.size = 12, .color = Qt::white, .bold = true, .align = Qt::AlignCenter});
    c.heading(QRectF(16, 72, 268, 18), QStringLiteral("Digital Marketing Campaign"));
    c.text(QRectF(16, 92, 268, 40),
        QStringLiteral("Comprehensive digital strategy to boost online presence and drive customer "
                       "engagement."),
        {.size = 8, .align = Qt::AlignLeft | Qt::AlignTop});
    c.heading(QRectF(16, 140, 268, 18), QStringLiteral("Project Timeline"));
    c.tile(QRectF(16, 164, 128, 66), kBlue, {"Phase 1", "Research", "2 weeks"});
    c.tile(QRectF(156, 164, 128, 66), kOrange, {"Phase 2", "Execution", "6 weeks"});
    c.box(QRectF(16, 244, 268, 36), faded(kGreen, 0.1), 8);
    c.text(QRectF(26, 244, 120, 36), QStringLiteral("Total Investment: "), {.size = 9});
    c.text(QRectF(120, 244, 154, 36), QStringLiteral("₹2,50,000"),
        {.size = 10, .color = kGreen, .bold = true});
}

void TemplatePreview::paintPremiumPortfolio(Canvas &c) const
{
    // The upper 240 units stand in for a picture, with a pale disc of radius 20 at its centre,
    // (150, 120).
    const QRectF image(0, 0, kWidth, kHeight * 0.6);
    QLinearGradient sweep(image.topLeft(), image.topRight());
    sweep.setColorAt(0, faded(c.accent, 0.6));
    sweep.setColorAt(1, faded(c.accent, 0.3));
    c.p.fillRect(image, sweep);
    // Without this the disc would get an outline in whatever pen the painter holds.
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(faded(Qt::white, 0.9));
    c.p.drawEllipse(image.center(), 20, 20);
    // QRectF's bottom is exactly top plus height, unlike QRect's, so this is 260.
    const qreal top = image.bottom() + 20;
    c.box(QRectF(16, top, 80, 12), c.accent, 3);
    c.box(QRectF(16, top + 22, 268, 6), paperPlaceholder(), 3);
    c.box(QRectF(16, top + 36, 60, 6), paperPlaceholder(), 3);
    // Three blocks with two gaps of 4 fill the width of 268: each is about 86.7 wide, and the last
    // ends at 284, level with the bars above.
    const qreal block = (268 - 8) / 3.0;
    for (int i = 0; i < 3; ++i)
        c.box(QRectF(16 + i * (block + 4), top + 54, block, 20), faded(c.accent, 0.3), 4);
}

void TemplatePreview::paintCorporateLetter(Canvas &c) const
{
    c.box(QRectF(16, 16, 30, 30), c.accent, 4);
    c.text(QRectF(16, 16, 30, 30), QStringLiteral("ZC"),
        {.size = 9, .color = Qt::white, .bold = true, .align = Qt::AlignCenter});
    c.text(QRectF(54, 16, 200, 16), QStringLiteral("ZAMKO CORP"),
        {.size = 10, .color = c.accent, .bold = true});
    c.text(
        QRectF(54, 32, 200, 14), QStringLiteral("Duroriro Solutions"), {.size = 8, .color = kGrey});
    c.text(QRectF(16, 60, 268, 14), QStringLiteral("Date: January 15, 2024"),
        {.size = 8, .color = kGrey});
    c.text(QRectF(16, 82, 268, 14), QStringLiteral("Dear Mr. Sharma,"), {.size = 8.5});
    const QStringList paragraphs {
        "We are pleased to inform you about our new partnership program that offers exclusive "
        "benefits to our valued clients.",
        "This initiative will provide enhanced services including priority support, advanced "
        "features, and dedicated account management.",
        "We believe this partnership will significantly benefit your business operations and look "
        "forward to continuing our successful collaboration."};
    qreal y = 102;
    // Each paragraph has a box 48 high and a step of 54, leaving at least 6 between them. The
    // three bring y from 102 to 264, where the closing starts.
    for (const QString &paragraph : paragraphs) {
        c.text(
            QRectF(16, y, 268, 48), paragraph, {.size = 8, .align = Qt::AlignLeft | Qt::AlignTop});
        y += 54;
    }
    c.text(QRectF(16, y, 268, 14), QStringLiteral("Best regards,"), {.size = 8.5});
    c.text(QRectF(16, y + 28, 268, 14), QStringLiteral("Anita Desai"),
        {.size = 9, .color = c.accent, .bold = true});
    c.text(QRectF(16, y + 42, 268, 14), QStringLiteral("Partnership Manager"),
        {.size = 8, .color = kGrey});
}

void TemplatePreview::paintProductShowcase(Canvas &c) const
{
    c.box(QRectF(16, 16, 268, 40), c.accent, 8);
    c.text(QRectF(16, 16, 268, 40), QStringLiteral("PRODUCT CATALOG 2024"),
        {.size = 11, .color = Qt::white, .bold = true, .align = Qt::AlignCenter});
    const QList<std::pair<const char *, const char *>> products {{"Laptop Pro", "₹85,000"},
        {"Smartphone X", "₹45,000"}, {"Tablet Plus", "₹35,000"}, {"Headphones", "₹12,000"}};
    const qreal tileWidth = (268 - 10) / 2.0;
    // A tile's width is 0.8 of its height, so 129 wide gives 161.25 high. Two rows with a gap of
    // 10 end at 398.5, just inside the page, so there is no room for a third row.
    const qreal tileHeight = tileWidth / 0.8;
    for (int i = 0; i < products.size(); ++i) {
        // The remainder picks the column and the whole quotient the row: product 3 goes to column
        // 1, row 1, at (155, 237.25).
        const QRectF tile(16 + (i % 2) * (tileWidth + 10), 66 + (i / 2) * (tileHeight + 10),
            tileWidth, tileHeight);
        c.box(tile, kLightGrey, 8);
        c.p.setPen(QPen(paperRule(), 1));
        // Keeps the outline from covering the tile's fill. It stays in force for the glyphs below,
        // which are outlines too.
        c.p.setBrush(Qt::NoBrush);
        c.p.drawRoundedRect(tile, 8, 8);
        const QRectF icon(tile.center().x() - 24, tile.top() + 14, 48, 48);
        c.box(icon, faded(c.accent, 0.1), 8);
        // The device drawn by its place in the grid: laptop, phone, tablet, then headphones.
        const QRectF glyph = icon.adjusted(14, 14, -14, -14);
        // Set anew for each tile, since the border and the texts of the tile before have changed
        // the pen.
        c.p.setPen(QPen(c.accent, 1.6));
        // Tied to the order of the product list by index alone, so reordering the products without
        // these cases puts the wrong glyph beside a name. A product past the third gets the last
        // glyph.
        switch (i) {
        case 0:
            c.p.drawRect(glyph.adjusted(2, 2, -2, -6));
            c.p.drawLine(glyph.bottomLeft(), glyph.bottomRight());
            break;
        case 1:
            c.p.drawRoundedRect(glyph.adjusted(5, 0, -5, 0), 2, 2);
            break;
        case 2:
            c.p.drawRoundedRect(glyph.adjusted(2, 0, -2, 0), 2, 2);
            break;
        default:
            // Arc angles are in sixteenths of a degree, counted anticlockwise from the right, so
            // this is the upper half of the circle. The two ear pieces hang from its ends at mid
            // height.
            c.p.drawArc(glyph, 0, 180 * 16);
            c.p.drawRect(QRectF(glyph.left(), glyph.center().y(), 4, 8));
            c.p.drawRect(QRectF(glyph.right() - 4, glyph.center().y(), 4, 8));
            break;
        }
        c.text(QRectF(tile.left(), icon.bottom() + 10, tile.width(), 16),
            QString::fromUtf8(products[i].first),
            {.size = 8.5, .bold = true, .align = Qt::AlignCenter});
        c.text(QRectF(tile.left(), icon.bottom() + 28, tile.width(), 16),
            QString::fromUtf8(products[i].second),
            {.size = 8.5, .color = c.accent, .align = Qt::AlignCenter});
    }
}

void TemplatePreview::paintFinancialSummary(Canvas &c) const
{
    c.heading(QRectF(16, 20, 268, 22), QStringLiteral("FINANCIAL SUMMARY"), 14);
    c.text(QRectF(16, 44, 268, 14), QStringLiteral("Year Ending December 2024"),
        {.size = 8, .color = kGrey});
    // These tiles have two lines instead of three, so 52 is high enough: the figure ends at 107
    // and the tile at 120.
    c.tile(QRectF(16, 68, 128, 52), kGreen, {"Total Assets", "₹15.2M"});
    c.tile(QRectF(156, 68, 128, 52), kBlue, {"Net Worth", "₹8.7M"});
    c.heading(QRectF(16, 134, 268, 18), QStringLiteral("Key Ratios"));
    c.pair(158, "Current Ratio", "2.1", c.accent);
    c.pair(178, "Debt-to-Equity", "0.45", c.accent);
    c.pair(198, "ROI", "18.5%", c.accent);
    c.box(QRectF(16, 226, 268, 48), faded(c.accent, 0.1), 8);
    c.text(QRectF(26, 226, 248, 48),
        QStringLiteral("Strong financial position with healthy growth indicators"),
        {.size = 8, .italic = true});
}

} // namespace torvane
