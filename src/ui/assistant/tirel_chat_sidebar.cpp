#include "tirel_chat_sidebar.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QPushButton *sidebarItem(
    const QString &objectName, const QString &icon, const QString &label, bool selected)
{
    auto *item = new QPushButton(icon + QStringLiteral("  ") + label);
    item->setObjectName(objectName);
    item->setCursor(Qt::PointingHandCursor);
    item->setStyleSheet(selected
            ? "QPushButton { text-align: left; padding: 10px; background: #EFF6FF; border: 1px "
              "solid #3B82F6; border-radius: 10px; color: #1D4ED8; font-weight: bold; }"
            : "QPushButton { text-align: left; padding: 10px; border: none; color: #374151; } "
              "QPushButton:hover { background: #F3F4F6; border-radius: 10px; }");
    return item;
}

} // namespace

TirelChatSidebar::TirelChatSidebar(QWidget *parent)
    : QFrame(parent)
{
    setObjectName("tirelSidebar");
    setStyleSheet("#tirelSidebar { background: white; border-radius: 16px; }");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 20, 16, 16);
    auto *avatar = new QLabel(QStringLiteral("🧠"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(56, 56);
    avatar->setStyleSheet("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #3B82F6, "
                          "stop:1 #8B5CF6); border-radius: 28px; font-size: 26px;");
    column->addWidget(avatar, 0, Qt::AlignHCenter);
    auto *name = new QLabel(QStringLiteral("Tirel AI"));
    name->setStyleSheet("font-size: 18px; font-weight: bold;");
    column->addWidget(name, 0, Qt::AlignHCenter);
    column->addWidget(
        new QLabel(QStringLiteral("Tumhara Dost & Assistant 🤝")), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    QPushButton *newChat = sidebarItem("tirelSidebarNewChat", "➕", "New Chat", false);
    column->addWidget(newChat);
    column->addWidget(sidebarItem("tirelSidebarCurrent", "💬", "Current Chat", true));
    QPushButton *history = sidebarItem("tirelSidebarHistory", "🕘", "Chat History", false);
    column->addWidget(history);
    column->addWidget(sidebarItem("tirelSidebarSaved", "🔖", "Saved", false));
    column->addWidget(sidebarItem("tirelSidebarSettings", "⚙", "Settings", false));
    column->addWidget(sidebarItem("tirelSidebarHelp", "❔", "Help", false));
    column->addSpacing(16);
    QPushButton *exit = sidebarItem("tirelSidebarExit", "🚪", "Exit", false);
    column->addWidget(exit);
    column->addStretch();
    for (const char *line : {"Brelmor Works", "Zamko v1.0.0"}) {
        auto *foot = new QLabel(QString::fromUtf8(line));
        foot->setStyleSheet("color: #9CA3AF; font-size: 11px;");
        column->addWidget(foot, 0, Qt::AlignHCenter);
    }
    connect(newChat, &QPushButton::clicked, this, &TirelChatSidebar::newChatClicked);
    connect(history, &QPushButton::clicked, this, &TirelChatSidebar::historyClicked);
    connect(exit, &QPushButton::clicked, this, &TirelChatSidebar::exitClicked);
}

} // namespace torvane
