#pragma once

#include "core/row.h"

#include <QFrame>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class Clock;
class TirelChatThread;

// The small floating assistant: greets with a typed-out line, answers each message through the
// chat-completion service (as the chat screen's V1 does), keeps the exchange in a new chat
// session of the open organization and leads to the full chat screen. Shown by the header's
// assistant button as the one overlay, or placed in a card.
class TirelAiMiniWidget : public QFrame
{
    Q_OBJECT

public:
    explicit TirelAiMiniWidget(Clock *clock = nullptr, QWidget *parent = nullptr);
    static void registerDestination();

    static const QString welcomeText;
    const RowList &messages() const;
    QString displayedWelcomeText() const { return m_displayedWelcome; }
    QSize sizeHint() const override { return {440, 560}; }

private:
    QWidget *buildTopBar();
    void initializeSession();
    void typeWelcome(int typed);
    void handleSubmitted(const QString &typed);
    void answer(const QString &question, int entryId);
    void typeReply(int entryId, const QString &reply, int typed);
    void openFullScreen();
    void closeAll();

    Clock *m_clock;
    QString m_organizationId;
    std::optional<QString> m_sessionId;
    QString m_displayedWelcome;
    bool m_isWelcomeTyping = false;
    bool m_isV1Plus = false;
    TirelChatThread *m_thread = nullptr;
    QWidget *m_topBar = nullptr;
    QWidget *m_sidebar = nullptr;
    QPushButton *m_modeSwitch = nullptr;
    QLabel *m_welcome = nullptr;
    QVBoxLayout *m_list = nullptr;
    QLineEdit *m_input = nullptr;
};

} // namespace torvane
