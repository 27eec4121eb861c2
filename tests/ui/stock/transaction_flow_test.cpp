/*
 * Checks the flow drawing in three stages: the layout turns movements and a width into bands and
 * node centres, the painter draws that layout from the same movement list, and the view adds zoom
 * and pan. The nodes refer to movements by their index in the list, so layout and painter must be
 * given the same list in the same order. Layout tests compare exact coordinates, and painter tests
 * read single pixels from an image.
 */
#include "ui/stock/stock_movement_kind.h"
#include "ui/stock/transaction_flow_layout.h"
#include "ui/stock/transaction_flow_painter.h"
#include "ui/stock/transaction_flow_view.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using T = StockTransactionType;

// The n-th movement of `product`, dated n days after 1 April.
StockTransactionModel flowMovement(const QString &product, int day, T type = T::purchase,
    double quantity = 1, double amount = 10, const QString &name = {})
{
    StockTransactionModel m;
    m.productId = product;
    m.productName = name.isEmpty() ? product : name;
    m.transactionType = type;
    m.quantity = quantity;
    m.amount = amount;
    m.transactionDate = QDateTime(QDate(2026, 4, 1).addDays(day), QTime(10, 0));
    return m;
}

// Keeps the order of the nodes, so a comparison checks their sequence as well as their places.
QList<QPointF> centres(const TransactionFlowLayout &layout)
{
    QList<QPointF> out;
    for (const auto &node : layout.nodes())
        out << node.centre;
    return out;
}

TEST(TransactionFlowLayout, StepsNodesAlongARowAndWrapsThemEightyLower)
{
    QList<StockTransactionModel> movements;
    for (int i = 0; i < 6; ++i)
        movements << flowMovement("Bolt", i);
    // At a width of 800 the centres run from 50 in steps of 150, so the fifth is at 650 and the
    // sixth starts a new row, 80 lower at 170.
    const TransactionFlowLayout layout = TransactionFlowLayout::build(movements, 800);
    EXPECT_EQ(centres(layout),
        QList<QPointF>({{50, 90}, {200, 90}, {350, 90}, {500, 90}, {650, 90}, {50, 170}}));
    // The sixth joins the end of the row above.
    EXPECT_EQ(layout.nodes().at(5).from, QPointF(650, 90));
    // The very first node has nothing before it, so it has no line to draw.
    EXPECT_FALSE(layout.nodes().at(0).from.has_value());
}

TEST(TransactionFlowLayout, StacksOneBandPerProductAndSizesTheCanvasToThem)
{
    struct Case
    {
        int firstProductMovements;
        double secondBandTop;
    };
    // A full row of five still wraps: the next band starts 180 below that row, not 100.
    const Case cases[] = {{3, 190}, {5, 270}, {1, 190}};
    for (const Case &c : cases) {
        QList<StockTransactionModel> movements;
        for (int i = 0; i < c.firstProductMovements; ++i)
            movements << flowMovement("Bolt", i);
        movements << flowMovement("Nut", 0);
        const TransactionFlowLayout layout = TransactionFlowLayout::build(movements, 800);
        ASSERT_EQ(layout.bands().size(), 2);
        EXPECT_EQ(layout.bands().at(0).topLeft, QPointF(20, 50));
        EXPECT_EQ(layout.bands().at(1).topLeft, QPointF(20, c.secondBandTop))
            << c.firstProductMovements;
        // A band's first node lies 40 below its top, and the canvas ends 100 below the last row.
        // With the second band at 190 that gives a node at 230 and a height of 330.
        EXPECT_EQ(layout.nodes().last().centre, QPointF(50, c.secondBandTop + 40));
        EXPECT_DOUBLE_EQ(layout.height(), c.secondBandTop + 140);
    }
}

TEST(TransactionFlowLayout, DrawsEachProductOldestFirstWhateverTheListOrder)
{
    // Newest first, as the table may give them; Nut first met before Bolt.
    const QList<StockTransactionModel> movements {flowMovement("Nut", 9),
        flowMovement("Bolt", 5, T::sale, -1, 10, "Bolt (renamed)"), flowMovement("Bolt", 1),
        flowMovement("Nut", 2)};
    const TransactionFlowLayout layout = TransactionFlowLayout::build(movements, 800);
    ASSERT_EQ(layout.bands().size(), 2);
    // Bands follow the order in which products first appear in the list, not the alphabet or the
    // dates.
    EXPECT_EQ(layout.bands().at(0).productName, "Nut");
    // Both Bolt movements share an id and so one band. Its name comes from the older movement,
    // although the renamed one stands earlier in the list.
    EXPECT_EQ(layout.bands().at(1).productName, "Bolt");
    QList<int> order;
    for (const auto &node : layout.nodes())
        order << node.movement;
    // These are positions in the input list. Nut gives 3 (day 2) then 0 (day 9), and Bolt gives 2
    // (day 1) then 1 (day 5).
    EXPECT_EQ(order, QList<int>({3, 0, 2, 1}));
    EXPECT_TRUE(TransactionFlowLayout::build({}, 800).nodes().isEmpty());
}

