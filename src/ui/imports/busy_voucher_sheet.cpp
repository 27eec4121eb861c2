/*
 * Builds the details sheet of one cash or journal voucher. The static open method picks the
 * wording for the voucher kind, finds the voucher map in the review row, stacks an information
 * card above an account entries card in a scroll area and hands the finished widget to
 * BottomSheet. Nothing is kept between calls: the helpers get the voucher, the wording and the
 * layouts as arguments. Missing fields fall back to a placeholder, so an incomplete voucher still
 * draws.
 */
#include "ui/imports/busy_voucher_sheet.h"

#include "core/number_text.h"
#include "services/imports/busy/busy_record.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/text_look.h"
#include "ui/imports/busy_cash_rows.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The wording that differs between voucher kinds, chosen once per opened sheet.
struct SheetKind
{
    QString title;
    QString type;
    // Goes to BusyCashRows::entriesOf along with the voucher; this code never draws it itself.
    QString entryText;
    // True adds the voucher's own narration to the information card; only the journal wording sets
    // it.
    bool narration;
};

// Compares the kind exactly, case included. Any value other than "Payment" and "Receipt", so
// "Contra" too, gets the journal wording.
SheetKind sheetKindOf(const QString &kind)
{
    if (kind == QLatin1String("Payment"))
        return {QStringLiteral("Payment Voucher Details"), QStringLiteral("Payment Voucher"),
            QStringLiteral("Payment Entry"), false};
    if (kind == QLatin1String("Receipt"))
        return {QStringLiteral("Receipt Voucher Details"), QStringLiteral("Receipt Voucher"),
            QStringLiteral("Receipt Entry"), false};
    return {QStringLiteral("Journal Voucher Details"), QStringLiteral("Journal Voucher"),
        QStringLiteral("Journal Entry"), true};
}

using Size = TypeScale::Size;

// The label starts without a parent; the layout it joins gives it to the widget that layout
// serves.
QLabel *sheetLabel(const QString &text, const char *ink = "text", bool bold = false)
{
    auto *out = new GlyphLabel(text);
    TextLook::set(out, ink, bold);
    return out;
}

// Returns the frame and sets `column` to the layout installed on it. The bold heading is already
// in place, so whatever a caller adds lands below it.
QFrame *card(const QString &heading, QVBoxLayout *&column)
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("voucherSheetCard"));
    frame->setProperty("look", "docInfo");
    column = new QVBoxLayout(frame);
    column->addWidget(TextLook::label(heading, Size::Body, "text", true));
    return frame;
}

void addInfoLine(QVBoxLayout *column, const QString &label, const QString &value)
{
    auto *line = new QHBoxLayout;
    auto *name = sheetLabel(label, "muted");
    // The same fixed width on each line keeps the colons and values in one column.
    name->setFixedWidth(110);
    line->addWidget(name);
    line->addWidget(sheetLabel(QStringLiteral(": "), "muted"));
    auto *text = sheetLabel(value);
    // The object name is built from the label without its spaces: "Total Amount" gives
    // "voucherInfoTotalAmount".
    text->setObjectName(QStringLiteral("voucherInfo") + QString(label).remove(QLatin1Char(' ')));
    line->addWidget(text, 1);
    // The labels get their parent, the card, only when the line joins the card's column here.
    column->addLayout(line);
}

QWidget *infoCard(const Row &voucher, const SheetKind &kind)
{
    QVBoxLayout *column = nullptr;
    QFrame *frame = card(QStringLiteral("Voucher Information"), column);
    const QString none = QStringLiteral("N/A");
    addInfoLine(column, QStringLiteral("Voucher No"),
        BusyRecord::text(voucher, {"voucher_number", "VchNo"}, none));
    addInfoLine(
        column, QStringLiteral("Date"), BusyRecord::text(voucher, {"voucher_date", "Date"}, none));
    // A voucher without a total is formatted as zero rupees, not as "N/A" like the text fields.
    addInfoLine(column, QStringLiteral("Total Amount"),
        NumberText::rupees(
            NumberText::read(BusyRecord::text(voucher, {"total_amount"}, QStringLiteral("0")))));
    addInfoLine(column, QStringLiteral("Type"), kind.type);
    if (kind.narration)
        addInfoLine(column, QStringLiteral("Narration"),
            BusyRecord::text(voucher, {"narration", "Narration"}, none));
    return frame;
}

