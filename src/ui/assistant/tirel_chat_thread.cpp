/*
 * Keeps the entries and their bubbles in two lists that run in step, so an index found in one is
 * valid in the other. New entries go to the end of both. A replacement is looked up by id and
 * updates its bubble in place, while a reset empties both lists before appending anew.
 */
#include "tirel_chat_thread.h"

#include "tirel_chat_bubble.h"

#include "core/clock.h"

#include <QVBoxLayout>

namespace torvane {

TirelChatThread::TirelChatThread(Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_column(new QVBoxLayout(this))
{
    setObjectName("tirelChatThread");
    m_column->setContentsMargins(0, 0, 0, 0);
}

int TirelChatThread::append(Row entry)
{
    const int id = m_nextId++;
    entry.insert("entryId", id);
    m_entries << entry;
    auto *bubble = new TirelChatBubble(
        entry, m_clock->now().toLocalTime().toString(QStringLiteral("HH:mm")), this);
    bubble->setMaximumBubbleWidth(m_bubbleWidth);
    m_column->addWidget(bubble);
    m_bubbles << bubble;
    return id;
}

bool TirelChatThread::replace(int entryId, Row entry)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).value("entryId").toInt() != entryId)
            continue;
        entry.insert("entryId", entryId);
        m_entries[i] = entry;
        m_bubbles.at(i)->setEntry(entry);
        return true;
    }
    return false;
}

// m_nextId runs on across a reset: after entries 1 and 2, a reset to one entry gives it 3, and a
// late replace for 2 returns false.
void TirelChatThread::reset(const RowList &entries)
{
    qDeleteAll(m_bubbles);
    m_bubbles.clear();
    m_entries.clear();
    for (const Row &entry : entries)
        append(entry);
}

void TirelChatThread::setBubbleWidth(int width)
{
    m_bubbleWidth = width;
    for (TirelChatBubble *bubble : std::as_const(m_bubbles))
        bubble->setMaximumBubbleWidth(width);
}

} // namespace torvane
