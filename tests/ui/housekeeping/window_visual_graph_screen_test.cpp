/*
 * Exercises the graph screen from end to end: rows go into a test cloud, the screen is pushed onto
 * a navigator, and the cards' amounts and positions are read back through its canvas. A test signs
 * up and stores its rows before GraphWindow::open(), which waits until the screen has reported its
 * load. The drag test then feeds pointer events to a card and checks RopePainter's geometry
 * against the positions the canvas holds.
 */
#include "ui/housekeeping/window_visual_graph_screen.h"

#include "cloud/client/supabase_service.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/housekeeping/graph_canvas.h"
#include "ui/housekeeping/graph_card.h"
#include "ui/housekeeping/rope_painter.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct GraphWindow
{
    test::TestCloud cloud;
    test::SheetWindow ui;
    WindowVisualGraphScreen *screen = nullptr;

    void open()
    {
        ui.window.resize(1400, 900);
        ui.navigator->setGeometry(0, 0, 1400, 900);
        screen = new WindowVisualGraphScreen(
            Row {{"organizationName", "Asha Traders"}, {"dataPath", "ORG1"}}, false, {});
        // The spy is attached before the push, so a signal sent while the screen is being pushed
        // is caught too.
        QSignalSpy loaded(screen, &WindowVisualGraphScreen::loaded);
        ui.navigator->push(screen);
        ui.clock.advance(400);
        ASSERT_TRUE(loaded.wait(5000));
    }
    // Drags a card by the user's pointer from its middle by `by`.
    void drag(GraphCard *card, QPoint by)
    {
        const QPoint grab(30, 40);
        QTest::mousePress(card, Qt::LeftButton, {}, grab);
        QMouseEvent move(QEvent::MouseMove, grab + by, card->mapToGlobal(grab + by), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(card, &move);
        // The card has followed the pointer, which is over its grab point again.
        QTest::mouseRelease(card, Qt::LeftButton, {}, grab);
    }
};

TEST(WindowVisualGraphScreen, ShowsTheSalesAndPurchaseTotalsOfTheBooks)
{
    GraphWindow graph;
    graph.cloud.signUp("graph@example.in");
    db().from("sales")
        .insert(RowList {Row {{"total_amount", 45000.25}}, Row {{"total_amount", 280}}})
        .execute();
    db().from("purchases").insert(Row {{"total_amount", 132150}}).execute();
    graph.open();
    // 45000.25 + 280 is 45280.25, and the card shows it without the paise. The purchase total
    // below shows the Indian grouping, 1,32,150.
    EXPECT_EQ(graph.screen->canvas()->salesCard()->amount(), "₹45,280");
    EXPECT_EQ(graph.screen->canvas()->purchaseCard()->amount(), "₹1,32,150");
}

TEST(WindowVisualGraphScreen, TheArrowStillPointsRightAfterThePurchaseCardIsDraggedLeft)
{
    GraphWindow graph;
    graph.cloud.signUp("graph@example.in");
    graph.open();
    EXPECT_EQ(graph.screen->canvas()->salesCard()->amount(), "₹0");
    GraphCanvas *canvas = graph.screen->canvas();
    EXPECT_EQ(canvas->salesPosition(), QPoint(200, 200));
    EXPECT_EQ(canvas->purchasePosition(), QPoint(400, 200));

    graph.drag(canvas->purchaseCard(), QPoint(-300, 40));
    EXPECT_EQ(canvas->purchasePosition(), QPoint(100, 240));
    EXPECT_EQ(canvas->purchaseCard()->pos(), QPoint(100, 240));

    // The rope now runs backwards, from the sales card's right edge to the purchase card's left.
    const QLineF rope = RopePainter::ropeLine(canvas->salesPosition(), canvas->purchasePosition());
    // The rope leaves 120 right of and 40 below the sales card's corner (200, 200) and ends 40
    // below the purchase card's corner (100, 240).
    EXPECT_EQ(rope.p1(), QPointF(320, 240));
    EXPECT_EQ(rope.p2(), QPointF(100, 280));
    const QPolygonF arrow = RopePainter::arrowHead(canvas->purchasePosition());
    // The tip is the rope's end and both back corners lie 8 to its left, so the head points right
    // although the rope runs left.
    EXPECT_EQ(arrow, QPolygonF({QPointF(92, 276), QPointF(100, 280), QPointF(92, 284)}));

    // A card dragged past the edge stays on the canvas.
    graph.drag(canvas->salesCard(), QPoint(-1000, -1000));
    // 200 - 1000 would be -800 on both axes; the position is held at 0.
    EXPECT_EQ(canvas->salesPosition(), QPoint(0, 0));
}

} // namespace
} // namespace torvane
