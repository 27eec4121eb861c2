/*
 * Builds a page with one card: a heading with a count, a button and two lines of text for the
 * empty list. The constructor wraps the card in a body widget, hands that to the working screen
 * frame and lets the frame fill the page. The organization row travels along, into the frame and
 * into the editor the button pushes. For navigation, registerDestination gives the registry a
 * factory that makes the screen from the organization in its arguments.
 */
#include "ui/desk/saved_projects_screen.h"

#include "ui/desk/node_editor_app.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QWidget *projectsCard(QWidget *screen, const Row &organization)
{
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("nodeProjectsCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "dashboardCard");
    auto *column = new QVBoxLayout(card);
    auto *heading = new QHBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Node Projects"));
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    auto *badge = new GlyphLabel(QStringLiteral("0"));
    badge->setObjectName(QStringLiteral("nodeProjectsCount"));
    badge->setProperty("look", "softPill");
    heading->addWidget(title);
    heading->addWidget(badge);
    heading->addStretch(1);
    auto *create = new QPushButton(QStringLiteral("Create New Node Project"));
    create->setObjectName(QStringLiteral("createNodeProject"));
    // The row is captured by value because the click comes long after the constructor's reference
    // has gone. The screen is the connection's context, so the connection ends with it. The
    // navigator is looked up at the click, when the screen has its place in the widget tree;
    // without one the click does nothing.
    QObject::connect(create, &QPushButton::clicked, screen, [screen, organization] {
        if (Navigator *navigator = Navigator::of(screen))
            navigator->push(new NodeEditorApp(organization));
    });
    auto *empty = new GlyphLabel(QStringLiteral("No projects available"));
    empty->setObjectName(QStringLiteral("nodeProjectsEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    TextLook::set(empty, TypeScale::Size::Subtitle);
    empty->setProperty("textWeight", "600");
    auto *hint = new GlyphLabel(QStringLiteral("Create your first node project to get started"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setProperty("look", "muted");
    column->addLayout(heading);
    column->addWidget(create);
    column->addStretch(1);
    column->addWidget(empty);
    column->addWidget(hint);
    column->addStretch(1);
    return card;
}

} // namespace

SavedProjectsScreen::SavedProjectsScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("savedProjectsScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "page");
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 16, 0, 0);
    // The stretch lets the card take all the height below the top margin.
    bodyColumn->addWidget(projectsCard(this, organization), 1);
    // The sidebar gets the open organization, so the screens it opens work on it.
    auto *frame = new WorkingScreenFrame(
        organization, {.shortTitle = QStringLiteral("Node Projects")}, body, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

void SavedProjectsScreen::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("SavedProjectsScreen"),
        [](const DestinationArgs &args) { return new SavedProjectsScreen(args.organization); });
}

} // namespace torvane
