#pragma once

#include "services/documents/pdf_page_flow.h"
#include "services/documents/pdf_text.h"

#include <QBrush>
#include <QList>

class QPaintDevice;

namespace torvane {

// One cell of a document table.
struct PdfCell
{
    QString text;
    TextStyle style = {};
    Qt::Alignment align = Qt::AlignCenter;
};

// A document table as page-flow blocks: its header row, then one block per row that carries the
// header along, so a page the table runs on to opens with the header again. Cells wrap at word
// breaks; a row is as tall as its tallest cell.
//
//   PdfTable table(flow.device(), flow.width(), {.widths = {2, 1, 3}});
//   table.setHeader({{"DATE", headerStyle}, ...});
//   table.addRow({{"01-04-2024"}, ...});
//   flow.add(table.blocks());
class PdfTable
{
public:
    enum class Lines {
        grid, // every cell edge
        rowRule, // one rule under each data row
        none,
    };

    struct Look
    {
        // Shares of the width, one per column; empty: each column as wide as its widest text,
        // the table then stretched to the full width.
        QList<qreal> widths = {};
        qreal padding = 8;
        qreal verticalPadding = -1; // below 0: as `padding`
        Lines lines = Lines::grid;
        QColor lineColor = QColor(0xE0, 0xE0, 0xE0);
        qreal lineWidth = 1;
        QBrush headerFill = Qt::NoBrush;
    };

    PdfTable(QPaintDevice *device, qreal width, Look look);

    void setHeader(const QList<PdfCell> &cells);
    void addRow(const QList<PdfCell> &cells, const QBrush &fill = Qt::NoBrush);

    QList<qreal> columnWidths() const;
    // The header alone when there are no rows.
    QList<PdfPageFlow::Block> blocks() const;

private:
    struct Row
    {
        QList<PdfCell> cells;
        QBrush fill;
    };
    PdfPageFlow::Block rowBlock(const Row &row, const QList<qreal> &widths, bool header) const;

    QPaintDevice *m_device;
    qreal m_width;
    Look m_look;
    Row m_header;
    QList<Row> m_rows;
};

} // namespace torvane