// The image covers the whole layout even when only part is exposed, so a test can look at pixels
// outside that part.
QImage paintedFlow(const QList<StockTransactionModel> &movements,
    const TransactionFlowLayout &layout, const QRectF &exposed)
{
    QImage image(int(layout.width()), int(layout.height()), QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is filled first; white then means that nothing
    // was painted there.
    image.fill(Qt::white);
    QPainter painter(&image);
    TransactionFlowPainter(movements, layout).paint(painter, exposed);
    return image;
}

TEST(TransactionFlowPainter, FillsEachNodeInTheColourOfItsKind)
{
    const QList<StockTransactionModel> movements {flowMovement("Bolt", 0, T::purchase),
        flowMovement("Bolt", 1, T::sale, -2), flowMovement("Bolt", 2, T::rental_return, -1),
        flowMovement("Bolt", 3, T::rental_return, 1), flowMovement("Nut", 0, T::adjustment)};
    const TransactionFlowLayout layout = TransactionFlowLayout::build(movements, 800);
    const QImage image = paintedFlow(movements, layout, QRectF(0, 0, 800, layout.height()));
    // Rentals read by their direction: going out is "Rent", coming back "Return Rental".
    const T kinds[] = {T::purchase, T::sale, T::rent, T::rental_return, T::adjustment};
    for (int i = 0; i < 5; ++i) {
        const QPointF c = layout.nodes().at(i).centre;
        EXPECT_EQ(image.pixelColor(int(c.x()), int(c.y()) + 15), StockMovementKind::color(kinds[i]))
            << i;
    }
    // The faint line joining the two bands at x = 20.
    EXPECT_NE(image.pixelColor(20, 150), QColor(Qt::white));
    // A point at the same height but away from the line stays white, so the check before it cannot
    // pass on a background fill.
    EXPECT_EQ(image.pixelColor(100, 150), QColor(Qt::white));
}

TEST(TransactionFlowPainter, PaintsOnlyWhatMeetsTheExposedPart)
{
    QList<StockTransactionModel> movements;
    for (int i = 0; i < 30; ++i)
        movements << flowMovement(QStringLiteral("Product %1").arg(i), 0);
    // Thirty products with one movement each make bands 140 apart. The last node lies at 90 + 29 *
    // 140 = 4150, far below the exposed 400.
    const TransactionFlowLayout layout = TransactionFlowLayout::build(movements, 800);
    const QImage image = paintedFlow(movements, layout, QRectF(0, 0, 800, 400));
    const QPointF near = layout.nodes().at(0).centre;
    const QPointF far = layout.nodes().last().centre;
    EXPECT_EQ(
        image.pixelColor(int(near.x()), int(near.y()) + 15), StockMovementKind::color(T::purchase));
    // White here shows that the painter itself skipped the node, since the pixel is inside the
    // image and no clip was set on it by the test.
    EXPECT_EQ(image.pixelColor(int(far.x()), int(far.y()) + 15), QColor(Qt::white));
}

TEST(TransactionFlowView, ZoomsBetweenHalfAndThreeTimes)
{
    TransactionFlowView view;
    view.resize(840, 600);
    view.setMovements({flowMovement("Bolt", 0)});
    // The view is 840 wide and keeps a margin of 20 on each side, which leaves 800 for the layout.
    EXPECT_DOUBLE_EQ(view.flowLayout().width(), 800);
    // Scales outside the range are held at the nearer limit instead of being refused.
    view.zoomTo(10);
    EXPECT_DOUBLE_EQ(view.scale(), TransactionFlowView::kMaxScale);
    view.zoomTo(0.1);
    EXPECT_DOUBLE_EQ(view.scale(), TransactionFlowView::kMinScale);
    // Smaller than the view: it stays at the margin whatever the pan.
    view.panBy({-300, -300});
    EXPECT_EQ(view.offset(), QPointF(20, 20));
}

} // namespace
} // namespace torvane
