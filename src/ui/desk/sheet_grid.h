#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QString>

#include <vector>

class QLineEdit;

namespace torvane {

struct SheetDocument;

// The sheet's grid. Its scroll ranges are its own, so a sheet of 1,000,000 rows (24,000,000 px)
// is not bound by the widget size limit, and only the window under the viewport has line edits:
// at least 31 rows by 11 columns, more where the viewport at its zoom shows more, so the grid
// fills it at any size. Each place of the window keeps its line edit: a scroll step gives them
// the cells now under them from the sparse cell map, and the plane holding them moves by the
// part of a cell scrolled, since moving thousands of widgets one by one costs Qt a time that
// grows with the square of their number. The column letters and row numbers stay at the top and
// left.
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

    // Remakes the editors of the window from the cell map.
    void updateVisibleControllers();
    // The row and column counts or the zoom changed.
    void sheetChanged();
    void setSelectedCell(const QString &address);

    int firstVisibleRow() const { return m_firstRow; }
    int lastVisibleRow() const { return m_firstRow + m_windowRows - 1; }
    int firstVisibleColumn() const { return m_firstColumn; }
    int lastVisibleColumn() const { return m_firstColumn + m_windowColumns - 1; }
    QLineEdit *editor(const QString &address) const { return m_editors.value(address); }
    int editorCount() const { return int(m_editors.size()); }

signals:
    void cellEdited(const QString &address, const QString &text);
    void cellSelected(const QString &address);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onScroll();
    void updateRanges();
    void placeCellLayer();
    void fitPlaces(int rows, int columns);
    QLineEdit *makeEditor();
    void showCell(QLineEdit *editor, const QString &address);
    void paintEditor(QLineEdit *editor, bool selected) const;
    double zoom() const;

    SheetDocument &m_sheet;
    QWidget *m_cellLayer;
    // Holds the editors, one a place of the window (m_places[row][column]).
    QWidget *m_cellPlane;
    std::vector<std::vector<QLineEdit *>> m_places;
    QSize m_placeSize;
    QHash<QString, QLineEdit *> m_editors;
    QString m_selected;
    int m_firstRow = 0;
    int m_firstColumn = 0;
    int m_windowRows = kMinWindowRows;
    int m_windowColumns = kMinWindowColumns;
};

} // namespace torvane
