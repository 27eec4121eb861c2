/*
 * Lays out one stock journal record as a document and shows it in a centred sheet. The record is
 * read in the constructor and not kept: small builders turn its header, two item lists, accounting
 * entries and totals into widgets, stacked in a scrolling body between a heading and a Close
 * button. Items and entries first become rows of Cell values, which tableOf draws, so the three
 * tables share one drawing path. The builders return widgets without a parent, and the layout they
 * are added to gives them one.
 */
#include "ui/imports/stock_journal_detail_widget.h"

#include "core/number_text.h"
#include "services/imports/busy/busy_record.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <vector>

namespace torvane {

namespace {

QLabel *journalLabel(const QString &text, const char *look = nullptr)
{
    auto *out = new GlyphLabel(text);
    // Without a look the property is not set at all, so style rules that ask for one do not match
    // the label.
    if (look)
        out->setProperty("look", look);
    return out;
}

// An amount goes from text to number to rupee text. The "0" fallback makes a missing one go
// through as zero instead of leaving the cell blank.
QString money(const Row &map, std::initializer_list<const char *> keys)
{
    return NumberText::rupees(NumberText::read(BusyRecord::text(map, keys, QStringLiteral("0"))));
}

// One table cell. The share is its stretch in the row, not a width: in a finished-goods line the
// shares 3, 1, 1, 1, 2 and 2 add up to 10, so the name gets about three tenths. Each line has a
// layout of its own, so columns can line up only while a heading and its lines use the same shares
// in the same order.
struct Cell
{
    QString text;
    int share;
    Qt::Alignment align = Qt::AlignLeft;
    const char *look = nullptr;
};

QWidget *tableLine(const std::vector<Cell> &cells, const char *look, bool odd = false)
{
    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("stockJournalLine"));
    line->setProperty("look", look);
    line->setProperty("odd", odd);
    auto *row = new QHBoxLayout(line);
    for (const Cell &cell : cells) {
        auto *label = journalLabel(cell.text, cell.look);
        label->setAlignment(cell.align | Qt::AlignVCenter);
        row->addWidget(label, cell.share);
    }
    return line;
}

QWidget *tableOf(const QString &heading, const std::vector<Cell> &head,
    const std::vector<std::vector<Cell>> &lines)
{
    auto *table = new QWidget;
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(journalLabel(heading, "journalHeading"));
    // The head is const, so a copy is made before the look of its cells is replaced.
    std::vector<Cell> bold = head;
    for (Cell &cell : bold)
        cell.look = "strong";
    column->addWidget(tableLine(bold, "journalHeadLine"));
    // The odd flag marks the second and fourth lines, at i = 1 and 3, and so on, which lets the
    // style stripe them. With no lines the table is just its heading and column titles.
    for (size_t i = 0; i < lines.size(); ++i)
        column->addWidget(tableLine(lines[i], "docLine", i % 2 == 1));
    return table;
}

// Turns the list under the key into rows of cells; a missing key gives no rows. The hsn flag must
// equal the one passed to itemHead for the same table, or the cells stand one column away from
// their titles.
std::vector<std::vector<Cell>> itemLines(const Row &record, const char *key, bool hsn)
{
    std::vector<std::vector<Cell>> out;
    for (const QVariant &value : record.value(QString::fromLatin1(key)).toList()) {
        const Row line = value.toMap();
        std::vector<Cell> cells {
            {BusyRecord::text(line, {"ItemName"}, QStringLiteral("Unknown Item")), 3}};
        if (hsn)
            cells.push_back({BusyRecord::text(line, {"ItemHSNCode"}, QStringLiteral("-")), 1,
                Qt::AlignHCenter});
        cells.push_back(
            {BusyRecord::text(line, {"Qty"}, QStringLiteral("0")), 1, Qt::AlignHCenter});
        cells.push_back(
            {BusyRecord::text(line, {"UnitName"}, QStringLiteral("Nos")), 1, Qt::AlignHCenter});
        cells.push_back({money(line, {"Price"}), 2, Qt::AlignRight});
        cells.push_back({money(line, {"Amt"}), 2, Qt::AlignRight, "strong"});
        out.push_back(cells);
    }
    return out;
}

// Shares and alignment repeat those in itemLines and have to change together with them.
std::vector<Cell> itemHead(bool hsn)
{
    std::vector<Cell> out {{QStringLiteral("Item Name"), 3}};
    if (hsn)
        out.push_back({QStringLiteral("HSN"), 1, Qt::AlignHCenter});
    out.push_back({QStringLiteral("Qty"), 1, Qt::AlignHCenter});
    out.push_back({QStringLiteral("Unit"), 1, Qt::AlignHCenter});
    out.push_back({QStringLiteral("Rate"), 2, Qt::AlignRight});
    out.push_back({QStringLiteral("Amount"), 2, Qt::AlignRight});
    return out;
}

// Each entry gets both a debit and a credit cell, so one that carries a single side shows the
// other as a zero amount.
QWidget *accountingTable(const Row &record)
{
    std::vector<std::vector<Cell>> lines;
    for (const QVariant &value : record.value(QStringLiteral("AccEntries")).toList()) {
        const Row line = value.toMap();
        lines.push_back(
            {{BusyRecord::text(line, {"AccountName"}, QStringLiteral("Unknown Account")), 4},
                {money(line, {"DrAmt"}), 2, Qt::AlignRight, "debit"},
                {money(line, {"CrAmt"}), 2, Qt::AlignRight, "positive"},
                {BusyRecord::text(line, {"Narration"}), 3, Qt::AlignLeft, "caption"}});
    }
    return tableOf(QStringLiteral("ACCOUNTING ENTRIES"),
        {{QStringLiteral("Account Name"), 4}, {QStringLiteral("Debit"), 2, Qt::AlignRight},
            {QStringLiteral("Credit"), 2, Qt::AlignRight}, {QStringLiteral("Narration"), 3}},
        lines);
}

// The object name goes on the value label, not on the box, so the figure itself can be found. The
// header facts leave it empty.
QWidget *stacked(const QString &label, const QString &value, const QString &objectName = {})
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(journalLabel(label, "caption"));
    auto *text = journalLabel(value, "strong");
    text->setObjectName(objectName);
    column->addWidget(text);
    return box;
}

