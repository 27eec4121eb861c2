#pragma once

#include <QAbstractScrollArea>
#include <QString>

class QLineEdit;

namespace torvane {

struct SheetDocument;

// The sheet's grid. Its scroll ranges are its own, so a sheet of 1,000,000 rows (24,000,000 px)
// is not bound by the widget size limit. It paints the window under the viewport itself, from
// the sparse cell map: at least 31 rows by 11 columns, more where the viewport at its zoom shows
// more, so the grid fills it at any size. One line edit sits over the cell being selected or
// typed in and keeps that cell while the sheet scrolls, since a line edit a visible cell costs
// the screen's opening more than all its painting. The column letters and row numbers stay at
// the top and left.
class SheetGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 24;
    static constexpr int kColumnWidth = 80;
    static constexpr int kNumberWidth = 50;
    static constexpr int kMinWindowRows = 31;
    static constexpr int kMinWindowColumns = 11;

    explicit SheetGrid(SheetDocument &sheet, QWidget *parent = nullptr);

    // The row and column counts or the zoom changed.
    void sheetChanged();
    // The map's text of `address` changed other than through the editor.
    void cellChanged(const QString &address);
    void setSelectedCell(const QString &address);

    int firstVisibleRow() const { return m_firstRow; }
    int lastVisibleRow() const { return m_firstRow + m_windowRows - 1; }
    int firstVisibleColumn() const { return m_firstColumn; }
    int lastVisibleColumn() const { return m_firstColumn + m_windowColumns - 1; }
    // Puts the editor on the cell with the cell's text.
    QLineEdit *editAt(int row, int column);
    // The cell's box on the viewport; empty for a cell of the window outside the sheet.
    QRect cellRect(int row, int column) const;

signals:
    void cellEdited(const QString &address, const QString &text);
    void cellSelected(const QString &address);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onScroll();
    void updateRanges();
    void placeCellLayer();
    void placeEditor();
    void paintHeaders(QPainter &painter) const;
    void paintCells(QPainter &painter) const;
    void paintEditor() const;
    bool moveByTab(bool back);
    bool inSheet(int row, int column) const;
    int windowRowsInSheet() const;
    int windowColumnsInSheet() const;
    QSize cellSize() const;
    QPoint windowOrigin() const;
    double zoom() const;

    SheetDocument &m_sheet;
    // Clips the editor to the cells under the headers.
    QWidget *m_cellLayer;
    QLineEdit *m_editor;
    QString m_editAddress;
    int m_editRow = 0;
    int m_editColumn = 0;
    QString m_selected;
    int m_firstRow = 0;
    int m_firstColumn = 0;
    int m_windowRows = kMinWindowRows;
    int m_windowColumns = kMinWindowColumns;
};

} // namespace torvane
