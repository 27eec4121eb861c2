/*
 * Drives the node editor with mouse and drop events sent to the canvas viewport, then reads the
 * result from the graph, the status line and the property fields. Each test opens the screen
 * through a navigator on a manual clock, which must be advanced before the page is used. The
 * screen starts with a sample graph of four nodes, and the coordinates used in the gestures rest
 * on its layout. The last test follows the way from the saved projects page into the editor and
 * back.
 */
#include "ui/desk/node_editor_screen.h"

#include "support/sheet_window.h"
#include "ui/desk/node_canvas.h"
#include "ui/desk/node_editor_app.h"
#include "ui/desk/saved_projects_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct NodeEditorWindow
{
    test::SheetWindow ui;
    NodeEditorScreen *screen = new NodeEditorScreen({{"organizationName", "Acme Traders"}});

    NodeEditorWindow()
    {
        ui.window.resize(1366, 768);
        ui.navigator->setGeometry(0, 0, 1366, 768);
        ui.navigator->push(screen);
        // Moves the manual clock past the page change; the empty wait then lets Qt handle the
        // events this has queued.
        ui.clock.advance(400);
        QTest::qWait(0);
    }
    QWidget *viewport() const { return screen->canvas()->viewport(); }
    QString status() const { return screen->findChild<QLabel *>("nodeStatusCounts")->text(); }
    // The short first move of 8 pixels starts the drag and the second jumps to the target. The
    // distance counts from the press point, so the first move adds nothing to the result.
    void drag(QPoint from, QPoint to) const
    {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport(), from + QPoint(8, 0));
        QTest::mouseMove(viewport(), to);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, to);
    }
    // The payload is "type|x|y", where x and y tell at which point inside the card it was grabbed.
    // The enter event goes first, as in a real drag, and data outlives both events.
    void drop(const QString &type, QPoint at, QPoint hotSpot) const
    {
        QMimeData data;
        data.setData(NodeCanvas::kNodeMime,
            QStringLiteral("%1|%2|%3").arg(type).arg(hotSpot.x()).arg(hotSpot.y()).toUtf8());
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport(), &enter);
        QApplication::sendEvent(viewport(), &event);
    }
};

TEST(NodeEditorScreen, OpensOnTheSampleGraph)
{
    NodeEditorWindow w;
    EXPECT_EQ(w.status(), "Nodes: 4    Connections: 3    Zoom: 100%");
    const NodeGraph &graph = w.screen->canvas()->graph();
    // The fields are output node, output port, input node, input port: node 2 feeds node 3.
    EXPECT_EQ(graph.connections.at(2), (ConnectionData {2, 0, 3, 0}));
    EXPECT_FALSE(w.screen->findChild<QWidget *>("nodeProperties")->isVisible());
}

TEST(NodeEditorScreen, DrawsALinkFromPortToPortAndMovesAndPans)
{
    NodeEditorWindow w;
    // From the Result port of ADD (530, 240) to the Input port of OUTPUT (600, 265).
    w.drag({530, 240}, {600, 265});
    EXPECT_EQ(w.status(), "Nodes: 4    Connections: 4    Zoom: 100%");
    w.drag({530, 240}, {350, 240}); // onto an input of its own node: a self-loop is kept
    EXPECT_EQ(w.screen->canvas()->graph().connections.last(), (ConnectionData {2, 0, 2, 0}));

    w.drag({400, 300}, {420, 330}); // the Add node's body
    EXPECT_TRUE(w.screen->findChild<QWidget *>("nodeProperties")->isVisible());
    // The node stood at (350, 200) and was dragged by (20, 30).
    EXPECT_EQ(w.screen->findChild<QLineEdit *>("nodePropertyPosition")->text(), "(370, 230)");
    EXPECT_EQ(w.screen->findChild<QLineEdit *>("nodePropertyName")->text(), "add");

    w.drag({900, 600}, {950, 640}); // empty canvas
    EXPECT_EQ(w.screen->canvas()->panOffset(), QPointF(50, 40));
    EXPECT_FALSE(w.screen->findChild<QWidget *>("nodeProperties")->isVisible());

    // The cursor at (700, 500) less the grab point (30, 20) gives (670, 480) on screen. With the
    // pan of (50, 40) taken off, the node is stored at (620, 440).
    w.drop("multiply", {700, 500}, {30, 20});
    const NodeData &dropped = w.screen->canvas()->graph().nodes.last();
    EXPECT_EQ(dropped.id, 4);
    EXPECT_EQ(dropped.position + w.screen->canvas()->panOffset(), QPointF(670, 480))
        << "the node lands under the card whatever the pan";
}

TEST(NodeEditorScreen, APressWithoutMovingDoesNothingAndToolsOnlyHighlight)
{
    NodeEditorWindow w;
    // Press and release at one point on the Add node: only a drag selects a node.
    QTest::mouseClick(w.viewport(), Qt::LeftButton, {}, {400, 300});
    EXPECT_FALSE(w.screen->canvas()->selectedNode().has_value());
    QTest::mouseClick(w.screen->findChild<QToolButton *>("nodeTool_zoomIn"), Qt::LeftButton);
    EXPECT_EQ(w.screen->selectedTool(), "zoomIn");
    EXPECT_EQ(w.screen->findChild<QLabel *>("nodeZoomText")->text(), "100%");
}

TEST(SavedProjectsScreen, ShowsNoProjectsAndOpensAnEditorOnTheOrganization)
{
    test::SheetWindow ui;
    auto *screen = new SavedProjectsScreen({{"organizationName", "Acme Traders"}});
    ui.navigator->push(screen);
    ui.clock.advance(400);
    EXPECT_EQ(screen->findChild<QLabel *>("nodeProjectsCount")->text(), "0");
    EXPECT_EQ(screen->findChild<QLabel *>("nodeProjectsEmpty")->text(), "No projects available");
    QTest::mouseClick(screen->findChild<QPushButton *>("createNodeProject"), Qt::LeftButton);
    ui.clock.advance(400);
    auto *app = qobject_cast<NodeEditorApp *>(ui.navigator->currentPage());
    ASSERT_NE(app, nullptr);
    QTest::mouseClick(app->findChild<QToolButton *>("nodeEditorExit"), Qt::LeftButton);
    // Exit opens the projects page inside the app's own page stack, so the outer navigator still
    // shows the app.
    ASSERT_NE(qobject_cast<SavedProjectsScreen *>(app->pages()->currentPage()), nullptr);
    EXPECT_EQ(ui.navigator->currentPage(), app)
        << "the projects page opens on the editor's own stack";
}

} // namespace
} // namespace torvane