// The voucher number is passed in ready-made, so this header and the document's heading show the
// same one.
QWidget *billHeader(const Row &record, const QString &number)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("stockJournalBill"));
    box->setProperty("look", "outlineBill");
    auto *column = new QVBoxLayout(box);
    auto *top = new QHBoxLayout;
    top->addWidget(stacked(QStringLiteral("STOCK JOURNAL"),
                       QStringLiteral("Manufacturing Entry - ")
                           + BusyRecord::text(record, {"VchSeriesName"}, QStringLiteral("Main"))),
        1);
    auto *right = new QVBoxLayout;
    // One loop gives both lines the same look and alignment. The date may stand under either of
    // two keys, with "N/A" when neither gives one.
    for (const QString &text : {QStringLiteral("Voucher #") + number,
             QStringLiteral("Date: ")
                 + BusyRecord::text(record, {"Date", "voucher_date"}, QStringLiteral("N/A"))}) {
        auto *label = journalLabel(text, "strong");
        label->setAlignment(Qt::AlignRight);
        right->addWidget(label);
    }
    top->addLayout(right);
    column->addLayout(top);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    auto *facts = new QHBoxLayout;
    // The reader's store stands in when the record has no Busy store tag.
    facts->addWidget(stacked(QStringLiteral("Store Location"),
        BusyRecord::text(record, {"MasterName1", "store_name"}, QStringLiteral("Main Store"))));
    // The transport lies one map deeper. If that map is absent, toMap gives an empty one and the
    // text falls back to "SELF".
    facts->addWidget(stacked(QStringLiteral("Transport"),
        BusyRecord::text(record.value(QStringLiteral("VchOtherInfoDetails")).toMap(), {"Transport"},
            QStringLiteral("SELF"))));
    facts->addWidget(journalLabel(QStringLiteral("MANUFACTURING"), "kindTag"));
    column->addLayout(facts);
    return box;
}

