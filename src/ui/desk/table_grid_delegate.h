#pragma once

#include <QString>
#include <QStyledItemDelegate>

#include <functional>

namespace torvane {

// Draws one cell of the table browser: striped rows, the hovered cell and row, the red shake
// of a refused edit, "yes" in green and "no" in red, and the pencil of an editable cell.
class TableGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kColumnWidth = 180;
    static constexpr int kRowHeight = 44;
    static constexpr int kPadding = 16;
    static constexpr int kPencilWidth = 24;

    struct Marks
    {
        QString hoveredCell; // "<row>_<column>"
        int hoveredRow = -1;
        QString restrictedCell;
        qreal shake = 0; // the refused cell's animation value, 0 to about 1
    };

    explicit TableGridDelegate(QObject *parent = nullptr);

    Marks &marks() { return m_marks; }
    static QString cellKey(int row, const QString &column);
    // Whether a cell of this column carries a pencil when its row may be edited.
    static bool takesEdits(const QString &column);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Marks m_marks;
};

} // namespace torvane
