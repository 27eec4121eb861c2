/*
 * Draws a spreadsheet's visible cells and headers and moves one line edit to the cell being
 * edited. Scroll bar values are sheet pixels at zoom 1, while what is placed on the viewport is
 * multiplied by the zoom. A scroll, resize or sheet change runs onScroll, which derives the first
 * row and column and then places the cell layer before the editor, whose limits depend on that
 * layer. Typing leaves as cellEdited with the cell's address, and text changed elsewhere comes in
 * through cellChanged. The sheet is held by reference, so it must outlive the grid.
 */
#include "ui/desk/sheet_grid.h"

#include "services/desk/sheet_address.h"
#include "services/desk/sheet_document.h"
#include "ui/foundation/type_scale.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

const QColor kGridLine(0xE0, 0xE0, 0xE0);
const QColor kHeaderFill(0xF5, 0xF5, 0xF5);
// Blue at 20 % over white.
const QColor kSelectedFill(0xD3, 0xEA, 0xFD);
// The text inset of a frameless line edit, so a painted cell reads as the editor over it.
constexpr int kTextMargin = 2;

// Rounds towards minus infinity, where C++ division rounds towards zero: -1 by 80 gives -1, not 0,
// so a point just left of a cell counts to its neighbour. The step must be above zero.
int floorDiv(int value, int step)
{
    return value >= 0 ? value / step : -((-value + step - 1) / step);
}

// As a line edit shows it: line breaks read as blanks.
QString shownText(QString text)
{
    for (QChar &ch : text)
        if (ch == QChar::LineFeed || ch == QChar::CarriageReturn || ch == QChar::LineSeparator
            || ch == QChar::ParagraphSeparator)
            ch = QChar::Space;
    return text;
}

} // namespace

