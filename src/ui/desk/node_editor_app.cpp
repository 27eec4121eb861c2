/*
 * Puts a title bar above a page stack of its own and opens the editor as the first page of that
 * stack. The organization is only passed through to the editor screen.
 */
#include "ui/desk/node_editor_app.h"

#include "ui/desk/node_editor_screen.h"
#include "ui/foundation/back_button.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/type_scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

NodeEditorApp::NodeEditorApp(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_pages(new Navigator(nullptr))
{
    setObjectName(QStringLiteral("nodeEditorApp"));
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("nodeEditorTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setProperty("look", "nodeTitleBar");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    // The back button is given the whole frame, which lies outside the inner stack, and not the
    // editor page.
    row->addWidget(backButton(this, QStringLiteral("nodeEditorBack")));
    auto *title = new GlyphLabel(QStringLiteral("Node Editor"));
    title->setProperty("textSize", TypeScale::name(TypeScale::Size::Subtitle));
    title->setProperty("bold", true);
    row->addWidget(title);
    row->addStretch(1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    // The Navigator was made without a parent; adding it to this widget's layout makes the frame
    // its owner.
    column->addWidget(m_pages, 1);
    m_pages->push(new NodeEditorScreen(organization));
}

} // namespace torvane
