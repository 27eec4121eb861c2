#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>

#include <functional>
#include <memory>

class QBuffer;
class QPainter;
class QPaintDevice;
class QPdfWriter;

namespace torvane {

// An A4 portrait document laid out as a column of blocks of known height. Blocks flow down the
// pages between an optional running header (on every page or the first only) and a footer told
// its page number and the page count; a table's header row is painted again above a row that
// opens a page. The whole document is laid out before anything is painted, so "Page 1 of 3" is
// known on page 1. One unit is one point.
//
//   PdfPageFlow flow(30);
//   flow.setFooter(14, footerPainter);
//   flow.add({.height = 40, .paint = [](QPainter &p, const QRectF &box) { ... }});
//   const QByteArray pdf = flow.render();
class PdfPageFlow
{
public:
    static constexpr qreal kPageWidth = 595.28;
    static constexpr qreal kPageHeight = 841.89;

    using Paint = std::function<void(QPainter &, const QRectF &)>;
    using FooterPaint = std::function<void(QPainter &, const QRectF &, int page, int pages)>;

    struct Block
    {
        qreal height = 0;
        Paint paint = {}; // none: blank space, which ends a page it does not fit on
        // The header row of the table this row belongs to.
        std::shared_ptr<const Block> repeats = {};
    };

    explicit PdfPageFlow(qreal margin);
    ~PdfPageFlow();
    PdfPageFlow(const PdfPageFlow &) = delete;
    PdfPageFlow &operator=(const PdfPageFlow &) = delete;

    // Where text is measured: the PDF device itself.
    QPaintDevice *device() const;
    qreal width() const; // between the side margins

    void setHeader(Block header, bool everyPage);
    void setFooter(qreal height, FooterPaint paint);
    void add(Block block);
    void add(const QList<Block> &blocks);
    void addSpace(qreal height);
    // What is added from here on sits at the foot of its page.
    void pushToBottom();

    int pageCount() const;
    QByteArray render();

    // Blocks one below the other, as one block.
    static Block stack(const QList<Block> &blocks);

private:
    struct Placed
    {
        const Block *block;
        qreal y;
    };
    using Page = QList<Placed>;

    QList<Page> layOut() const;
    qreal top(int page) const;
    qreal bottom() const;
    bool hasHeader(int page) const;

    qreal m_margin;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QList<Block> m_blocks;
    Block m_header;
    bool m_headerEveryPage = false;
    qreal m_footerHeight = 0;
    FooterPaint m_footer;
    qsizetype m_bottomFrom = -1;
};

} // namespace torvane
