#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace torvane {

// The conversation of one channel: a progress note while loading, else the messages in order
// (own ones at the right), else the channel's empty panel. A right-click on an own message
// offers "Delete"; the choice goes to onDelete with the message.
class CommunityMessageArea : public QWidget
{
    Q_OBJECT

public:
    struct Look
    {
        QString ownId; // the signed-in account's id: its messages are the own ones
        QString ownerName;
        QString channel;
    };

    explicit CommunityMessageArea(QWidget *parent = nullptr);

    void setLook(const Look &look);
    void showLoading();
    void showMessages(const RowList &messages, const QDateTime &now);
    // Adds rows at the end of the shown list without remaking it (the scroll position stays);
    // over the empty panel it shows them as the list.
    void appendMessages(const RowList &messages, const QDateTime &now);
    // A sentence in place of the conversation (objectName "communityNotice").
    void showNotice(const QString &text);
    void scrollToBottom();
    bool isAtBottom() const;
    std::function<void(const Row &message)> onDelete;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *messageRow(const Row &message, const QDateTime &now);
    QWidget *bubble(const Row &message, bool own);
    QWidget *emptyPanel();
    void showDeletePopup(const Row &message, const QPoint &globalPos);
    void replaceContent(QWidget *content);

    Look m_look;
    QScrollArea *m_scroll = nullptr;
};

} // namespace torvane