// The figures are read from the record's own total fields, not added up from the item lines, so
// changing how the tables are filled does not alter them.
QWidget *totals(const Row &record)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    const double quantity
        = NumberText::read(BusyRecord::text(record, {"tmpTotalQty"}, QStringLiteral("0")));
    row->addWidget(stacked(QStringLiteral("Total Production:"),
                       money(record, {"tmpTotalAmt", "total_amount"}), "totalProduction"),
        1);
    row->addWidget(stacked(QStringLiteral("Raw Material Cost:"), money(record, {"tmpRawAmt"}),
                       "rawMaterialCost"),
        1);
    // sharedUnit brings its own leading space or an empty text, so the result reads like "120 Kgs"
    // when the finished goods agree on a unit and "120" when they do not.
    row->addWidget(stacked(QStringLiteral("Total Quantity:"),
                       NumberText::fixed(quantity, 0)
                           + StockJournalDetailWidget::sharedUnit(
                               record.value(QStringLiteral("ItemEntries")).toList()),
                       "totalQuantity"),
        1);
    return box;
}

} // namespace

StockJournalDetailWidget::StockJournalDetailWidget(const Row &record, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stockJournalDocument"));
    setFixedWidth(900);
    // A QWidget subclass does not paint a style-sheet background by itself; this attribute lets
    // the page's look show.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "pageBase");
    const QString number = BusyRecord::text(record, {"tmpVchCode", "VchNo"}, QStringLiteral("N/A"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(journalLabel(QStringLiteral("Manufacturing Stock Journal"), "title"));
    column->addWidget(journalLabel(QStringLiteral("Voucher: ") + number, "muted"));
    auto *body = new QWidget;
    auto *parts = new QVBoxLayout(body);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->addWidget(billHeader(record, number));
    parts->addWidget(tableOf(QStringLiteral("FINISHED GOODS (OUTPUT)"), itemHead(true),
        itemLines(record, "ItemEntries", true)));
    parts->addWidget(tableOf(QStringLiteral("RAW MATERIAL (CONSUMPTION)"), itemHead(false),
        itemLines(record, "ItemEntries1", false)));
    parts->addWidget(accountingTable(record));
    parts->addWidget(totals(record));
    parts->addStretch(1);
    // Only the body scrolls. The heading and the footer sit in the outer column, so Close stays in
    // reach however many lines the journal has.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("stockJournalClose"));
    // The sheet is looked up at the click, since the document is built before open puts it into
    // one. Outside a sheet the button does nothing; inside, it finishes with an empty answer, as
    // the document asks no question.
    connect(close, &QPushButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(QVariant());
    });
    footer->addWidget(close);
    column->addLayout(footer);
}

// Makes the document without a parent and hands it to the sheet. The height is multiplied before
// it is divided, because 9 / 10 alone is 0 in whole numbers: a window 1000 high gives a limit of
// 900. Without a context no limit is set.
BottomSheet *StockJournalDetailWidget::open(QWidget *context, const Row &record)
{
    auto *document = new StockJournalDetailWidget(record);
    // The document grows with its content up to nine tenths of the window.
    if (context && context->window())
        document->setMaximumHeight(context->window()->height() * 9 / 10);
    return BottomSheet::open(context, document, {.placement = BottomSheet::Placement::Center});
}

// Gives the unit for a total, with a leading space, when the lines all name the same one: "Kgs"
// and "Kgs" give " Kgs". "Kgs" and "Nos" give an empty text, since a mixed sum has no single unit,
// and so does an empty list. A line without a unit also empties the result; the "Nos" that
// itemLines puts in is for display and is not counted here.
QString StockJournalDetailWidget::sharedUnit(const QVariantList &lines)
{
    QString unit;
    for (const QVariant &line : lines) {
        const QString own = line.toMap().value(QStringLiteral("UnitName")).toString();
        // The first line passes because no unit is held yet; from then on each must match it
        // exactly, including case.
        if (own.isEmpty() || (!unit.isEmpty() && own != unit))
            return {};
        unit = own;
    }
    return unit.isEmpty() ? QString() : QStringLiteral(" ") + unit;
}

} // namespace torvane
