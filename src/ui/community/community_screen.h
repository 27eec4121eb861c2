#pragma once

#include "core/row.h"
#include "ui/community/community_panels.h"

#include <QWidget>

class QLineEdit;

namespace torvane {

class Clock;
class CommunityMessageArea;

// The community chat page: the open organization reads and writes the messages of one of four
// channels, polled every 5 seconds while the page is open. Wide windows show the channel panel
// and member lists beside the conversation, narrow ones three tabs (Chat, Users, Profile).
// Messages are written as the signed-in account; a personal message goes to the member chosen
// with "Tap to start chat".
class CommunityScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 5000;
    // What the conversation shows where the document store's settings are missing.
    static const QString notSetUpText;

    explicit CommunityScreen(Clock *clock = nullptr, QWidget *parent = nullptr);
    static void registerDestination();

    const QString &currentChannel() const { return m_channel; }

signals:
    // A load, poll, send or deletion has answered (whether or not it changed anything).
    void loaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Layout { Narrow, Medium, Wide };
    struct Fetched;

    static Layout layoutFor(int width);
    static Fetched fetch(const QString &channel);
    void loadData();
    void refreshMessages();
    void scheduleRefresh();
    void sendMessage();
    void deleteMessage(const Row &message);
    void setChannel(const QString &channel);
    void startChat(const Row &user);
    void goBack();
    void openCommunityProfile();
    RowList visible(const RowList &messages) const;
    void scrollSoon(int delayMs);

    void rebuild();
    void showConversation();
    CommunityPanels::View view();
    QWidget *mainContent();
    QWidget *topBar();
    QWidget *channelTabs(bool compact);
    QWidget *messageInput();
    QWidget *mobileLayout();

    Clock *m_clock;
    QString m_channel = QStringLiteral("personal_chat");
    QString m_messageText;
    QString m_searchText; // kept over rebuilds; nothing filters by it
    bool m_chatAvailable = true;
    bool m_loading = false;
    bool m_dark = false;
    RowList m_shown;
    RowList m_users;
    int m_userCount = 0;
    Row m_partner; // the member personal messages go to; empty until one is chosen
    QString m_ownId;
    int m_loadGeneration = 0;
    int m_narrowTab = 0;
    Layout m_layout;
    QWidget *m_body = nullptr;
    CommunityMessageArea *m_messageArea = nullptr;
    QLineEdit *m_field = nullptr;
};

} // namespace torvane
