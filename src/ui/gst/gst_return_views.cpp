/*
 * Turns lists of GstLine into table configurations and builds the fixed parts around them: cards,
 * titles, two tabs of static text and a help sheet. Amounts are formatted as text before they
 * enter a row, and a cell whose colour depends on its figure carries that colour in a second entry
 * of the same row. GstWorksheet works out the running balances and totals. Nothing is remembered
 * between calls, so a table must be filled again when its lines change.
 */
#include "ui/gst/gst_return_views.h"

#include "core/number_text.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/look_markup.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"
#include "ui/tables/centralized_data_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

// A row's text colour, kept in the row as its role's number.
QVariant gstColor(AppTheme::Role role)
{
    return int(role);
}

// With no role given, the column falls back to the table's own text colour; the two settings are
// kept opposite here so that they can't disagree.
TableColumnConfig textColumn(const QString &label, const QString &key, int flex,
    std::optional<AppTheme::Role> color = std::nullopt, bool numeric = false)
{
    TableColumnConfig c;
    c.label = label;
    c.key = key;
    c.flex = flex;
    c.isNumeric = numeric;
    c.textRole = color;
    c.useTableTextColor = !color;
    return c;
}

// A numeric column whose colour is chosen cell by cell. The role is read from the entry named
// after the key plus "Color", so "cgst" looks up "cgstColor"; a row that fills such a column has
// to supply both entries.
TableColumnConfig coloured(const QString &label, const QString &key, int flex)
{
    TableColumnConfig c = textColumn(label, key, flex, std::nullopt, true);
    c.useTableTextColor = false;
    // The key is captured by value because the function outlives this call inside the column's
    // configuration.
    c.cellRole = [key](const Row &row) {
        return std::optional<AppTheme::Role>(AppTheme::Role(row.value(key + "Color").toInt()));
    };
    return c;
}

// A purchase's tax shows as credit taken: "-₹" in green.
QString sideText(const GstLine &line, Money amount)
{
    // Only the sign given to the formatter changes: a purchase tax of 180 is shown as -180, and
    // one of -50 as 50.
    return GstReturnViews::rupees(line.isPurchase() ? -amount : amount);
}

} // namespace

// The sign is taken off first and put back in front of the currency symbol, so -1500 is formatted
// as 1500 behind "-₹" and the minus never lands between symbol and digits. Zero isn't below
// Money() and gets no minus.
QString GstReturnViews::rupees(Money amount, bool decimals)
{
    const bool negative = amount < Money();
    const double value = (negative ? -amount : amount).toDouble();
    return (negative ? QStringLiteral("-₹") : QStringLiteral("₹"))
        + (decimals ? NumberText::indianTwoDecimals(value) : NumberText::indian(value));
}

// The layout makes the child a child of the frame, so the caller has only the returned card to
// place.
QWidget *GstReturnViews::card(QWidget *child)
{
    auto *frame = new QFrame;
    frame->setObjectName("gstCard");
    frame->setProperty("look", "card");
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(child);
    return frame;
}

// Hands the empty value label back through valueLabel so that the caller can set the figure later.
// The pointer is written without a test and must not be null; the label itself belongs to the card
// and goes with it.
QWidget *GstReturnViews::summaryCard(
    const QString &title, const QString &objectName, const char *ink, QLabel **valueLabel)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    auto *caption = new GlyphLabel(title);
    caption->setProperty("look", "muted");
    auto *value = new GlyphLabel;
    value->setObjectName(objectName);
    TextLook::set(value, TypeScale::Size::Headline, ink, true);
    column->addWidget(caption);
    column->addWidget(value);
    *valueLabel = value;
    return card(box);
}

QLabel *GstReturnViews::title(const QString &text)
{
    auto *label = new GlyphLabel(text);
    label->setProperty("look", "title");
    return label;
}

