#pragma once

#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <optional>

namespace torvane {

// One box of the node canvas; its position (top-left, canvas coordinates) is all that changes.
struct NodeData
{
    int id = 0;
    QString type;
    QPointF position;
    QMap<QString, QString> properties;
    QStringList inputs;
    QStringList outputs;
};

// A link, always stored from an output port to an input port.
struct ConnectionData
{
    int fromNodeId = 0;
    int fromPort = 0;
    int toNodeId = 0;
    int toPort = 0;
    bool operator==(const ConnectionData &) const = default;
};

// The port a link drag began on; nodes are never removed, so their place in the list holds.
struct ConnectionStart
{
    int node = 0; // index into the graph's nodes
    int portIndex = 0;
    bool isOutput = false;
};

// The node canvas's graph: nodes of fixed port sets joined by links. Nothing evaluates or
// stores it. Hit areas are half-open (left and top edges inside, right and bottom outside) and
// include the canvas's pan offset.
class NodeGraph
{
public:
    static constexpr qreal kNodeWidth = 180;
    static constexpr qreal kNodeHeight = 120;
    static constexpr qreal kPortRadius = 6;

    static QStringList inputPorts(const QString &type);
    static QStringList outputPorts(const QString &type);
    static QPointF inputPortCenter(const NodeData &node, int port);
    static QPointF outputPortCenter(const NodeData &node, int port);
    static bool holds(const QRectF &area, const QPointF &point);

    NodeData &createNode(const QString &type, const QPointF &position);
    void createConnection(const NodeData &from, int fromPort, const NodeData &to, int toPort);
    // The link rule at the end of a link drag: output to input (either way round) makes a link
    // stored output first; two ports of the same side make nothing.
    bool connect(const ConnectionStart &start, const ConnectionStart &target);

    // The first port under `point`: nodes in order, each node's outputs before its inputs
    // (or inputs first when `inputsFirst`).
    std::optional<ConnectionStart> portAt(
        const QPointF &point, const QPointF &pan, bool inputsFirst) const;
    // The first node under `point` in list order (the one drawn underneath where they overlap).
    std::optional<int> nodeAt(const QPointF &point, const QPointF &pan) const;
    const NodeData *nodeById(int id) const;

    QList<NodeData> nodes;
    QList<ConnectionData> connections;

private:
    int m_nextId = 0;
};

} // namespace torvane
