/*
 * Collects blocks of known height, works out which page and position each gets, then paints them
 * into a PDF held in memory. Adding and setting only record; the layout is computed afresh from
 * the recorded state when the page count or the PDF is asked for. Painting therefore starts with
 * the number of pages already known, which the footer needs.
 */
#include "services/documents/pdf_page_flow.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace torvane {

PdfPageFlow::PdfPageFlow(qreal margin)
    : m_margin(margin)
    , m_buffer(std::make_unique<QBuffer>())
{
    // The buffer must be open before the writer paints into it. It is also declared before the
    // writer, so the writer is destroyed first.
    m_buffer->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_buffer.get());
    // Zero margins put the painter's origin at the paper's corner; the flow adds its own margin.
    // With 72 dots per inch one unit is one point.
    m_writer->setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    m_writer->setResolution(72);
    m_writer->setCreator(QStringLiteral("Zamko Software"));
}

// Defined here, where QBuffer and QPdfWriter are complete types, as deleting them through the
// unique pointers requires.
PdfPageFlow::~PdfPageFlow() = default;

QPaintDevice *PdfPageFlow::device() const
{
    return m_writer.get();
}

qreal PdfPageFlow::width() const
{
    return kPageWidth - 2 * m_margin;
}

void PdfPageFlow::setHeader(Block header, bool everyPage)
{
    m_header = std::move(header);
    m_headerEveryPage = everyPage;
}

void PdfPageFlow::setFooter(qreal height, FooterPaint paint)
{
    m_footerHeight = height;
    m_footer = std::move(paint);
}

void PdfPageFlow::add(Block block)
{
    m_blocks.append(std::move(block));
}

void PdfPageFlow::add(const QList<Block> &blocks)
{
    m_blocks.append(blocks);
}

void PdfPageFlow::addSpace(qreal height)
{
    m_blocks.append(Block {.height = height});
}

void PdfPageFlow::pushToBottom()
{
    // The index of the next block to be added; a later call replaces it.
    m_bottomFrom = m_blocks.size();
}

bool PdfPageFlow::hasHeader(int page) const
{
    // A header without a painter takes up no room, whatever its height.
    return m_header.paint && (m_headerEveryPage || page == 0);
}

qreal PdfPageFlow::top(int page) const
{
    return m_margin + (hasHeader(page) ? m_header.height : 0);
}

qreal PdfPageFlow::bottom() const
{
    // With a margin of 30 and a footer of 14 this is 841.89 - 30 - 14 = 797.89. The footer's
    // height is reserved on every page.
    return kPageHeight - m_margin - m_footerHeight;
}

QList<PdfPageFlow::Page> PdfPageFlow::layOut() const
{
    // Starts with one page, so a document without blocks still has a page. The entries point into
    // `m_blocks`, so the result is valid only until blocks are added.
    QList<Page> pages(1);
    qreal y = top(0);
    const auto newPage = [&] {
        pages.append(Page());
        y = top(int(pages.size()) - 1);
    };
    for (qsizetype i = 0; i < m_blocks.size(); ++i) {
        const Block &block = m_blocks.at(i);
        if (i == m_bottomFrom) {
            qreal rest = 0;
            for (qsizetype j = i; j < m_blocks.size(); ++j)
                rest += m_blocks.at(j).height;
            // With the bottom at 797.89 and 100 points left to place, y moves to 697.89. If the
            // remainder doesn't fit on this page, it flows on from where it is.
            if (y + rest <= bottom())
                y = bottom() - rest;
        }
        const bool pageHasBlocks = !pages.last().isEmpty();
        if (!block.paint) {
            // Space that does not fit ends the page instead of opening the next one.
            if (y + block.height > bottom())
                newPage();
            else
                y += block.height;
            continue;
        }
        // A block too tall for a page is placed on an empty one anyway; moving it on would only
        // leave a blank page behind.
        if (y + block.height > bottom() && pageHasBlocks) {
            newPage();
            if (block.repeats) {
                pages.last().append({block.repeats.get(), y});
                y += block.repeats->height;
            }
        }
        pages.last().append({&block, y});
        y += block.height;
    }
    return pages;
}

int PdfPageFlow::pageCount() const
{
    return int(layOut().size());
}

QByteArray PdfPageFlow::render()
{
    const QList<Page> pages = layOut();
    // Beginning the painter opens the first page, so `newPage` is called only from the second on.
    QPainter painter(m_writer.get());
    painter.setRenderHint(QPainter::Antialiasing);
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0)
            m_writer->newPage();
        if (hasHeader(p))
            m_header.paint(painter, QRectF(m_margin, m_margin, width(), m_header.height));
        for (const Placed &placed : pages.at(p))
            placed.block->paint(painter, QRectF(m_margin, placed.y, width(), placed.block->height));
        if (m_footer)
            m_footer(painter, QRectF(m_margin, bottom(), width(), m_footerHeight), p + 1,
                int(pages.size()));
    }
    // Ending the painter completes the PDF in the buffer, so it comes before the bytes are read.
    // The buffer isn't reopened: render once per flow.
    painter.end();
    m_buffer->close();
    return m_buffer->data();
}

PdfPageFlow::Block PdfPageFlow::stack(const QList<Block> &blocks)
{
    qreal height = 0;
    for (const Block &block : blocks)
        height += block.height;
    // The painter keeps its own copies of the blocks. The stack counts as one block in the layout,
    // so it is never split between pages.
    return {.height = height, .paint = [blocks](QPainter &painter, const QRectF &box) {
                qreal y = box.top();
                for (const Block &block : blocks) {
                    if (block.paint)
                        block.paint(painter, QRectF(box.left(), y, box.width(), block.height));
                    y += block.height;
                }
            }};
}

} // namespace torvane