QWidget *GstReturnViews::sampleBadge()
{
    auto *badge = new GlyphLabel(QStringLiteral("Sample"));
    badge->setObjectName("sampleBadge");
    badge->setProperty("look", "gstSampleBadge");
    badge->setToolTip(QStringLiteral("Example content, not this organization's figures"));
    return badge;
}

// Lists at most kSummaryRows lines, while the balances and totals are worked out from the full
// list. With more lines than that, the total row is therefore larger in scope than the rows above
// it.
void GstReturnViews::fillSummaryTable(CentralizedDataTable *table, const QList<GstLine> &lines)
{
    CentralizedDataTable::Config c;
    c.columns = {textColumn("Voucher Type", "voucherType", 1),
        textColumn("Invoice No.", "invoiceNo", 2, AppTheme::Role::PurpleAccent),
        textColumn("Date", "date", 2), textColumn("Party Name", "partyName", 2),
        textColumn("Taxable Value", "taxableValue", 2, AppTheme::Role::Positive, true),
        textColumn("CGST", "cgst", 2, AppTheme::Role::Link, true),
        textColumn("SGST", "sgst", 2, AppTheme::Role::Warning, true),
        textColumn("IGST", "igst", 1, AppTheme::Role::AnalysisTeal, true),
        textColumn("Total", "total", 2, AppTheme::Role::PurpleAccent, true),
        coloured("Running Tax Balance", "running", 2)};
    // Read by the same index as the lines below, so it has to keep their order and hold an entry
    // for each line shown.
    const QList<Money> running = GstWorksheet::runningBalances(lines);
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), kSummaryRows); ++i) {
        const GstLine &line = lines.at(i);
        // A line without a taxable value shows a dash, which keeps it apart from a real zero. A
        // running balance below zero takes the Positive role; zero and above take Negative.
        c.rows.append(Row {{"voucherType", line.voucherType}, {"invoiceNo", line.invoiceNo},
            {"date", line.date}, {"partyName", line.partyName},
            {"taxableValue", line.taxableValue ? rupees(*line.taxableValue) : QStringLiteral("—")},
            {"cgst", rupees(line.cgst)}, {"sgst", rupees(line.sgst)}, {"igst", rupees(line.igst)},
            {"total", rupees(line.total)}, {"running", rupees(running.at(i))},
            {"runningColor",
                running.at(i) < Money() ? gstColor(AppTheme::Role::Positive)
                                        : gstColor(AppTheme::Role::Negative)}});
    }
    const GstWorksheet::TableTotals t = GstWorksheet::tableTotals(lines);
    // With no lines there is nothing to sum, so the total row is left out and the message for an
    // empty table stands alone.
    c.showTotalRow = !lines.isEmpty();
    c.totalRowData = Row {{"invoiceNo", "TOTAL"}, {"taxableValue", rupees(t.taxable)},
        {"cgst", rupees(t.cgst)}, {"sgst", rupees(t.sgst)}, {"igst", rupees(t.igst)},
        {"total", rupees(t.total)}, {"running", rupees(t.running)}};
    auto *empty = new GlyphLabel(QStringLiteral("No GST transactions found"));
    empty->setAlignment(Qt::AlignCenter);
    c.emptyWidget = empty;
    c.height = 400;
    table->setConfig(c);
}

