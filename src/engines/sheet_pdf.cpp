// The sheet function of the PDF engine: the filled cells on A4 pages, as a table of the rows
// and columns that hold something, so the pages follow the filled cells and not the grid.

#include "engines/engine_api.h"
#include "engines/pdf_answer.h"
#include "services/desk/sheet_address.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace {

// In points: 45 + 5 × 94 = 515 wide, which leaves 40 on either side of an A4 page 595 wide. The
// heading row starts at 100, and 38 rows of 18 below it end at 802 of 842, so raising either count
// needs a new sum.
constexpr qreal kLeft = 40, kTop = 40, kRowHeight = 18, kNumberWidth = 45, kColumnWidth = 94;
constexpr int kColumnsPerPage = 5, kRowsPerPage = 38;

// The sets hold each used row and column once and in ascending order, which is the order the pages
// print them in.
struct SheetCells
{
    std::map<std::pair<int, int>, QString> texts; // (row, column) → text
    std::set<int> rows;
    std::set<int> columns;
};

// Zero-based row and column of an address such as "AB12"; nothing for any other text.
std::optional<std::pair<int, int>> position(const char *address)
{
    long long column = 0, row = 0;
    const char *at = address;
    // Letters count in base 26 with A as 1: "AB" gives 1 × 26 + 2 = 28, returned as column 27. The
    // bound ends the loop before the number can outgrow an int.
    for (; *at >= 'A' && *at <= 'Z' && column <= 1000000; ++at)
        column = column * 26 + (*at - 'A' + 1);
    // Refuses a text without letters or without a row number, and a row that starts with 0, so the
    // row returned below is never negative.
    if (at == address || *at < '1' || *at > '9')
        return std::nullopt;
    for (; *at >= '0' && *at <= '9' && row <= 100000000; ++at)
        row = row * 10 + (*at - '0');
    // Anything left over, including digits beyond the bound above, makes the whole text no
    // address.
    if (*at != '\0')
        return std::nullopt;
    return std::pair(int(row - 1), int(column - 1));
}

// Entries that are null, are no address or lie outside the given rows and columns are skipped
// without an error. If an address comes twice, the later text replaces the earlier one.
SheetCells gathered(const char *const *addresses, const char *const *texts, std::int32_t count,
    std::int32_t rows, std::int32_t columns)
{
    SheetCells cells;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!addresses[i] || !texts[i])
            continue;
        const auto at = position(addresses[i]);
        if (!at || at->first >= rows || at->second >= columns)
            continue;
        // A cell is drawn as a single line, so only the text before the first line break is kept.
        cells.texts[*at] = QString::fromUtf8(texts[i]).section(QLatin1Char('\n'), 0, 0);
        cells.rows.insert(at->first);
        cells.columns.insert(at->second);
    }
    return cells;
}

// Draws on a painter it only refers to: the painter must outlive it and already be active on a
// paged device.
class SheetPages
{
public:
    SheetPages(QPainter &painter, const QString &sheet, const QString &company)
        : m_painter(painter)
        , m_sheet(sheet)
        , m_company(company)
    { }

    // Goes down all rows for the first five columns, then again for the next five. With 40 rows
    // and 7 columns that makes 2 × 2 = 4 pages. The minimum of 1 in both loops gives a sheet
    // without cells one page with its headings.
    void draw(const SheetCells &cells)
    {
        const std::vector<int> rows(cells.rows.begin(), cells.rows.end());
        const std::vector<int> columns(cells.columns.begin(), cells.columns.end());
        bool first = true;
        for (size_t c = 0; c < std::max<size_t>(columns.size(), 1); c += kColumnsPerPage)
            for (size_t r = 0; r < std::max<size_t>(rows.size(), 1); r += kRowsPerPage) {
                // The device already has its first page once painting begins, so a new one is
                // asked for only between pages.
                if (!first)
                    m_writer().newPage();
                first = false;
                page(cells, slice(rows, r, kRowsPerPage), slice(columns, c, kColumnsPerPage));
            }
    }

private:
    static std::vector<int> slice(const std::vector<int> &all, size_t from, size_t count)
    {
        if (from >= all.size())
            return {};
        // The end is clipped for the last block: 40 rows taken from 38 on give 2.
        return {all.begin() + from, all.begin() + std::min(all.size(), from + count)};
    }

    // The cast is unchecked; it holds because generate_sheet_pdf begins the painter on a
    // QPdfWriter.
    QPagedPaintDevice &m_writer() { return *static_cast<QPagedPaintDevice *>(m_painter.device()); }

