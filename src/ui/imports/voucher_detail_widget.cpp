/*
 * Turns one record into a credit note page of fixed size. The constructor puts a header with a
 * close button on top and fills a scrolling body from helpers, which take their values from the
 * record. Texts come through BusyRecord::text with a fallback for missing fields, and amounts
 * through NumberText; nothing is added up here. The helpers create widgets without a parent, and
 * ownership passes to the page once their layouts are joined to it, so a widget that is left out
 * of a layout would be leaked.
 */
#include "ui/imports/voucher_detail_widget.h"

#include "core/number_text.h"
#include "services/imports/busy/busy_record.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

QLabel *docLabel(const QString &text, const char *look)
{
    auto *out = new GlyphLabel(text);
    out->setProperty("look", look);
    out->setWordWrap(true);
    return out;
}

// A small caption above a value in stronger type; the party, number, date and tax boxes share it.
QWidget *detailInfoCard(const QString &label, const QString &value)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("creditNoteInfo"));
    card->setProperty("look", "docInfo");
    auto *column = new QVBoxLayout(card);
    column->addWidget(docLabel(label, "caption"));
    column->addWidget(docLabel(value, "strong"));
    return card;
}

QWidget *header(const QString &company)
{
    auto *bar = new QFrame;
    bar->setObjectName(QStringLiteral("creditNoteHeader"));
    bar->setProperty("look", "docHeader");
    auto *row = new QHBoxLayout(bar);
    auto *titles = new QVBoxLayout;
    titles->addWidget(docLabel(company, "docTitle"));
    titles->addWidget(docLabel(QStringLiteral("Credit Note Document"), "docSubtitle"));
    row->addLayout(titles, 1);
    auto *close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName(QStringLiteral("creditNoteClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(close->toolTip());
    close->setProperty("look", "onBannerIcon");
    // The button is the connection's context, so the handler goes away with it. Outside a
    // BottomSheet the lookup gives null and the click does nothing; inside one, the empty QVariant
    // stands for no answer.
    QObject::connect(close, &QPushButton::clicked, close, [close] {
        if (BottomSheet *sheet = BottomSheet::of(close))
            sheet->finish(QVariant());
    });
    row->addWidget(close);
    return bar;
}

// One account line: DR when it has a debit amount, CR otherwise.
QWidget *detailEntryLine(const Row &entry, int index)
{
    // The debit alone picks the side. A debit of "250" gives DR and shows 250, even when a credit
    // is present; a debit that reads as 0 or less gives CR and shows the credit amount.
    const double debit = NumberText::read(entry.value(QStringLiteral("debit_amount")).toString());
    const bool isDebit = debit > 0;
    const char *tone = isDebit ? "negative" : "positive";
    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("creditNoteLine"));
    line->setProperty("look", "docLine");
    // `index` starts at 0, so the second and fourth lines carry the flag and the rows can be
    // striped.
    line->setProperty("odd", index % 2 == 1);
    auto *row = new QHBoxLayout(line);
    auto *badge = docLabel(isDebit ? QStringLiteral("DR") : QStringLiteral("CR"), "docSide");
    badge->setProperty("ink", tone);
    badge->setProperty("tint", tone);
    badge->setObjectName(QStringLiteral("creditNoteSide"));
    row->addWidget(badge);
    row->addWidget(
        docLabel(BusyRecord::text(entry, {"account"}, QStringLiteral("Service/Product")), "text"),
        1);
    // Reads the field of the side chosen above, so that the figure agrees with the badge and its
    // colour.
    QLabel *amount = docLabel(
        NumberText::rupees(NumberText::read(
            entry.value(isDebit ? QStringLiteral("debit_amount") : QStringLiteral("credit_amount"))
                .toString())),
        "strong");
    amount->setProperty("ink", tone);
    row->addWidget(amount);
    return line;
}

// A head row followed by one line for each item of `entries`, in the record's order. When the
// field is missing the list is empty and the head stands alone.
QWidget *entriesTable(const Row &record)
{
    auto *table = new QFrame;
    table->setObjectName(QStringLiteral("creditNoteLines"));
    table->setProperty("look", "docTable");
    auto *column = new QVBoxLayout(table);
    // With no margins or spacing, the rows touch each other and the frame, as in a printed table.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *head = new QFrame;
    head->setProperty("look", "docTableHead");
    auto *headRow = new QHBoxLayout(head);
    // The description takes the stretch here as the account text does in the lines, which keeps
    // both the AMOUNT heading and the figures on the right.
    headRow->addWidget(docLabel(QStringLiteral("DESCRIPTION OF GOODS/SERVICES"), "docHeadCell"), 1);
    headRow->addWidget(docLabel(QStringLiteral("AMOUNT"), "docHeadCell"));
    column->addWidget(head);
    const QVariantList entries = record.value(QStringLiteral("entries")).toList();
    for (int i = 0; i < entries.size(); ++i)
        column->addWidget(detailEntryLine(entries[i].toMap(), i));
    return table;
}

// Three boxes of equal width, since each gets a stretch of 1. A field without a value falls back
// to "0" and still has its box. The first pair in the list spells out its type and the others take
// it from there.
QWidget *taxBreakdown(const Row &record)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(docLabel(QStringLiteral("TAX BREAKDOWN"), "strong"));
    auto *row = new QHBoxLayout;
    // The reader keeps no rate, so the tax boxes name none.
    for (const auto &[label, key] :
        {std::pair {"Subtotal", "subtotal"}, {"CGST", "cgst"}, {"SGST", "sgst"}})
        row->addWidget(detailInfoCard(QString::fromLatin1(label),
                           NumberText::rupees(NumberText::read(
                               BusyRecord::text(record, {key}, QStringLiteral("0"))))),
            1);
    column->addLayout(row);
    return box;
}

