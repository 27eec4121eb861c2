#include "ui/desk/sheet_grid.h"

#include "services/desk/sheet_address.h"
#include "services/desk/sheet_document.h"
#include "ui/foundation/type_scale.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <vector>

namespace torvane {

namespace {

const QColor kGridLine(0xE0, 0xE0, 0xE0);
const QColor kHeaderFill(0xF5, 0xF5, 0xF5);
// Blue at 20 % over white.
const QColor kSelectedFill(0xD3, 0xEA, 0xFD);

} // namespace

SheetGrid::SheetGrid(SheetDocument &sheet, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_sheet(sheet)
    , m_cellLayer(new QWidget(viewport()))
    , m_cellPlane(new QWidget(m_cellLayer))
{
    setObjectName(QStringLiteral("sheetGrid"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(kRowHeight);
    horizontalScrollBar()->setSingleStep(kColumnWidth);
    m_cellLayer->setObjectName(QStringLiteral("sheetCells"));
    m_cellLayer->setAutoFillBackground(true);
    QPalette palette = m_cellLayer->palette();
    palette.setColor(QPalette::Window, kGridLine);
    m_cellLayer->setPalette(palette);
    m_cellPlane->setObjectName(QStringLiteral("sheetCellPlane"));
    m_cellPlane->setAutoFillBackground(true);
    m_cellPlane->setPalette(palette);
    sheetChanged();
}

double SheetGrid::zoom() const
{
    return std::clamp(m_sheet.zoom, 0.5, 2.0);
}

void SheetGrid::sheetChanged()
{
    QFont font = viewport()->font();
    font.setPixelSize(
        std::max(1, int(std::lround(TypeScale::basePixels(TypeScale::Size::Small) * zoom()))));
    viewport()->setFont(font);
    updateRanges();
    onScroll();
}

void SheetGrid::updateRanges()
{
    const double z = zoom();
    const int rows = std::max(0, m_sheet.rows), columns = std::max(0, m_sheet.columns);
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
    updateVisibleControllers();
    viewport()->update();
}

QLineEdit *SheetGrid::makeEditor()
{
    auto *editor = new QLineEdit(m_cellPlane);
    editor->setFrame(false);
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::textEdited, this, [this, editor](const QString &text) {
        emit cellEdited(editor->property("address").toString(), text);
    });
    paintEditor(editor, false);
    return editor;
}

// Gives the editor of a place the cell now under it.
void SheetGrid::showCell(QLineEdit *editor, const QString &address)
{
    const QString text = m_sheet.cell(address);
    const QString before = editor->property("address").toString();
    if (before != address) {
        editor->setProperty("address", address);
        editor->setObjectName(QStringLiteral("sheetCell_") + address);
        const bool wasSelected = !before.isEmpty() && before == m_selected;
        if (wasSelected != (address == m_selected))
            paintEditor(editor, address == m_selected);
    }
    if (editor->text() == text)
        editor->setModified(false);
    else
        editor->setText(text);
    editor->setCursorPosition(0);
    m_editors.insert(address, editor);
}

// As many places as the window has cells within the sheet; a place that stays keeps its editor
// where it is, and only a new zoom resizes them all.
void SheetGrid::fitPlaces(int rows, int columns)
{
    const double z = zoom();
    const QSize size(int(std::lround(kColumnWidth * z)), int(std::lround(kRowHeight * z)));
    const bool resized = size != m_placeSize;
    m_placeSize = size;
    while (int(m_places.size()) > rows) {
        qDeleteAll(m_places.back());
        m_places.pop_back();
    }
    m_places.resize(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<QLineEdit *> &row = m_places[size_t(r)];
        while (int(row.size()) > columns) {
            delete row.back();
            row.pop_back();
        }
        for (int c = 0; c < columns; ++c) {
            const bool made = c >= int(row.size());
            if (made)
                row.push_back(makeEditor());
            if (made || resized)
                row[size_t(c)]->setGeometry(
                    c * size.width(), r * size.height(), size.width() - 1, size.height() - 1);
            if (made)
                row[size_t(c)]->show();
        }
    }
}

void SheetGrid::paintEditor(QLineEdit *editor, bool selected) const
{
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, selected ? kSelectedFill : QColor(Qt::white));
    palette.setColor(QPalette::Text, Qt::black);
    editor->setPalette(palette);
}

void SheetGrid::updateVisibleControllers()
{
    // The cell being typed in keeps the keyboard and its cursor when a scroll hands its editor
    // another cell.
    auto *focused = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    const QString typedIn = focused && focused->parentWidget() == m_cellPlane
        ? focused->property("address").toString()
        : QString();
    const int cursor = focused ? focused->cursorPosition() : 0;
    const int rows = std::max(0, std::min(m_windowRows, m_sheet.rows - m_firstRow));
    const int columns = std::max(0, std::min(m_windowColumns, m_sheet.columns - m_firstColumn));
    fitPlaces(rows, columns);
    m_editors.clear();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            showCell(m_places[size_t(r)][size_t(c)],
                SheetAddress::of(m_firstRow + r, m_firstColumn + c));
    const double z = zoom();
    const int intoColumn = horizontalScrollBar()->value() - m_firstColumn * kColumnWidth;
    const int intoRow = verticalScrollBar()->value() - m_firstRow * kRowHeight;
    m_cellPlane->setGeometry(-int(std::lround(intoColumn * z)), -int(std::lround(intoRow * z)),
        columns * m_placeSize.width(), rows * m_placeSize.height());
    if (QLineEdit *editor = m_editors.value(typedIn)) {
        if (editor != focused)
            editor->setFocus();
        editor->setCursorPosition(cursor);
    }
}

void SheetGrid::setSelectedCell(const QString &address)
{
    if (QLineEdit *before = m_editors.value(m_selected))
        paintEditor(before, false);
    m_selected = address;
    if (QLineEdit *now = m_editors.value(m_selected))
        paintEditor(now, true);
}

bool SheetGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
        if (auto *editor = qobject_cast<QLineEdit *>(watched))
            emit cellSelected(editor->property("address").toString());
    return QAbstractScrollArea::eventFilter(watched, event);
}

void SheetGrid::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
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
    headerCell(QRect(0, 0, kNumberWidth, kRowHeight), QStringLiteral("#"));
}

} // namespace torvane
