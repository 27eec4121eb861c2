/*
 * Lays out the side panel once, top to bottom, and turns three of its buttons into signals. The
 * constructor does all the work: sidebarItem makes each button, the layout gives it to the panel,
 * and the clicks that matter are passed on. The panel keeps no state of its own, so what a click
 * leads to is up to whoever connects to the signals.
 */
#include "tirel_chat_sidebar.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The chosen mark is a property set here and not a checked state, so a click never moves it to
// another item.
QPushButton *sidebarItem(
    const QString &objectName, const QString &icon, const QString &label, bool selected)
{
    auto *item = new QPushButton(icon + QStringLiteral("  ") + label);
    item->setObjectName(objectName);
    item->setCursor(Qt::PointingHandCursor);
    item->setProperty("look", "assistantItem");
    item->setProperty("chosen", selected);
    return item;
}

} // namespace

TirelChatSidebar::TirelChatSidebar(QWidget *parent)
    : QFrame(parent)
{
    setObjectName("tirelSidebar");
    setProperty("look", "assistantSidebar");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 20, 16, 16);
    auto *avatar = new GlyphLabel(QStringLiteral("🧠"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(56, 56);
    avatar->setProperty("look", "assistantAvatar");
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    auto *name = new GlyphLabel(QStringLiteral("Tirel AI"));
    TextLook::set(name, TypeScale::Size::Title, "text", true);
    column->addWidget(name, 0, Qt::AlignHCenter);
    column->addWidget(
        new GlyphLabel(QStringLiteral("Tumhara Dost & Assistant 🤝")), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    QPushButton *newChat = sidebarItem("tirelSidebarNewChat", "➕", "New Chat", false);
    column->addWidget(newChat);
    // No pointer is kept for this item, nor for Saved, Settings and Help, because nothing is
    // connected to them.
    column->addWidget(sidebarItem("tirelSidebarCurrent", "💬", "Current Chat", true));
    QPushButton *history = sidebarItem("tirelSidebarHistory", "🕘", "Chat History", false);
    column->addWidget(history);
    column->addWidget(sidebarItem("tirelSidebarSaved", "🔖", "Saved", false));
    column->addWidget(sidebarItem("tirelSidebarSettings", "⚙", "Settings", false));
    column->addWidget(sidebarItem("tirelSidebarHelp", "❔", "Help", false));
    column->addSpacing(16);
    QPushButton *exit = sidebarItem("tirelSidebarExit", "🚪", "Exit", false);
    column->addWidget(exit);
    // Takes the spare height, which pushes the lines below to the foot of the panel.
    column->addStretch();
    for (const char *line : {"Brelmor Works", "Zamko v1.0.0"}) {
        auto *foot = new GlyphLabel(QString::fromUtf8(line));
        foot->setProperty("look", "caption");
        column->addWidget(foot, 0, Qt::AlignHCenter);
    }
    // Signal to signal: the checked flag that clicked carries is dropped, since these signals take
    // no argument.
    connect(newChat, &QPushButton::clicked, this, &TirelChatSidebar::newChatClicked);
    connect(history, &QPushButton::clicked, this, &TirelChatSidebar::historyClicked);
    connect(exit, &QPushButton::clicked, this, &TirelChatSidebar::exitClicked);
}

} // namespace torvane
