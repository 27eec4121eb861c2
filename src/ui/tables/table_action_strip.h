#pragma once

#include "ui/tables/table_column_config.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace torvane {

// The action buttons at the end of one row of a table, drawn rather than made of a widget each:
// a list shows many rows at once, and each widget costs its styling as it is made. A press
// that is let go over the same button is what runs its action.
class TableActionStrip : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kButtonSize = 30;
    static constexpr int kSpacing = 4;

    TableActionStrip(QList<TableAction> actions, std::function<void(const TableAction &)> pressed,
        QWidget *parent = nullptr);

    int count() const { return int(m_actions.size()); }
    // Where the button of `action` is drawn.
    QRect buttonRect(int action) const;
    // The button under `point`, or -1.
    int buttonAt(const QPoint &point) const;
    // What a press of the button of `action` does: run it.
    void press(int action);
    QString toolTipOf(int action) const { return m_actions[action].toolTip; }
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<TableAction> m_actions;
    std::function<void(const TableAction &)> m_pressed;
    int m_down = -1;
};

} // namespace torvane
