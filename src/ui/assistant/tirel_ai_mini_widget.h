#pragma once

#include "core/row.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace torvane {

class Clock;
class ClockAnimation;
class TirelChatThread;
class TirelMiniBackdrop;
class TirelMiniSwitch;

// The small floating assistant, drawn over whatever lies beneath it: a glass capsule rises from
// the bottom edge and widens into the input bar, the conversation fills the middle, and a top
// bar ("Switch Screen") and a sidebar ("Menu") slide in. It greets with a typed-out line,
// answers each message through the chat-completion service (as the chat screen's V1 does),
// keeps the exchange in a new chat session of the open organization and leads to the full chat
// screen. Shown by the header's assistant button as the one overlay over the whole page area,
// or placed in a card; its geometry follows its own width. Clicks beside its parts reach the
// page beneath.
class TirelAiMiniWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kOpenMs = 1200;
    static constexpr int kSendMs = 400;
    static constexpr int kSidebarMs = 400;

    explicit TirelAiMiniWidget(Clock *clock = nullptr, QWidget *parent = nullptr);
    ~TirelAiMiniWidget() override;
    static void registerDestination();

    static const QString welcomeText;
    const RowList &messages() const;
    QString displayedWelcomeText() const { return m_displayedWelcome; }
    QSize sizeHint() const override { return {440, 400}; }

    bool isTopBarVisible() const { return m_isTopBarVisible; }
    bool isSidebarOpen() const { return m_isSidebarOpen; }
    // The current values of the opening, top bar and sidebar animations.
    qreal slideUpValue() const;
    qreal expandValue() const;
    qreal topBarValue() const; // 1: hidden
    qreal sidebarValue() const;

    void toggleTopBar();
    void toggleSidebar();
    void closeAll();
    void exit();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildCornerButtons();
    QWidget *buildSidebar();
    QWidget *buildPanel();
    QWidget *buildCapsule();
    void layoutParts();
    // Runs `animation` one way and then `then`, once.
    void runThen(ClockAnimation *animation, bool forward, std::function<void()> then);
    // Runs the opening backwards, then takes the overlay away (in a card the capsule stays
    // slid away), then `then`.
    void close(std::function<void()> then = {});

    void initializeSession();
    void typeWelcome(int typed);
    void handleSubmitted(const QString &typed);
    void afterFlight(const QString &question);
    void answer(const QString &question, int entryId);
    void typeReply(int entryId, const QString &reply, int typed);
    void openFullScreen();

    Clock *m_clock;
    QString m_organizationId;
    std::optional<QString> m_sessionId;
    QString m_displayedWelcome;
    bool m_isWelcomeTyping = false;
    bool m_isTopBarVisible = false;
    bool m_isSidebarOpen = false;
    bool m_isSending = false;

    ClockAnimation *m_open;
    ClockAnimation *m_particles;
    ClockAnimation *m_sendAnimation;
    ClockAnimation *m_topBarAnimation;
    ClockAnimation *m_sidebarAnimation;

    QHash<ClockAnimation *, QMetaObject::Connection> m_pendingRuns;
    QPointer<TirelMiniBackdrop> m_backdrop;
    TirelChatThread *m_thread = nullptr;
    QWidget *m_topBar = nullptr;
    QWidget *m_topBarControls = nullptr;
    QWidget *m_corner = nullptr;
    QWidget *m_sidebar = nullptr;
    QScrollArea *m_panel = nullptr;
    QFrame *m_capsule = nullptr;
    QLabel *m_welcome = nullptr;
    QLabel *m_flying = nullptr;
    QLabel *m_v1 = nullptr;
    QLabel *m_v1Plus = nullptr;
    TirelMiniSwitch *m_modeSwitch = nullptr;
    QLineEdit *m_input = nullptr;
    QPushButton *m_sendButton = nullptr;
};

} // namespace torvane
