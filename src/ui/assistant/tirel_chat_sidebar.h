#pragma once

#include <QFrame>

namespace torvane {

// The chat screen's side panel: the assistant's card, its items ("Current Chat" selected) and
// the maker's lines at the foot. Only New Chat, Chat History and Exit act.
class TirelChatSidebar : public QFrame
{
    Q_OBJECT

public:
    explicit TirelChatSidebar(QWidget *parent = nullptr);

signals:
    void newChatClicked();
    void historyClicked();
    void exitClicked();
};

} // namespace torvane