// Only an amount above zero is written in rupees; a missing, zero or negative one becomes a muted
// dash. An entry with debit 500 and credit 0 thus shows one figure and one dash.
QLabel *amountCell(const QVariant &value, const char *ink)
{
    const double amount
        = NumberText::read(value.isValid() ? value.toString() : QStringLiteral("0"));
    auto *cell = amount > 0 ? sheetLabel(NumberText::rupees(amount), ink, true)
                            : sheetLabel(QStringLiteral("-"), "muted");
    cell->setAlignment(Qt::AlignCenter);
    return cell;
}

QWidget *entryLine(const Row &entry, int index)
{
    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("voucherEntryLine"));
    line->setProperty("look", "docLine");
    // The index starts at 0, so the second, fourth and later even lines carry true and can be
    // styled apart.
    line->setProperty("odd", index % 2 == 1);
    auto *row = new QHBoxLayout(line);
    row->addWidget(sheetLabel(BusyRecord::text(entry, {"account"}, QStringLiteral("N/A"))), 3);
    row->addWidget(amountCell(entry.value(QStringLiteral("debit_amount")), "negative"), 2);
    row->addWidget(amountCell(entry.value(QStringLiteral("credit_amount")), "positive"), 2);
    const QString narration = BusyRecord::text(entry, {"short_narration"});
    auto *note = sheetLabel(narration.isEmpty() ? QStringLiteral("-") : narration, "muted");
    QFont slanted = note->font();
    slanted.setItalic(true);
    note->setFont(slanted);
    // The tooltip takes the narration itself, not the dash, so an entry without one gets no
    // tooltip.
    note->setToolTip(narration);
    note->setMinimumWidth(0);
    row->addWidget(note, 2);
    return line;
}

QWidget *entriesCard(const RowList &entries)
{
    QVBoxLayout *column = nullptr;
    QFrame *frame = card(QStringLiteral("Account Entries"), column);
    // Returns before the column headings are added, so an empty card shows just this notice.
    if (entries.isEmpty()) {
        auto *none = sheetLabel(QStringLiteral("No account entries found"), "muted");
        none->setObjectName(QStringLiteral("noAccountEntries"));
        column->addWidget(none);
        return frame;
    }
    auto *header = new QHBoxLayout;
    // The shares 3, 2, 2, 2 repeat the stretch factors in entryLine; change both together or the
    // headings no longer stand over their columns.
    const std::pair<const char *, int> heads[] {
        {"Account Name", 3}, {"Debit Amount", 2}, {"Credit Amount", 2}, {"Narration", 2}};
    for (const auto &[text, share] : heads)
        header->addWidget(sheetLabel(QString::fromLatin1(text), "text", true), share);
    column->addLayout(header);
    for (int i = 0; i < entries.size(); ++i)
        column->addWidget(entryLine(entries[i], i));
    return frame;
}

} // namespace

BottomSheet *BusyVoucherSheet::open(QWidget *context, const QString &kind, const Row &row)
{
    const SheetKind sheetKind = sheetKindOf(kind);
    const QVariant carried = row.value(BusyCashRows::kVoucher);
    const Row voucher = carried.isValid() ? carried.toMap() : row;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("busyVoucherSheet"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 12, 20, 20);
    addSheetHandle(column);
    column->addWidget(
        TextLook::label(QStringLiteral("🧾  ") + sheetKind.title, Size::Title, "text", true));
    // The title stays in the outer column while only the cards in this body scroll.
    auto *body = new QWidget;
    auto *cards = new QVBoxLayout(body);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->addWidget(infoCard(voucher, sheetKind));
    cards->addWidget(entriesCard(BusyCashRows::entriesOf(voucher, sheetKind.entryText)));
    // Spare height goes to this stretch, so the cards stay at the top instead of being pulled
    // apart.
    cards->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    // The sheet never takes more than four fifths of the window.
    if (context && context->window())
        content->setMaximumHeight(context->window()->height() * 4 / 5);
    column->addWidget(scroll, 1);
    return BottomSheet::open(context, content);
}

} // namespace torvane
