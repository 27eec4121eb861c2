#pragma once

#include <QColor>
#include <QFrame>

class QLabel;

namespace torvane {

// One draggable figure card of the visual graph: a caption over an amount, with a round
// connector dot on its left or right edge. The card follows the pointer from the point where it
// was grabbed and reports each new place.
class GraphCard : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 80;
    enum class Dot { Left, Right };

    // `tone` is the style sheet's tone the card is washed and edged in.
    GraphCard(const QString &caption, const char *tone, Dot dot, QWidget *parent = nullptr);

    void setAmount(const QString &amount);
    QString amount() const;

signals:
    // The top-left corner the user dragged the card to, in its parent's coordinates.
    void dragged(QPoint topLeft);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_amount;
    QPoint m_grab;
    bool m_dragging = false;
};

} // namespace torvane
