#pragma once

#include "core/models/stock_transaction_model.h"
#include "ui/stock/transaction_flow_layout.h"

#include <QPointF>
#include <QWidget>

namespace torvane {

// The flow drawing under pan (drag) and zoom (wheel, 0.5 to 3 times), with a 20 px margin
// around the canvas. The canvas is as wide as the view and as high as its layout; a paint draws
// only the exposed part.
class TransactionFlowView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kMinScale = 0.5;
    static constexpr double kMaxScale = 3.0;
    static constexpr double kMargin = 20;

    explicit TransactionFlowView(QWidget *parent = nullptr);

    void setMovements(const QList<StockTransactionModel> &movements);
    const TransactionFlowLayout &flowLayout() const { return m_layout; }
    double scale() const { return m_scale; }
    QPointF offset() const { return m_offset; }
    // Zooms about `anchor` (a point of the view), within the scale limits.
    void zoomTo(double scale, const QPointF &anchor = {});
    void panBy(const QPointF &delta);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relayout();
    void clampOffset();

    QList<StockTransactionModel> m_movements;
    TransactionFlowLayout m_layout;
    double m_scale = 1.0;
    QPointF m_offset {kMargin, kMargin};
    std::optional<QPointF> m_dragFrom;
};

} // namespace torvane
