#pragma once

#include "core/row.h"

#include <QFrame>

class QLabel;

namespace torvane {

// One line of a Tirel conversation: the user's on the right in blue, the assistant's on the
// left in white; an assistant placeholder shows the thinking dots, a line being typed a cursor.
class TirelChatBubble : public QFrame
{
    Q_OBJECT

public:
    TirelChatBubble(const Row &entry, const QString &time, QWidget *parent = nullptr);
    void setEntry(const Row &entry);
    QString shownText() const;
    bool showsTypingIndicator() const;
    void setMaximumBubbleWidth(int width);

private:
    QFrame *m_body;
    QLabel *m_text;
    QWidget *m_indicator;
    bool m_isUser = false;
};

} // namespace torvane
