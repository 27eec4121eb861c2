#pragma once

#include "core/row.h"

#include <QWidget>

class QVBoxLayout;

namespace torvane {

class Clock;
class TirelChatBubble;

// A conversation's column of bubbles, one per chat entry, oldest first. Each entry gets an id
// when added, so an answer being typed writes into its own entry and finds none once the
// conversation has been replaced.
class TirelChatThread : public QWidget
{
    Q_OBJECT

public:
    explicit TirelChatThread(Clock *clock, QWidget *parent = nullptr);

    int append(Row entry);
    bool replace(int entryId, Row entry);
    void reset(const RowList &entries);
    const RowList &entries() const { return m_entries; }
    void setBubbleWidth(int width);

private:
    Clock *m_clock;
    QVBoxLayout *m_column;
    RowList m_entries;
    QList<TirelChatBubble *> m_bubbles;
    int m_nextId = 1;
    int m_bubbleWidth = 600;
};

} // namespace torvane