// Lists each line without a limit or a total row. Unlike the summary, where a tax column has one
// fixed colour, the colour here follows the line: purchases use Positive for their type and taxes,
// other lines use the role of the column.
void GstReturnViews::fillDetailsTable(CentralizedDataTable *table, const QList<GstLine> &lines)
{
    CentralizedDataTable::Config c;
    c.columns = {textColumn("Voucher Type", "voucherType", 1), coloured("Type", "type", 1),
        textColumn("Invoice No.", "invoiceNo", 2, AppTheme::Role::PurpleAccent),
        textColumn("Date", "date", 2), textColumn("Party Name", "partyName", 3),
        textColumn("Taxable Value", "taxableValue", 2, AppTheme::Role::Positive, true),
        coloured("CGST", "cgst", 1), coloured("SGST", "sgst", 1), coloured("IGST", "igst", 1),
        coloured("Net GST", "net", 2)};
    for (const GstLine &line : lines) {
        const bool purchase = line.isPurchase();
        // Shown with the sign netGst() gives it, not through sideText(), which would turn a
        // purchase's sign round once more. Its colour likewise follows the sign of the figure and
        // not the kind of line.
        const Money net = line.netGst();
        c.rows.append(Row {{"voucherType", line.voucherType}, {"type", line.type},
            {"typeColor",
                purchase ? gstColor(AppTheme::Role::Positive) : gstColor(AppTheme::Role::Link)},
            {"invoiceNo", line.invoiceNo}, {"date", line.date}, {"partyName", line.partyName},
            {"taxableValue", line.taxableValue ? rupees(*line.taxableValue) : QStringLiteral("—")},
            {"cgst", sideText(line, line.cgst)},
            {"cgstColor",
                purchase ? gstColor(AppTheme::Role::Positive) : gstColor(AppTheme::Role::Link)},
            {"sgst", sideText(line, line.sgst)},
            {"sgstColor",
                purchase ? gstColor(AppTheme::Role::Positive) : gstColor(AppTheme::Role::Warning)},
            {"igst", sideText(line, line.igst)},
            {"igstColor",
                purchase ? gstColor(AppTheme::Role::Positive)
                         : gstColor(AppTheme::Role::AnalysisTeal)},
            {"net", rupees(net)},
            {"netColor",
                net < Money() ? gstColor(AppTheme::Role::Positive)
                              : gstColor(AppTheme::Role::Negative)}});
    }
    auto *empty = new GlyphLabel(QStringLiteral("No GST transactions found"));
    empty->setAlignment(Qt::AlignCenter);
    c.emptyWidget = empty;
    table->setConfig(c);
}

// Takes no lines, since the tab holds only a heading and a note.
QWidget *GstReturnViews::itcReconciliationTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(title(QStringLiteral("ITC Reconciliation (GSTR-2A/2B)")));
    auto *note = new GlyphLabel(QStringLiteral(
        "Reconciling input tax credit with GSTR-2A/2B is not available here: no purchase "
        "register is uploaded and nothing is downloaded from the GST portal."));
    note->setObjectName("itcNote");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    // Takes up the spare height, so the heading and note stay at the top.
    column->addStretch(1);
    return page;
}

QWidget *GstReturnViews::validationReportTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(24, 24, 24, 24);
    auto *head = new QHBoxLayout;
    head->addWidget(title(QStringLiteral("Validation Report")));
    head->addWidget(sampleBadge());
    head->addStretch(1);
    column->addLayout(head);
    auto *note = new GlyphLabel(QStringLiteral(
        "No validation runs here: the checks below show what a validation covers, not results "
        "for this organization's return."));
    note->setObjectName("validationNote");
    note->setWordWrap(true);
    column->addWidget(note);
    // Kept to plain ASCII, because the loop below reads these strings as Latin-1; other characters
    // in UTF-8 source would come out garbled.
    const std::pair<const char *, const char *> checks[]
        = {{"GSTIN Validation", "All GSTINs are valid."},
            {"Invoice Number Format", "All invoice numbers are in the correct format."},
            {"Tax Calculation", "Tax amounts are calculated correctly."},
            {"HSN Code Validation", "All HSN codes are valid."},
            {"Place of Supply", "Place of supply is correct for all invoices."}};
    for (const auto &[name, description] : checks) {
        auto *row = new GlyphLabel;
        // The two-argument arg() fills both places in one pass, so a percent sign in a name can't
        // be taken for a place marker. The texts enter the markup unescaped: a new one containing
        // < or & must be written as an entity. The mutedText marker stays in the string for
        // LookMarkup.
        LookMarkup::set(row,
            QStringLiteral("<b>%1</b><br><span style='color:${mutedText}'>%2</span>"
                           " — <i>Sample</i>")
                .arg(QLatin1String(name), QLatin1String(description)));
        column->addWidget(card(row));
    }
    column->addStretch(1);
    return page;
}