SheetGrid::SheetGrid(SheetDocument &sheet, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_sheet(sheet)
    , m_cellLayer(new QWidget(viewport()))
    , m_editor(new QLineEdit(m_cellLayer))
{
    setObjectName(QStringLiteral("sheetGrid"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(kRowHeight);
    horizontalScrollBar()->setSingleStep(kColumnWidth);
    m_cellLayer->setObjectName(QStringLiteral("sheetCells"));
    m_editor->setFrame(false);
    m_editor->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText, so loading a cell's text into
    // the editor is not reported back as an edit.
    connect(m_editor, &QLineEdit::textEdited, this,
        [this](const QString &text) { emit cellEdited(m_editAddress, text); });
    sheetChanged();
    // On the first cell, so the keyboard reaches the grid before any click.
    editAt(0, 0);
}

// Bounded on every read, so a stored zoom of 0 or 10 works as 0.5 or 2 and the divisions in
// updateRanges do not meet zero.
double SheetGrid::zoom() const
{
    return std::clamp(m_sheet.zoom, 0.5, 2.0);
}

QSize SheetGrid::cellSize() const
{
    const double z = zoom();
    return {int(std::lround(kColumnWidth * z)), int(std::lround(kRowHeight * z))};
}

// Where the first cell of the window starts on the cell layer: above and left of it by the part
// of a cell scrolled.
QPoint SheetGrid::windowOrigin() const
{
    const double z = zoom();
    // With the bar at 100 the first column is 1 and 20 px of it are scrolled off; at zoom 1.5 the
    // window then starts at x = -30.
    const int intoColumn = horizontalScrollBar()->value() - m_firstColumn * kColumnWidth;
    const int intoRow = verticalScrollBar()->value() - m_firstRow * kRowHeight;
    return {-int(std::lround(intoColumn * z)), -int(std::lround(intoRow * z))};
}

bool SheetGrid::inSheet(int row, int column) const
{
    return row >= 0 && column >= 0 && row < m_sheet.rows && column < m_sheet.columns;
}

// Near the end of the sheet the window reaches past the last row: 33 rows seen from first row 10
// leave 23 of a window of 31. Painting the cells and moving by Tab both stop there.
int SheetGrid::windowRowsInSheet() const
{
    return std::max(0, std::min(m_windowRows, m_sheet.rows - m_firstRow));
}

int SheetGrid::windowColumnsInSheet() const
{
    return std::max(0, std::min(m_windowColumns, m_sheet.columns - m_firstColumn));
}

QRect SheetGrid::cellRect(int row, int column) const
{
    if (!inSheet(row, column))
        return {};
    const QSize size = cellSize();
    const QPoint at = m_cellLayer->pos() + windowOrigin()
        + QPoint((column - m_firstColumn) * size.width(), (row - m_firstRow) * size.height());
    // A pixel short each way, which leaves the grid line between cells: at zoom 1 a cell's box is
    // 79 by 23.
    return {at, size - QSize(1, 1)};
}

// The font carries the zoom for the cells and for the editor, which inherits it from the viewport.
// The ranges come before onScroll, as a smaller sheet can pull the scroll values back. An editor
// whose cell is gone moves to the first cell, and hides when the sheet has none.
void SheetGrid::sheetChanged()
{
    QFont font = viewport()->font();
    font.setPixelSize(
        std::max(1, int(std::lround(TypeScale::basePixels(TypeScale::Size::Small) * zoom()))));
    viewport()->setFont(font);
    updateRanges();
    onScroll();
    if (inSheet(m_editRow, m_editColumn))
        cellChanged(m_editAddress);
    else if (!editAt(0, 0))
        m_editor->hide();
}

void SheetGrid::cellChanged(const QString &address)
{
    const QString text = m_sheet.cell(address);
    // Equal text is left alone: setText would drop the undo history and throw the cursor to the
    // end while the user types.
    if (address == m_editAddress && m_editor->text() != text) {
        m_editor->setText(text);
        m_editor->setCursorPosition(0);
    }
    viewport()->update();
}

void SheetGrid::updateRanges()
{
    const double z = zoom();
    const int rows = std::max(0, m_sheet.rows), columns = std::max(0, m_sheet.columns);
    // Viewport pixels are turned back into sheet pixels, less the header strip. A height of 600 at
    // zoom 0.5 shows 1200 - 24 = 1176, so 1000 rows give a range up to 24000 - 1176 = 22824 and a
    // window of 50 rows.
    const int shownHeight = int(viewport()->height() / z) - kRowHeight;
    const int shownWidth = int(viewport()->width() / z) - kNumberWidth;
    verticalScrollBar()->setRange(0, std::max(0, rows * kRowHeight - shownHeight));
    verticalScrollBar()->setPageStep(std::max(kRowHeight, shownHeight));
    horizontalScrollBar()->setRange(0, std::max(0, columns * kColumnWidth - shownWidth));
    horizontalScrollBar()->setPageStep(std::max(kColumnWidth, shownWidth));
    // As many rows and columns as the viewport shows, one more for a part-scrolled first one.
    m_windowRows = std::max(kMinWindowRows, (shownHeight + kRowHeight - 1) / kRowHeight + 1);
    m_windowColumns
        = std::max(kMinWindowColumns, (shownWidth + kColumnWidth - 1) / kColumnWidth + 1);
}

void SheetGrid::placeCellLayer()
{
    const double z = zoom();
    const int left = int(std::lround(kNumberWidth * z)), top = int(std::lround(kRowHeight * z));
    // Only as far as the sheet reaches, so a small sheet ends where its last cell does.
    const int sheetWidth = int(std::lround(
        (std::max(0, m_sheet.columns) * kColumnWidth - horizontalScrollBar()->value()) * z));
    const int sheetHeight = int(
        std::lround((std::max(0, m_sheet.rows) * kRowHeight - verticalScrollBar()->value()) * z));
    m_cellLayer->setGeometry(left, top,
        std::clamp(viewport()->width() - left, 0, std::max(0, sheetWidth)),
        std::clamp(viewport()->height() - top, 0, std::max(0, sheetHeight)));
}

void SheetGrid::scrollContentsBy(int, int)
{
    onScroll();
}

void SheetGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateRanges();
    onScroll();
}

void SheetGrid::onScroll()
{
    m_firstRow = verticalScrollBar()->value() / kRowHeight;
    m_firstColumn = horizontalScrollBar()->value() / kColumnWidth;
    placeCellLayer();
    placeEditor();
    viewport()->update();
}

// The editor follows its cell; a cell scrolled far away keeps it just out of sight, so the text,
// cursor and keyboard stay with the cell being typed in.
void SheetGrid::placeEditor()
{
    const QSize size = cellSize();
    // 64 bits hold the distance to a far cell until the clamp brings it near: with cells 80 px
    // wide, one far to the left waits at -160 and one far to the right a pixel past the layer,
    // which clips it.
    const qint64 x
        = qint64(windowOrigin().x()) + qint64(m_editColumn - m_firstColumn) * size.width();
    const qint64 y = qint64(windowOrigin().y()) + qint64(m_editRow - m_firstRow) * size.height();
    const QPoint at(int(std::clamp<qint64>(x, -2 * size.width(), m_cellLayer->width() + 1)),
        int(std::clamp<qint64>(y, -2 * size.height(), m_cellLayer->height() + 1)));
    m_editor->setGeometry(QRect(at, size - QSize(1, 1)));
}

QLineEdit *SheetGrid::editAt(int row, int column)
{
    if (!inSheet(row, column))
        return nullptr;
    // Set before paintEditor and placeEditor, which read them. No signal goes out from here;
    // moveByTab and eventFilter report the selection.
    m_editRow = row;
    m_editColumn = column;
    m_editAddress = SheetAddress::of(row, column);
    m_editor->setObjectName(QStringLiteral("sheetCell_") + m_editAddress);
    const QString text = m_sheet.cell(m_editAddress);
    if (m_editor->text() == text)
        m_editor->setModified(false);
    else
        m_editor->setText(text);
    m_editor->setCursorPosition(0);
    paintEditor();
    placeEditor();
    m_editor->show();
    return m_editor;
}

void SheetGrid::paintEditor() const
{
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Base, m_editAddress == m_selected ? kSelectedFill : Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_editor->setPalette(palette);
}

void SheetGrid::setSelectedCell(const QString &address)
{
    m_selected = address;
    paintEditor();
    viewport()->update();
}

// Moves the editor along its row and on to the start of the next one, as far as the window
// reaches; past either end the keyboard leaves the grid.
bool SheetGrid::moveByTab(bool back)
{
    // r and c count from the window's first cell. In a window of 11 columns Tab on column 10 goes
    // to column 0 of the next row. From the last cell of the last row it returns false, so the
    // line edit treats the key as a normal focus change.
    const int rows = windowRowsInSheet(), columns = windowColumnsInSheet();
    int r = m_editRow - m_firstRow, c = m_editColumn - m_firstColumn;
    if (r < 0 || c < 0 || r >= rows || c >= columns)
        return false;
    c += back ? -1 : 1;
    if (c < 0 || c >= columns) {
        r += back ? -1 : 1;
        c = back ? columns - 1 : 0;
    }
    if (r < 0 || r >= rows)
        return false;
    editAt(m_firstRow + r, m_firstColumn + c)->selectAll();
    emit cellSelected(m_editAddress);
    return true;
}

void SheetGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QSize size = cellSize();
    const QPoint into = at - m_cellLayer->pos() - windowOrigin();
    QLineEdit *editor = m_cellLayer->geometry().contains(at)
        ? editAt(m_firstRow + floorDiv(into.y(), size.height()),
            m_firstColumn + floorDiv(into.x(), size.width()))
        : nullptr;
    if (!editor) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    editor->setFocus(Qt::MouseFocusReason);
    // The editor takes the press as its own, so the cursor lands where the cell was clicked.
    QMouseEvent press(event->type(), editor->mapFrom(viewport(), event->position()),
        event->scenePosition(), event->globalPosition(), event->button(), event->buttons(),
        event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(editor, &press);
}

bool SheetGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor)
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // With Ctrl or Alt held, Tab is not taken here. Qt reports Shift+Tab as Key_Backtab.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
            return moveByTab(key->key() == Qt::Key_Backtab);
    }
    // One click can send this twice, once for the focus and once for the press, so receivers must
    // bear repeats of the same address.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        emit cellSelected(m_editAddress);
    return false;
}

void SheetGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    // Headers first: paintCells leaves its clip set, and headers painted after it would be cut
    // off.
    paintHeaders(painter);
    paintCells(painter);
}

void SheetGrid::paintHeaders(QPainter &painter) const
{
    painter.save();
    // The painter's scale enlarges the text too, so the font is set back to its unzoomed size
    // below.
    painter.scale(zoom(), zoom());
    const int hOffset = horizontalScrollBar()->value(), vOffset = verticalScrollBar()->value();
    QFont bold = painter.font();
    bold.setPixelSize(TypeScale::basePixels(TypeScale::Size::Small));
    bold.setBold(true);
    painter.setFont(bold);
    const auto headerCell = [&](const QRect &box, const QString &text) {
        painter.fillRect(box, kHeaderFill);
        painter.setPen(kGridLine);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, text);
    };
    for (int r = m_firstRow; r <= lastVisibleRow() && r < m_sheet.rows; ++r)
        headerCell(QRect(0, kRowHeight + r * kRowHeight - vOffset, kNumberWidth, kRowHeight),
            QString::number(r + 1));
    for (int c = m_firstColumn; c <= lastVisibleColumn() && c < m_sheet.columns; ++c)
        headerCell(QRect(kNumberWidth + c * kColumnWidth - hOffset, 0, kColumnWidth, kRowHeight),
            SheetAddress::columnLetters(c));
    // Drawn last, as a part-scrolled first row or column reaches under the corner and would show
    // there.
    headerCell(QRect(0, 0, kNumberWidth, kRowHeight), QStringLiteral("#"));
    painter.restore();
}

// White cells a pixel apart on the grid line colour, each with its text where a line edit
// would show it.
void SheetGrid::paintCells(QPainter &painter) const
{
    const QRect area = m_cellLayer->geometry();
    painter.setClipRect(area);
    painter.fillRect(area, kGridLine);
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    const int rows = windowRowsInSheet(), columns = windowColumnsInSheet();
    for (int r = m_firstRow; r < m_firstRow + rows; ++r)
        for (int c = m_firstColumn; c < m_firstColumn + columns; ++c) {
            const QRect box = cellRect(r, c);
            const QString address = SheetAddress::of(r, c);
            painter.fillRect(box, address == m_selected ? kSelectedFill : QColor(Qt::white));
            const QString text = m_sheet.cell(address);
            if (text.isEmpty())
                continue;
            // Clipped to its own cell so that long text does not run into the next one, and set
            // back to the whole area afterwards for the next cell's fill.
            painter.setClipRect(box.adjusted(0, 0, -kTextMargin, 0) & area);
            // A baseline, not a box, spares the painter a text layout each cell.
            painter.drawText(
                QPoint(box.x() + kTextMargin,
                    box.y() + (box.height() - metrics.height() + 1) / 2 + metrics.ascent()),
                shownText(text));
            painter.setClipRect(area);
        }
}

} // namespace torvane
