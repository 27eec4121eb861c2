/*
 * Checks the graph model alone, without any widget: which ports a node gets, how links are stored,
 * and which node or port lies under a point. Nodes are numbered from 0 in order of creation, and
 * the tests address them by those numbers.
 */
#include "ui/desk/node_graph.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

NodeGraph sampleNodeGraph()
{
    NodeGraph graph;
    graph.createNode("input", {100, 150});
    graph.createNode("add", {350, 200});
    graph.createNode("multiply", {600, 200});
    return graph;
}

TEST(NodeGraph, GivesEachKindItsPorts)
{
    NodeGraph graph = sampleNodeGraph();
    EXPECT_EQ(graph.nodes.at(1).inputs, QStringList({"A", "B"}));
    EXPECT_EQ(graph.nodes.at(1).outputs, QStringList({"Result"}));
    EXPECT_TRUE(graph.nodes.at(2).inputs.isEmpty());
    EXPECT_TRUE(graph.nodes.at(2).outputs.isEmpty());
    // The node is at (350, 200): input ports lie on its left edge and outputs 180 to the right.
    // The first row is 40 down and the second 30 further, at 270.
    EXPECT_EQ(NodeGraph::inputPortCenter(graph.nodes.at(1), 1), QPointF(350, 270));
    EXPECT_EQ(NodeGraph::outputPortCenter(graph.nodes.at(1), 0), QPointF(530, 240));
    EXPECT_EQ(graph.createNode("divide", {}).id, 3);
}

TEST(NodeGraph, StoresLinksOutputFirstAndRefusesSameSides)
{
    NodeGraph graph = sampleNodeGraph();
    // The fields are node, port, and whether the port is an output.
    const ConnectionStart inputOut {0, 0, true}, addA {1, 0, false}, addB {1, 1, false},
        addResult {1, 0, true};
    struct Case
    {
        ConnectionStart start, target;
        bool made;
        ConnectionData stored;
    } cases[] = {
        {inputOut, addA, true, {0, 0, 1, 0}},
        {addB, inputOut, true, {0, 0, 1, 1}},
        {addA, addB, false, {}},
        {inputOut, addResult, false, {}},
        {addResult, addA, true, {1, 0, 1, 0}},
        {inputOut, addA, true, {0, 0, 1, 0}},
    };
    // The cases share one graph, so links pile up. The last case repeats the first and is still
    // stored as a second link.
    for (const Case &c : cases) {
        const qsizetype before = graph.connections.size();
        EXPECT_EQ(graph.connect(c.start, c.target), c.made);
        ASSERT_EQ(graph.connections.size(), before + (c.made ? 1 : 0));
        if (c.made) {
            EXPECT_EQ(graph.connections.last(), c.stored);
        }
    }
}

TEST(NodeGraph, HitAreasAreHalfOpenAndFollowThePan)
{
    NodeGraph graph = sampleNodeGraph();
    const QPointF pan(10, 20);
    struct Case
    {
        QPointF point;
        std::optional<int> node;
    } cases[] = {{{110, 170}, 0}, {{289.9, 289.9}, 0}, {{290, 200}, std::nullopt},
        {{200, 290}, std::nullopt}, {{109.9, 200}, std::nullopt}};
    // Node 0 starts at (100, 150) + (10, 20) = (110, 170) and measures 180 by 120. Its left and
    // top edges count as inside, while the right and bottom edges at 290 do not.
    for (const Case &c : cases)
        EXPECT_EQ(graph.nodeAt(c.point, pan), c.node) << c.point.x() << "," << c.point.y();
    // The Output port of the input node is centred at (280, 190) + pan.
    EXPECT_TRUE(graph.portAt({284, 204}, pan, false).has_value());
    // The centre is at (290, 210) after the pan. Six pixels to the left and above still hits, but
    // six to the right or below misses.
    EXPECT_FALSE(graph.portAt({296, 210}, pan, false).has_value());
    EXPECT_FALSE(graph.portAt({290, 216}, pan, false).has_value());
}

} // namespace
} // namespace torvane