// Matches the exact English title, case included, so renaming a title at a caller without changing
// it here silently yields the general text at the end. The same title also heads the sheet in
// showHelp().
GstReturnViews::Help GstReturnViews::helpFor(const QString &title)
{
    if (title == u"Generate Return")
        return {QStringLiteral("This compiles all your GST data into a draft return format. This "
                               "is a preliminary step where you can review and verify your data. "
                               "No data is sent to GSTN at this stage."),
            QStringLiteral("यह आपके सभी GST डेटा को एक draft return format में compile करता है।")};
    if (title == u"Validate Return")
        return {QStringLiteral("This function checks your generated return against GSTN "
                               "validation rules. It ensures your return is accurate and "
                               "compliant. This is a crucial step to avoid penalties."),
            QStringLiteral("यह function आपके generated return को GSTN validation rules के अनुसार "
                           "check करता है।")};
    if (title == u"File Return")
        return {QStringLiteral("This is the final step to submit your GST return to the GSTN "
                               "portal. Once filed, data is officially submitted to the "
                               "government and cannot be undone. Please ensure all details are "
                               "correct."),
            QStringLiteral("यह GSTN portal पर आपका GST return जमा करने का अंतिम कदम है।")};
    return {QStringLiteral("Information about this feature."), QString()};
}

// Builds the content completely before opening the sheet, and returns the sheet so that the caller
// can follow it. The result may be null.
BottomSheet *GstReturnViews::showHelp(QWidget *context, const QString &title)
{
    const Help help = helpFor(title);
    auto *content = new QWidget;
    content->setObjectName("gstHelpDialog");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    auto *head = new QHBoxLayout;
    auto *bulb = new GlyphLabel(QStringLiteral("💡"));
    bulb->setProperty("textSize", "headline");
    head->addWidget(bulb);
    // The stretch of 1 gives the header the width left beside the bulb.
    head->addLayout(makeSheetHeader(content, title, QStringLiteral("gstHelpClose")), 1);
    column->addLayout(head);
    auto *box = new QFrame;
    box->setObjectName("gstHelpTexts");
    box->setProperty("look", "gstHelpTexts");
    auto *texts = new QVBoxLayout(box);
    texts->setContentsMargins(12, 12, 12, 12);
    // Both tuples must have the same type to form one list. The object names differ in length, but
    // each decays to const char*, which makes the types equal.
    for (const auto &[language, text, name] :
        {std::tuple {QStringLiteral("English:"), help.english, "gstHelpEnglish"},
            std::tuple {QStringLiteral("Hindi:"), help.hindi, "gstHelpHindi"}}) {
        auto *caption = new GlyphLabel(language);
        TextLook::set(caption, "text", true);
        auto *body = new GlyphLabel(text);
        body->setObjectName(QLatin1String(name));
        // Without this the label would guess the format and could read a text that looks like
        // markup as rich text.
        body->setTextFormat(Qt::PlainText);
        body->setWordWrap(true);
        texts->addWidget(caption);
        texts->addWidget(body);
    }
    column->addWidget(box);
    auto *done = new QPushButton(QStringLiteral("Got it"));
    done->setObjectName("gstHelpGotIt");
    done->setProperty("look", "gstDone");
    column->addWidget(done, 0, Qt::AlignRight);
    BottomSheet *sheet = BottomSheet::open(
        context, content, {.placement = BottomSheet::Placement::Center, .maxWidth = 400});
    // The sheet is the context of the connection as well as its captured pointer, so the handler
    // is disconnected when the sheet is destroyed and can't run on a dead one.
    if (sheet)
        QObject::connect(done, &QPushButton::clicked, sheet, [sheet] { sheet->finish({}); });
    return sheet;
}

} // namespace torvane
