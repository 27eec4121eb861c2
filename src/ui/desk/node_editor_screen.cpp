/*
 * Sets a node palette beside a canvas area where the toolbar, the properties panel and the status
 * bar float over the canvas. The area has no layout, so placeOverlays() positions its children on
 * every resize. The canvas owns the graph and the selection; its changed() signal leads to
 * refresh(), which rewrites the counts, the tool highlight and the property fields from them. Code
 * that edits the graph directly does not raise that signal and has to call refresh() itself.
 */
#include "ui/desk/node_editor_screen.h"

#include "ui/desk/node_canvas.h"
#include "ui/desk/node_palette_item.h"
#include "ui/desk/saved_projects_screen.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

// Expects items without a parent; adding them to the column makes the box their owner.
QWidget *category(const QString &title, const QList<NodePaletteItem *> &items)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    auto *heading = new GlyphLabel(QStringLiteral("■  ") + title);
    TextLook::set(heading, "muted", true);
    column->addWidget(heading);
    for (NodePaletteItem *item : items)
        column->addWidget(item);
    return box;
}

// Adds a caption with a read-only field under it and returns the field, so that refresh() can fill
// it later.
QLineEdit *propertyItem(QVBoxLayout *column, const QString &label, const QString &name)
{
    column->addWidget(new GlyphLabel(label));
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setReadOnly(true);
    column->addWidget(field);
    return field;
}

} // namespace

NodeEditorScreen::NodeEditorScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("nodeEditorScreen"));
    m_area = new QWidget;
    m_area->setObjectName(QStringLiteral("nodeCanvasArea"));
    // Siblings created later are stacked above earlier ones, so the canvas must come first or it
    // would cover the toolbar, the panel and the status bar.
    m_canvas = new NodeCanvas(m_area);
    m_toolbar = buildToolbar(m_area);
    m_properties = buildPropertiesPanel(m_area);
    m_status = buildStatusBar(m_area);
    connect(m_canvas, &NodeCanvas::changed, this, &NodeEditorScreen::refresh);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildPalette());
    row->addWidget(m_area, 1);
    // This comes last because it calls refresh(), which uses the canvas, the tool buttons, the
    // panel and the counts label.
    createSampleNodes();
}

QWidget *NodeEditorScreen::buildPalette()
{
    auto *palette = new QWidget;
    palette->setObjectName(QStringLiteral("nodePalette"));
    palette->setFixedWidth(280);
    palette->setProperty("look", "nodePalette");
    auto *column = new QVBoxLayout(palette);
    auto *heading = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Node Library"));
    TextLook::set(title, TypeScale::Size::Title, "text", true);
    titles->addWidget(title);
    titles->addWidget(new GlyphLabel(QStringLiteral("Drag nodes to canvas")));
    auto *exit = new QToolButton;
    exit->setObjectName(QStringLiteral("nodeEditorExit"));
    exit->setText(QStringLiteral("✕"));
    exit->setToolTip(QStringLiteral("Exit"));
    // Leaving opens the saved projects of the same organization as a further page; it does not pop
    // this one. Without a navigator the click does nothing.
    connect(exit, &QToolButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(new SavedProjectsScreen(m_organization));
    });
    heading->addLayout(titles, 1);
    heading->addWidget(exit, 0, Qt::AlignTop);
    column->addLayout(heading);
    auto *list = new QWidget;
    auto *items = new QVBoxLayout(list);
    // The first text of an item spells the node type; "input", "output" and "add" match what
    // createSampleNodes() passes to createNode().
    items->addWidget(category(QStringLiteral("Input/Output"),
        {new NodePaletteItem("input", "IN", "Input", "Data input node"),
            new NodePaletteItem("output", "OUT", "Output", "Data output node")}));
    items->addWidget(category(QStringLiteral("Math"),
        {new NodePaletteItem("add", "+", "Add", "Addition operation"),
            new NodePaletteItem("multiply", "×", "Multiply", "Multiplication operation"),
            new NodePaletteItem("divide", "÷", "Divide", "Division operation")}));
    // Takes up the spare height so the categories stay together at the top of the list.
    items->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    return palette;
}

// The id is used three times: in the object name, such as "nodeTool_zoomIn", in the "toolId"
// property, and as the value a click stores in m_tool. refresh() compares the last two, so ids
// must be distinct for only one button to light up.
QToolButton *NodeEditorScreen::toolButton(
    const QString &symbol, const QString &id, const QString &tip)
{
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("nodeTool_") + id);
    button->setText(symbol);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFixedSize(36, 36);
    button->setProperty("look", "nodeTool");
    button->setProperty("toolId", id);
    // Only the highlight moves: nothing here undoes or zooms.
    connect(button, &QToolButton::clicked, this, [this, id] {
        m_tool = id;
        refresh();
    });
    // Only buttons in this list have their highlight updated by refresh().
    m_tools.append(button);
    return button;
}

QWidget *NodeEditorScreen::buildToolbar(QWidget *area)
{
    auto *bar = new QWidget(area);
    bar->setObjectName(QStringLiteral("nodeToolbar"));
    bar->setFixedHeight(60);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setProperty("look", "card");
    auto *row = new QHBoxLayout(bar);
    row->addWidget(
        toolButton(QStringLiteral("⬆"), QStringLiteral("select"), QStringLiteral("Select")));
    row->addSpacing(15);
    row->addWidget(toolButton(QStringLiteral("↶"), QStringLiteral("undo"), QStringLiteral("Undo")));
    // Pushes the zoom controls to the right end, away from select and undo.
    row->addStretch(1);
    row->addWidget(
        toolButton(QStringLiteral("-"), QStringLiteral("zoomOut"), QStringLiteral("Zoom Out")));
    auto *zoom = new GlyphLabel(QStringLiteral("100%"));
    zoom->setObjectName(QStringLiteral("nodeZoomText"));
    zoom->setFixedWidth(40);
    zoom->setAlignment(Qt::AlignCenter);
    row->addWidget(zoom);
    row->addWidget(
        toolButton(QStringLiteral("+"), QStringLiteral("zoomIn"), QStringLiteral("Zoom In")));
    return bar;
}

