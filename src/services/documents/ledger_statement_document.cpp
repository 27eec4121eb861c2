/*
 * Lays out a ledger account's statement as page-flow blocks and returns the finished PDF bytes.
 * The helpers measure their text on the flow's own device and hand back blocks whose painters hold
 * copies of what they draw, because nothing is painted until the flow renders. The title band and
 * the cards are stacked into one running header, the entries become table rows, and the closing
 * balance is added last. Figures come from `entries` and `summary` as given; nothing is added up
 * or checked here.
 */
#include "services/documents/ledger_statement_document.h"

#include "services/documents/document_parts.h"
#include "services/documents/pdf_page_flow.h"
#include "services/documents/pdf_table.h"

#include <QPainter>
#include <QPainterPath>

namespace torvane {

namespace {

const QColor kBand(0x37, 0x47, 0x4F);
// Leaves 595.28 - 2 * 30 = 535.28 points for the band, the cards and the table.
constexpr qreal kMargin = 30;

void roundedFill(QPainter &painter, const QRectF &box, qreal radius, const QColor &color)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    painter.fillPath(path, color);
}

PdfPageFlow::Block titleBand(QPaintDevice *device, const QString &accountName)
{
    // The same styles serve the measuring here and the drawing in the painter, so the reserved
    // heights fit the text.
    const TextStyle brand {.size = 24, .bold = true, .color = Qt::white};
    const TextStyle kind {.size = 16, .bold = true, .color = QColor(0xFF, 0xD7, 0x40)};
    const TextStyle account {.size = 18, .bold = true, .color = Qt::white};
    const qreal brandHeight = PdfText::lineHeight(device, brand);
    const qreal kindHeight = PdfText::lineHeight(device, kind);
    const QString name = accountName.toUpper();
    // Mirrors the painter: 20 above, the brand line, a gap of 10, the second line and 20 below. A
    // change to one of these numbers has to be made in the `adjusted` and the rectangles of the
    // painter too.
    return {.height = 20 + brandHeight + 10 + kindHeight + 20,
        .paint = [=](QPainter &painter, const QRectF &box) {
            roundedFill(painter, box, 10, kBand);
            const QRectF inner = box.adjusted(30, 20, -30, -20);
            PdfText::draw(painter, QRectF(inner.left(), inner.top(), inner.width(), brandHeight),
                QStringLiteral("ZAMKO REDODIVU"), brand);
            PdfText::draw(painter,
                QRectF(inner.left(), inner.top() + brandHeight + 10, inner.width(), kindHeight),
                QStringLiteral("ACCOUNT LEDGER"), kind);
            // Drawn over the full inner box, so the name is centred against both lines at the left
            // and not against either of them.
            PdfText::draw(painter, inner, name, account, Qt::AlignRight | Qt::AlignVCenter);
        }};
}

PdfPageFlow::Block summaryCards(QPaintDevice *device, const Row &summary)
{
    const TextStyle title {.size = 10, .bold = true, .color = Qt::white};
    const TextStyle figure {.size = 16, .bold = true, .color = Qt::white};
    const qreal titleHeight = PdfText::lineHeight(device, title);
    const qreal figureHeight = PdfText::lineHeight(device, figure);
    struct Card
    {
        QString title;
        QString figure;
        QColor fill;
    };
    // The card width follows from the length of this list, so a further card narrows the others
    // without other changes.
    const QList<Card> cards {
        {QStringLiteral("DEBITS"), DocumentParts::rupees(summary.value("totalDebits")),
            QColor(0xD3, 0x2F, 0x2F)},
        {QStringLiteral("CREDITS"), DocumentParts::rupees(summary.value("totalCredits")),
            QColor(0x38, 0x8E, 0x3C)},
    };
    // The 15s are the insets the painter takes off the card, and the 5 is the gap between title
    // and figure.
    return {.height = 15 + titleHeight + 5 + figureHeight + 15,
        .paint = [=](QPainter &painter, const QRectF &box) {
            // Two cards on 535.28 points get 267.64 each; the 5 taken off either side leaves cards
            // 257.64 wide with 10 between them.
            const qreal cardWidth = box.width() / cards.size();
            for (int i = 0; i < cards.size(); ++i) {
                const QRectF card
                    = QRectF(box.left() + i * cardWidth, box.top(), cardWidth, box.height())
                          .adjusted(5, 0, -5, 0);
                roundedFill(painter, card, 10, cards[i].fill);
                const QRectF inner = card.adjusted(15, 15, -15, -15);
                PdfText::draw(painter, inner, cards[i].title, title);
                PdfText::draw(painter,
                    QRectF(
                        inner.left(), inner.top() + titleHeight + 5, inner.width(), figureHeight),
                    cards[i].figure, figure);
            }
        }};
}

QList<PdfPageFlow::Block> statementTable(QPaintDevice *device, qreal width, const RowList &entries)
{
    // The shares add up to 13.4, so on 535.28 points the particulars get 3 / 13.4 of the width,
    // about 119.8. There must be as many shares as header titles: with another count the table
    // drops them and sizes its columns by their text.
    PdfTable table(device, width,
        {.widths = {2, 1.2, 1.8, 3, 1.8, 1.8, 1.8},
            // Close rows, so a statement takes few pages: some 35 rows a page, and the
            // headers each on one line.
            .padding = 4,
            .verticalPadding = 2,
            .lines = PdfTable::Lines::rowRule,
            .headerFill = kBand});
    const TextStyle head {.size = 9, .bold = true, .color = Qt::white};
    QList<PdfCell> header;
    for (const char *title :
        {"DATE", "TYPE", "VOUCHER", "PARTICULARS", "DEBIT (Rs.)", "CREDIT (Rs.)", "BALANCE (Rs.)"})
        header.append({QString::fromLatin1(title), head});
    table.setHeader(header);
    const TextStyle cell {.size = 8};
    // Cells follow the order of the header titles, since a cell is matched to its column by
    // position alone. Debit, credit and balance are printed as the entry holds them, with no
    // running balance worked out.
    for (const Row &entry : entries) {
        table.addRow({
            {DocumentParts::date(entry.value("date")), cell},
            {DocumentParts::textOf(entry, {"voucherType"}), cell},
            {DocumentParts::textOf(entry, {"voucherNo"}), cell},
            {DocumentParts::textOf(entry, {"particulars"}), cell},
            {DocumentParts::amount(entry.value("debit")), cell},
            {DocumentParts::amount(entry.value("credit")), cell},
            {DocumentParts::amount(entry.value("balance")), cell},
        });
    }
    return table.blocks();
}

} // namespace

QByteArray LedgerStatementDocument::render(
    const QString &accountName, const RowList &entries, const Row &summary)
{
    PdfPageFlow flow(kMargin);
    QPaintDevice *device = flow.device();
    // The header's height comes off the room for rows on each page. The blank 25 at its end keeps
    // the first row clear of the cards.
    flow.setHeader(PdfPageFlow::stack({titleBand(device, accountName), {.height = 25},
                       summaryCards(device, summary), {.height = 25}}),
        true);
    flow.setFooter(DocumentParts::kFooterHeight, DocumentParts::footer());
    flow.add(statementTable(device, flow.width(), entries));
    // If these 30 points no longer fit, they end the page and are dropped, and the closing balance
    // then starts directly under the next page's header.
    flow.addSpace(30);
    const QString label = QStringLiteral("CLOSING BALANCE:");
    const QString closing = DocumentParts::rupees(summary.value("closingBalance"));
    // The row and its width are asked for with the same arguments, so that the width used to place
    // the row at the right belongs to the row drawn.
    flow.add(DocumentParts::atRight(DocumentParts::amountRow(device, label, closing, true),
        DocumentParts::amountRowWidth(device, label, closing, true)));
    return flow.render();
}

} // namespace torvane
