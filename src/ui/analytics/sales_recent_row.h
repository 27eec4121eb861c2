#pragma once

#include "ui/foundation/app_theme.h"

#include <QFrame>
#include <QList>

class QSpacerItem;

namespace torvane {

// A sale of the Recent Sales table: its cells side by side, each its share of the row, and a
// widget of its own at the end. The cells' texts are painted in the places a layout of spacer
// items keeps for them, sized as the labels they replaced were: a shown list holds thousands
// of rows, and every widget is matched against the whole sheet. Each cell tells its whole text
// as a tooltip.
class SalesRecentRow : public QFrame
{
    Q_OBJECT

public:
    struct Cell
    {
        QString text;
        int share = 1;
        bool strong = false;
        AppTheme::Role ink = AppTheme::Role::Text;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    SalesRecentRow(
        const QList<Cell> &cells, QWidget *last, int lastShare, QWidget *parent = nullptr);

    // The cells' texts, then the last widget's where it is a label.
    QStringList texts() const;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QFont cellFont(const Cell &cell) const;
    void placeParts();

    QList<Cell> m_cells;
    QWidget *m_last;
    QList<QSpacerItem *> m_places;
    QList<QSpacerItem *> m_gaps;
};

} // namespace torvane
