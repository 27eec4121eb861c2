#include "ui/desk/sheet_grid.h"

#include "services/desk/sheet_address.h"
#include "services/desk/sheet_document.h"
#include "ui/foundation/type_scale.h"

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

QLineEdit *SheetGrid::takeEditor(QList<QLineEdit *> &spare)
{
    if (!spare.isEmpty())
        return spare.takeLast();
    auto *editor = new QLineEdit(m_cellLayer);
    editor->setFrame(false);
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::textEdited, this, [this, editor](const QString &text) {
        emit cellEdited(editor->property("address").toString(), text);
    });
    return editor;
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
    // A step of the scroll keeps most of the window's cells: their editors stay theirs, and only
    // a text that changed is laid out again.
    QHash<QString, QLineEdit *> before;
    before.swap(m_editors);
    struct Place
    {
        int row;
        int column;
        QString address;
        QLineEdit *editor;
    };
    std::vector<Place> window;
    for (int r = m_firstRow; r <= lastVisibleRow() && r < m_sheet.rows; ++r)
        for (int c = m_firstColumn; c <= lastVisibleColumn() && c < m_sheet.columns; ++c) {
            QString address = SheetAddress::of(r, c);
            QLineEdit *editor = before.take(address);
            window.push_back({r, c, std::move(address), editor});
        }
    QList<QLineEdit *> spare(before.cbegin(), before.cend());
    const double z = zoom();
    const int hOffset = horizontalScrollBar()->value(), vOffset = verticalScrollBar()->value();
    const int width = int(std::lround(kColumnWidth * z)), height = int(std::lround(kRowHeight * z));
    for (auto &[r, c, address, editor] : window) {
        const QString text = m_sheet.cell(address);
        if (editor && editor->text() == text) {
            editor->setModified(false);
        } else {
            if (!editor) {
                editor = takeEditor(spare);
                editor->setProperty("address", address);
                editor->setObjectName(QStringLiteral("sheetCell_") + address);
                paintEditor(editor, address == m_selected);
            }
            editor->setText(text);
        }
        editor->setCursorPosition(0);
        editor->setGeometry(int(std::lround((c * kColumnWidth - hOffset) * z)),
            int(std::lround((r * kRowHeight - vOffset) * z)), width - 1, height - 1);
        editor->show();
        m_editors.insert(address, editor);
    }
    qDeleteAll(spare);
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