// The total is read from the record under one of two field names. It is not worked out from the
// lines or the tax boxes, so the page can't show whether they agree.
QWidget *totalBox(const Row &record)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("creditNoteTotal"));
    box->setProperty("look", "docTotal");
    auto *row = new QHBoxLayout(box);
    auto *texts = new QVBoxLayout;
    texts->addWidget(docLabel(QStringLiteral("TOTAL CREDIT AMOUNT"), "strong"));
    texts->addWidget(docLabel(QStringLiteral("Including all taxes"), "muted"));
    row->addLayout(texts, 1);
    auto *total = docLabel(NumberText::rupees(NumberText::read(
                               BusyRecord::text(record, {"total_amount", "tmpTotalAmt"}, "0"))),
        "docTotalAmount");
    total->setObjectName(QStringLiteral("creditNoteTotalAmount"));
    row->addWidget(total);
    return box;
}

// Fixed wording that does not depend on the record. The bullets lie outside ASCII, hence fromUtf8.
QWidget *terms()
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("creditNoteTerms"));
    box->setProperty("look", "outlineNote");
    auto *column = new QVBoxLayout(box);
    column->addWidget(docLabel(QStringLiteral("TERMS & CONDITIONS"), "strong"));
    for (const char *line : {"• This is a system generated credit note.",
             "• Amount will be adjusted in future invoices.",
             "• For queries, contact our accounts department."})
        column->addWidget(docLabel(QString::fromUtf8(line), "muted"));
    return box;
}

// Empty when there is no organization state or it holds no name, and the header's title is then
// blank. It is read while the page is built, so a later change does not reach an open document.
QString companyName()
{
    const OrganizationState *state = AppState::organization();
    return state && state->organizationName() ? *state->organizationName() : QString();
}

} // namespace

VoucherDetailWidget::VoucherDetailWidget(const Row &record, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("creditNoteDocument"));
    // The size does not grow with the record: a long list of lines scrolls inside the body while
    // the header stays in place.
    setFixedSize(700, 900);
    // A QWidget subclass needs this attribute for a style sheet to paint its background.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "pageBase");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(header(companyName()));
    auto *body = new QWidget;
    auto *parts = new QVBoxLayout(body);
    parts->setContentsMargins(20, 16, 20, 16);
    auto *title = docLabel(QStringLiteral("CREDIT NOTE"), "headline");
    title->setAlignment(Qt::AlignCenter);
    parts->addWidget(title);
    // Two field names are offered for each of these values, so a record can use either; the last
    // argument is what shows when there is no value.
    parts->addWidget(detailInfoCard(QStringLiteral("Party"),
        BusyRecord::text(record, {"account", "MasterName1"}, QStringLiteral("Customer"))));
    auto *pair = new QHBoxLayout;
    pair->addWidget(detailInfoCard(QStringLiteral("Credit Note No."),
        BusyRecord::text(record, {"voucher_number", "VchNo"}, QStringLiteral("N/A"))));
    pair->addWidget(detailInfoCard(QStringLiteral("Date"),
        BusyRecord::text(record, {"voucher_date", "Date"}, QStringLiteral("N/A"))));
    parts->addLayout(pair);
    parts->addWidget(entriesTable(record));
    parts->addWidget(taxBreakdown(record));
    parts->addWidget(totalBox(record));
    parts->addWidget(terms());
    // Takes up the spare height, which keeps a short note at the top of the page.
    parts->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Hands `body` over to the scroll area. It comes after the layout is set, because a layout
    // added later would leave the contents invisible.
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

BottomSheet *VoucherDetailWidget::open(QWidget *context, const Row &record)
{
    return BottomSheet::open(
        context, new VoucherDetailWidget(record), {.placement = BottomSheet::Placement::Center});
}

// Goes through the value's text, so a QVariant holding a number and one holding a string take the
// same path.
QString VoucherDetailWidget::formatAmount(const QVariant &value)
{
    return NumberText::twoDecimals(NumberText::read(value.toString()));
}

} // namespace torvane