    void text(const QRectF &box, const QString &line, qreal size, bool bold, int align)
    {
        QFont font(QStringLiteral("Noto Sans"));
        font.setPointSizeF(size);
        font.setBold(bold);
        m_painter.setFont(font);
        // Measured for the painter's own device, so the widths match what is drawn. The 6 taken
        // off are the 3-point gaps at both sides, and a longer text ends in an ellipsis instead of
        // running into the next cell.
        const QString shown = QFontMetricsF(font, m_painter.device())
                                  .elidedText(line, Qt::ElideRight, box.width() - 6);
        m_painter.drawText(box.adjusted(3, 0, -3, 0), align | Qt::AlignVCenter, shown);
    }

    void page(
        const SheetCells &cells, const std::vector<int> &rows, const std::vector<int> &columns)
    {
        text(QRectF(kLeft, kTop, 515, 26), m_sheet, 18, true, Qt::AlignLeft);
        text(QRectF(kLeft, kTop + 26, 515, 18), m_company, 11, false, Qt::AlignLeft);
        qreal y = kTop + 60;
        m_painter.setPen(QColor(0xCB, 0xD5, 0xE1));
        m_painter.setBrush(QColor(0xF1, 0xF5, 0xF9));
        m_painter.drawRect(
            QRectF(kLeft, y, kNumberWidth + columns.size() * kColumnWidth, kRowHeight));
        m_painter.setPen(Qt::black);
        text(QRectF(kLeft, y, kNumberWidth, kRowHeight), QStringLiteral("#"), 9, true,
            Qt::AlignCenter);
        for (size_t i = 0; i < columns.size(); ++i)
            text(QRectF(kLeft + kNumberWidth + i * kColumnWidth, y, kColumnWidth, kRowHeight),
                torvane::SheetAddress::columnLetters(columns[i]), 9, true, Qt::AlignCenter);
        for (const int row : rows) {
            y += kRowHeight;
            // Drawn along the top edge of the row, before its texts.
            line(y, columns.size());
            text(QRectF(kLeft, y, kNumberWidth, kRowHeight), QString::number(row + 1), 9, true,
                Qt::AlignCenter);
            for (size_t i = 0; i < columns.size(); ++i) {
                // The table crosses every used row with every used column of the page, so a
                // crossing may have no text and stays blank.
                const auto found = cells.texts.find({row, columns[i]});
                if (found != cells.texts.end())
                    text(QRectF(
                             kLeft + kNumberWidth + i * kColumnWidth, y, kColumnWidth, kRowHeight),
                        found->second, 9, false, Qt::AlignLeft);
            }
        }
    }

    void line(qreal y, size_t columns)
    {
        // Saved and restored so that the grey pen does not carry over to the texts, which rely on
        // the black one set in page().
        m_painter.save();
        m_painter.setPen(QColor(0xE2, 0xE8, 0xF0));
        m_painter.drawLine(
            QPointF(kLeft, y), QPointF(kLeft + kNumberWidth + columns * kColumnWidth, y));
        m_painter.restore();
    }

    QPainter &m_painter;
    QString m_sheet;
    QString m_company;
};

} // namespace

TORVANE_ENGINE_API PdfResult *generate_sheet_pdf(const char *path, const char *sheetName,
    const char *company, const char *const *addresses, const char *const *texts, std::int32_t count,
    std::int32_t rows, std::int32_t columns)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return pdfAnswer(false, "No graphical application to draw in");
    if (!path || !sheetName || !company || count < 0 || (count > 0 && (!addresses || !texts)))
        return pdfAnswer(false, "Missing sheet data");
    QPdfWriter writer(QString::fromUtf8(path));
    // The page has no margins of its own, since kLeft and kTop already set the drawing in from the
    // edge.
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    // At 72 dots per inch one drawing unit is one point, which the layout constants depend on.
    writer.setResolution(72);
    writer.setTitle(QString::fromUtf8(sheetName));
    // Declared after the writer, so it is destroyed first on every return.
    QPainter painter;
    if (!painter.begin(&writer))
        return pdfAnswer(false, QByteArray("Could not write ") + path);
    SheetPages(painter, QString::fromUtf8(sheetName), QString::fromUtf8(company))
        .draw(gathered(addresses, texts, count, rows, columns));
    // Ended here and not left to the destructor, so that the result can be checked before success
    // is reported.
    if (!painter.end())
        return pdfAnswer(false, QByteArray("Could not write ") + path);
    return pdfAnswer(true, QByteArray("Sheet written to ") + path);
}