QWidget *NodeEditorScreen::buildPropertiesPanel(QWidget *area)
{
    auto *panel = new QWidget(area);
    panel->setObjectName(QStringLiteral("nodeProperties"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("look", "card");
    panel->setFixedWidth(280);
    auto *column = new QVBoxLayout(panel);
    auto *heading = new GlyphLabel(QStringLiteral("Properties"));
    TextLook::set(heading, TypeScale::Size::Subtitle, "text", true);
    column->addWidget(heading);
    m_name = propertyItem(column, QStringLiteral("Name"), QStringLiteral("nodePropertyName"));
    m_type = propertyItem(column, QStringLiteral("Type"), QStringLiteral("nodePropertyType"));
    m_position
        = propertyItem(column, QStringLiteral("Position"), QStringLiteral("nodePropertyPosition"));
    // Stays hidden until refresh() finds a selected node.
    panel->hide();
    return panel;
}

QWidget *NodeEditorScreen::buildStatusBar(QWidget *area)
{
    auto *bar = new QWidget(area);
    bar->setObjectName(QStringLiteral("nodeStatusBar"));
    bar->setFixedHeight(30);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setProperty("look", "nodeStatusBar");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 12, 0);
    auto *ready = new GlyphLabel(QStringLiteral("Ready"));
    ready->setProperty("look", "nodeReady");
    // Left empty here; the first refresh() writes the text.
    m_counts = new GlyphLabel;
    m_counts->setObjectName(QStringLiteral("nodeStatusCounts"));
    row->addWidget(ready);
    row->addSpacing(20);
    row->addWidget(m_counts);
    row->addStretch(1);
    return bar;
}

void NodeEditorScreen::createSampleNodes()
{
    NodeGraph &graph = m_canvas->graph();
    graph.createNode(QStringLiteral("input"), {100, 150});
    graph.createNode(QStringLiteral("input"), {100, 300});
    graph.createNode(QStringLiteral("add"), {350, 200});
    graph.createNode(QStringLiteral("output"), {600, 225});
    // The nodes were put straight into the graph, so the canvas has not emitted changed() and the
    // counts would stay blank without this call.
    refresh();
    // The sample links come once the first frame is up.
    QTimer::singleShot(0, this, [this] {
        NodeGraph &g = m_canvas->graph();
        // Nodes are addressed by list position, so this relies on the creation order above: the
        // two inputs feed ports 0 and 1 of the "add" node, whose output feeds the "output" node.
        g.createConnection(g.nodes.at(0), 0, g.nodes.at(2), 0);
        g.createConnection(g.nodes.at(1), 0, g.nodes.at(2), 1);
        g.createConnection(g.nodes.at(2), 0, g.nodes.at(3), 0);
        // The screen's refresh() updates only the widgets around the canvas, so the canvas needs
        // its own repaint to show the new links.
        m_canvas->viewport()->update();
        refresh();
    });
}

// Rebuilds all displayed state from the canvas each time, so it can be called at any moment and as
// often as needed. A scale of 1.0 is shown as "Zoom: 100%".
void NodeEditorScreen::refresh()
{
    const NodeGraph &graph = m_canvas->graph();
    m_counts->setText(QStringLiteral("Nodes: %1    Connections: %2    Zoom: %3%")
                          .arg(graph.nodes.size())
                          .arg(graph.connections.size())
                          .arg(std::lround(m_canvas->scale() * 100)));
    for (QToolButton *button : std::as_const(m_tools)) {
        const bool on = button->property("toolId").toString() == m_tool;
        AppStyleSheet::setState(button, "on", on);
    }
    // The selection is a position in graph.nodes, not a node id, and has to be in range for at()
    // below.
    const std::optional<int> selected = m_canvas->selectedNode();
    m_properties->setVisible(selected.has_value());
    if (selected) {
        const NodeData &node = graph.nodes.at(*selected);
        m_name->setText(node.type);
        m_type->setText(node.type);
        // Only the displayed text is rounded: a node at (349.6, 200.2) reads "(350, 200)" and
        // keeps its exact position.
        m_position->setText(QStringLiteral("(%1, %2)")
                                .arg(std::lround(node.position.x()))
                                .arg(std::lround(node.position.y())));
        // No layout manages the panel's size from outside, so it fits itself to its contents, up
        // to the maximum height set in placeOverlays().
        m_properties->adjustSize();
    }
}

// Qt lets the layout handle a resize before this handler runs, so m_area already has its new size
// when the overlays are placed.
void NodeEditorScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeOverlays();
}

// In an area of 1000 by 700 the toolbar spans x 20 to 980 and y 20 to 80, the panel starts at
// (700, 100) and the status bar at y 670. The 280, 60 and 30 repeat the fixed sizes set in the
// build functions and must change together with them. The lower bound of 0 keeps the toolbar's
// width from going negative in an area narrower than 40.
void NodeEditorScreen::placeOverlays()
{
    const QSize size = m_area->size();
    m_canvas->setGeometry(0, 0, size.width(), size.height());
    m_toolbar->setGeometry(20, 20, std::max(0, size.width() - 40), 60);
    m_properties->move(size.width() - 20 - 280, 100);
    m_properties->setMaximumHeight(400);
    m_status->setGeometry(0, size.height() - 30, size.width(), 30);
}

} // namespace torvane
