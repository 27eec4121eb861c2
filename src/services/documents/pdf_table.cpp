/*
 * Turns collected rows of cells into page-flow blocks, one for the header and one for each row.
 * Nothing is measured until the column widths or the blocks are asked for, so the header and the
 * rows have to be in place by then. Each block carries copies of its row, the widths and the look,
 * and stays paintable after the table is gone.
 */
#include "services/documents/pdf_table.h"

#include <QPainter>

namespace torvane {

PdfTable::PdfTable(QPaintDevice *device, qreal width, Look look)
    : m_device(device)
    , m_width(width)
    , m_look(std::move(look))
{ }

void PdfTable::setHeader(const QList<PdfCell> &cells)
{
    m_header = {cells, m_look.headerFill};
}

void PdfTable::addRow(const QList<PdfCell> &cells, const QBrush &fill)
{
    m_rows.append({cells, fill});
}

QList<qreal> PdfTable::columnWidths() const
{
    QList<qreal> shares = m_look.widths;
    // The header decides the number of columns; cells of a row beyond it are neither measured nor
    // drawn.
    const qsizetype columns = m_header.cells.size();
    if (shares.size() != columns) {
        shares = QList<qreal>(columns, 0);
        const auto widen = [&](const Row &row) {
            for (qsizetype c = 0; c < columns && c < row.cells.size(); ++c) {
                const PdfCell &cell = row.cells.at(c);
                // Each text is measured unwrapped in its own style, with the padding of both sides
                // added.
                shares[c] = qMax(shares[c],
                    PdfText::width(m_device, cell.text, cell.style) + 2 * m_look.padding);
            }
        };
        widen(m_header);
        for (const Row &row : m_rows)
            widen(row);
    }
    qreal total = 0;
    for (qreal share : shares)
        total += share;
    QList<qreal> widths;
    // Shares of 2, 1 and 3 on a width of 600 give 200, 100 and 300. When the shares add up to 0,
    // the columns are made equal instead of dividing by zero.
    for (qreal share : shares)
        widths.append(total > 0 ? m_width * share / total : m_width / qMax<qsizetype>(1, columns));
    return widths;
}

PdfPageFlow::Block PdfTable::rowBlock(const Row &row, const QList<qreal> &widths, bool header) const
{
    const qreal padX = m_look.padding;
    const qreal padY = m_look.verticalPadding < 0 ? padX : m_look.verticalPadding;
    qreal height = 0;
    for (qsizetype c = 0; c < row.cells.size() && c < widths.size(); ++c) {
        const PdfCell &cell = row.cells.at(c);
        // Measured at the width left between the paddings, the same as the painter draws in;
        // otherwise text could wrap into more lines than the row has room for.
        height
            = qMax(height, PdfText::height(m_device, cell.text, cell.style, widths[c] - 2 * padX));
    }
    // With a vertical padding of 8 and a tallest cell of 30 the row is 46 high. Empty cells count
    // one line, so a blank row keeps its height.
    height += 2 * padY;
    const Look look = m_look;
    return {.height = height,
        .paint = [row, widths, header, look, padX, padY](QPainter &painter, const QRectF &box) {
            // Filled first, so that the text and lines lie on top.
            if (row.fill.style() != Qt::NoBrush)
                painter.fillRect(box, row.fill);
            qreal x = box.left();
            QPen pen(look.lineColor, look.lineWidth);
            for (qsizetype c = 0; c < row.cells.size() && c < widths.size(); ++c) {
                const QRectF cellBox(x, box.top(), widths[c], box.height());
                const PdfCell &cell = row.cells.at(c);
                PdfText::draw(painter, cellBox.adjusted(padX, padY, -padX, -padY), cell.text,
                    cell.style, cell.align | Qt::AlignVCenter, true);
                if (look.lines == Lines::grid) {
                    painter.setPen(pen);
                    // Without this a brush left set on the painter would fill the cell over its
                    // text.
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(cellBox);
                }
                x += widths[c];
            }
            if (look.lines == Lines::rowRule && !header) {
                painter.setPen(pen);
                painter.drawLine(box.bottomLeft(), box.bottomRight());
            }
        }};
}

QList<PdfPageFlow::Block> PdfTable::blocks() const
{
    const QList<qreal> widths = columnWidths();
    // One header block is shared by the rows as the one to repeat, and its copy opens the list.
    auto header = std::make_shared<const PdfPageFlow::Block>(rowBlock(m_header, widths, true));
    QList<PdfPageFlow::Block> out {*header};
    for (const Row &row : m_rows) {
        PdfPageFlow::Block block = rowBlock(row, widths, false);
        block.repeats = header;
        out.append(std::move(block));
    }
    return out;
}

} // namespace torvane
