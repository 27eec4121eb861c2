#pragma once

#include "core/row.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace torvane {

class Clock;
class ClockAnimation;
class TirelChatSidebar;
class TirelChatThread;

// The full-screen chat with Tirel. V1 sends every question to the chat-completion service; V1+
// asks the keyword router over the books first and the service only when the router cannot
// answer. Questions and answers are kept in the open organization's chat session; an older
// session is reopened from the history. Answers type out one character every 30 ms; a failed
// answer shows three error steps 2 s apart and the final error text, and is not stored.
class TirelAiChatScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TirelAiChatScreen(Clock *clock = nullptr, QWidget *parent = nullptr);
    static void registerDestination();

    const RowList &messages() const;
    std::optional<QString> openSessionId() const { return m_sessionId; }
    bool isPlusMode() const { return m_plusMode; }

    static const QString finalErrorText;
    static const QStringList errorSteps;

signals:
    // The opening is over: the session's stored lines are shown, or there is no session.
    void conversationLoaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildHeader(QVBoxLayout *column);
    QWidget *buildInputBar();
    void initializeSession();
    void initializeTirelDataService();
    void handleSubmitted(const QString &typed);
    void ask(const QString &question, bool plus, int entryId, const RowList &conversation);
    void startTypingEffect(int entryId, const QString &answer);
    void typeStep(int entryId, const QString &answer, int typed);
    void showErrorThinking(int entryId, int step = 0);
    void loadChosenSession(const QString &sessionId);
    void loadSessionMessages();
    void clearChat();
    void showChatHistory();
    void toggleSidebar();
    void setPlusMode(bool plus);
    QWidget *buildEmptyState();
    void showConversation(const RowList &entries);
    int append(const Row &entry);
    void applyWidth();
    int bubbleWidth() const;
    void scrollToBottom();

    Clock *m_clock;
    QString m_organizationId;
    std::optional<QString> m_sessionId;
    TirelChatThread *m_thread = nullptr;
    bool m_plusMode = false;
    bool m_sidebarOpen = false;
    QWidget *m_header = nullptr;
    QPushButton *m_menuButton = nullptr;
    QPushButton *m_modeTrack = nullptr;
    QLabel *m_v1Label = nullptr;
    QLabel *m_v1PlusLabel = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_settingsButton = nullptr;
    TirelChatSidebar *m_sidebar = nullptr;
    QWidget *m_sidebarLayer = nullptr;
    ClockAnimation *m_sidebarAnimation = nullptr;
    QWidget *m_main = nullptr;
    QScrollArea *m_conversation = nullptr;
    QWidget *m_list = nullptr;
    QWidget *m_emptyState = nullptr;
    QLabel *m_emptyHeadline = nullptr;
    QLabel *m_emptyFirst = nullptr;
    QLabel *m_emptySecond = nullptr;
    QLabel *m_emptyTips = nullptr;
    QLineEdit *m_input = nullptr;
};

} // namespace torvane
