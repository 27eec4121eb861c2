/*
 * Builds and searches the node canvas's graph by plain arithmetic on node positions. A node's
 * ports follow from its type string, and their centres from its top-left corner. portAt and nodeAt
 * turn a point into indexes into the node list, and connect turns two such port hits into a link
 * that refers to nodes by id instead.
 */
#include "ui/desk/node_graph.h"

namespace torvane {

QStringList NodeGraph::inputPorts(const QString &type)
{
    if (type == QStringLiteral("add"))
        return {QStringLiteral("A"), QStringLiteral("B")};
    if (type == QStringLiteral("output"))
        return {QStringLiteral("Input")};
    // An unknown type gets no ports on either side, so it can be placed but not linked.
    return {};
}

QStringList NodeGraph::outputPorts(const QString &type)
{
    if (type == QStringLiteral("input"))
        return {QStringLiteral("Output")};
    if (type == QStringLiteral("add"))
        return {QStringLiteral("Result")};
    return {};
}

QPointF NodeGraph::inputPortCenter(const NodeData &node, int port)
{
    // Port 0 sits 40 below the top edge and the next ones 30 apart: port 1 of a node at (100, 50)
    // is centred at (100, 120).
    return node.position + QPointF(0, 40 + 30 * port);
}

QPointF NodeGraph::outputPortCenter(const NodeData &node, int port)
{
    return node.position + QPointF(kNodeWidth, 40 + 30 * port);
}

bool NodeGraph::holds(const QRectF &area, const QPointF &point)
{
    return point.x() >= area.left() && point.x() < area.right() && point.y() >= area.top()
        && point.y() < area.bottom();
}

NodeData &NodeGraph::createNode(const QString &type, const QPointF &position)
{
    // The reference returned below points into the list, so a later append may invalidate it.
    nodes.append({m_nextId++, type, position, {}, inputPorts(type), outputPorts(type)});
    return nodes.last();
}

void NodeGraph::createConnection(const NodeData &from, int fromPort, const NodeData &to, int toPort)
{
    connections.append({from.id, fromPort, to.id, toPort});
}

bool NodeGraph::connect(const ConnectionStart &start, const ConnectionStart &target)
{
    if (start.isOutput == target.isOutput)
        return false;
    const ConnectionStart &out = start.isOutput ? start : target;
    const ConnectionStart &in = start.isOutput ? target : start;
    // Both node values must be valid indexes into the list, as at() requires; the link keeps the
    // ids found there.
    createConnection(nodes.at(out.node), out.portIndex, nodes.at(in.node), in.portIndex);
    return true;
}

std::optional<ConnectionStart> NodeGraph::portAt(
    const QPointF &point, const QPointF &pan, bool inputsFirst) const
{
    const auto square = [&](const QPointF &center) {
        // The square is 12 by 12 and centred on the node's edge, so half of it lies outside the
        // area nodeAt tests.
        return QRectF(center + pan - QPointF(kPortRadius, kPortRadius),
            QSizeF(2 * kPortRadius, 2 * kPortRadius));
    };
    for (int n = 0; n < nodes.size(); ++n) {
        const NodeData &node = nodes.at(n);
        // With inputsFirst false this runs true, false (outputs, then inputs); with inputsFirst
        // true it runs false, true.
        for (const bool outputs : {!inputsFirst, inputsFirst}) {
            const int count = int((outputs ? node.outputs : node.inputs).size());
            for (int p = 0; p < count; ++p) {
                const QPointF center
                    = outputs ? outputPortCenter(node, p) : inputPortCenter(node, p);
                if (holds(square(center), point))
                    return ConnectionStart {n, p, outputs};
            }
        }
    }
    return std::nullopt;
}

std::optional<int> NodeGraph::nodeAt(const QPointF &point, const QPointF &pan) const
{
    for (int n = 0; n < nodes.size(); ++n)
        if (holds(QRectF(nodes.at(n).position + pan, QSizeF(kNodeWidth, kNodeHeight)), point))
            return n;
    return std::nullopt;
}

const NodeData *NodeGraph::nodeById(int id) const
{
    for (const NodeData &node : nodes)
        if (node.id == id)
            return &node;
    return nullptr;
}

} // namespace torvane
