#include "tirel_ai_mini_widget.h"

#include "tirel_ai_chat_screen.h"
#include "tirel_ask_sheet.h"
#include "tirel_chat_thread.h"

#include "core/clock.h"
#include "services/assistant/chat_database_helper.h"
#include "services/assistant/chat_service_error.h"
#include "services/assistant/tirel_cloud_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/overlay_manager.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr int kWelcomeDelayMs = 1000;
constexpr int kWelcomeTickMs = 25;
constexpr int kReplyDelayMs = 500;
constexpr int kReplyTickMs = 30;

struct MiniReply
{
    QString text;
    bool store = true;
};

MiniReply miniReplyTo(const QString &question)
{
    try {
        return {ChatDatabaseHelper::instance().fetchOllamaReply(
            {Row {{"text", question}, {"isUser", true}}})};
    } catch (const ChatServiceError &error) {
        if (error.kind() == ChatServiceError::Kind::NotConfigured)
            return {TirelCloudService::notSetUpText, false};
        if (error.kind() == ChatServiceError::Kind::NotAllowed)
            return {TirelCloudService::nothingSentText, false};
        return {TirelAiChatScreen::finalErrorText, false};
    }
}

QPushButton *miniButton(const QString &objectName, const QString &glyph, const QString &tip)
{
    auto *button = new QPushButton(glyph);
    button->setObjectName(objectName);
    button->setToolTip(tip);
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

const QString TirelAiMiniWidget::welcomeText
    = QStringLiteral("Hi! I'm Tirel, your AI assistant. How can I help you today?");

void TirelAiMiniWidget::registerDestination()
{
    DestinationRegistry::registerDestination(
        "TirelAiMiniWidget", [](const DestinationArgs &) { return new TirelAiMiniWidget; });
}

TirelAiMiniWidget::TirelAiMiniWidget(Clock *clock, QWidget *parent)
    : QFrame(parent)
    , m_clock(Clock::orSystem(clock))
{
    setObjectName("TirelAiMiniWidget");
    setStyleSheet("#TirelAiMiniWidget { background: rgba(255, 255, 255, 235); border: 1px solid "
                  "#C7D2FE; border-radius: 20px; }");
    if (OrganizationState *state = AppState::organization())
        m_organizationId = state->currentOrganizationId().value_or(QString());
    auto *column = new QVBoxLayout(this);
    column->addWidget(buildTopBar());
    auto *middle = new QHBoxLayout;
    m_sidebar = new QWidget;
    m_sidebar->setObjectName("tirelMiniSidebar");
    auto *rows = new QVBoxLayout(m_sidebar);
    rows->addWidget(new QLabel(QStringLiteral("🤖 Tirel AI")));
    for (const char *row :
        {"New Chat", "Current Chat", "Chat History", "Saved", "Settings", "Help"})
        rows->addWidget(new QLabel(QString::fromUtf8(row)));
    QPushButton *exit
        = miniButton("tirelMiniSidebarExit", QStringLiteral("🚪"), QStringLiteral("Exit"));
    rows->addSpacing(12);
    rows->addWidget(exit);
    rows->addStretch();
    m_sidebar->hide();
    middle->addWidget(m_sidebar);
    auto *scroll = new QScrollArea;
    scroll->setObjectName("tirelMiniConversation");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    m_list = new QVBoxLayout(list);
    m_welcome = new QLabel;
    m_welcome->setObjectName("tirelMiniWelcome");
    m_welcome->setWordWrap(true);
    m_welcome->setStyleSheet("background: #EEF2FF; border-radius: 14px; padding: 10px;");
    m_welcome->hide();
    m_list->addWidget(m_welcome);
    m_thread = new TirelChatThread(m_clock);
    m_thread->setBubbleWidth(300);
    m_list->addWidget(m_thread);
    m_list->addStretch();
    scroll->setWidget(list);
    middle->addWidget(scroll, 1);
    column->addLayout(middle, 1);

    auto *capsule = new QFrame;
    capsule->setObjectName("tirelMiniCapsule");
    capsule->setStyleSheet("#tirelMiniCapsule { background: white; border: 1px solid #A5B4FC; "
                           "border-radius: 28px; } QLineEdit { border: none; }");
    auto *line = new QHBoxLayout(capsule);
    m_input = new QLineEdit;
    m_input->setObjectName("tirelMiniInput");
    m_input->setPlaceholderText(QStringLiteral("Ask Tirel AI..."));
    QPushButton *send = miniButton("tirelMiniSend", QStringLiteral("➤"), QStringLiteral("Send"));
    line->addWidget(m_input, 1);
    line->addWidget(send);
    column->addWidget(capsule);

    connect(m_input, &QLineEdit::returnPressed, this, [this] { handleSubmitted(m_input->text()); });
    connect(send, &QPushButton::clicked, this, [this] {
        if (m_input->text().trimmed().isEmpty())
            return openFullScreen();
        handleSubmitted(m_input->text());
    });
    connect(exit, &QPushButton::clicked, this, &TirelAiMiniWidget::closeAll);
    initializeSession();
}

QWidget *TirelAiMiniWidget::buildTopBar()
{
    m_topBar = new QWidget;
    m_topBar->setObjectName("tirelMiniTopBar");
    auto *bar = new QHBoxLayout(m_topBar);
    bar->setContentsMargins(0, 0, 0, 0);
    QPushButton *menu = miniButton("tirelMiniMenu", QStringLiteral("☰"), QStringLiteral("Menu"));
    connect(menu, &QPushButton::clicked, this,
        [this] { m_sidebar->setVisible(m_sidebar->isHidden()); });
    bar->addWidget(menu);
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("V1")));
    m_modeSwitch = new QPushButton(QStringLiteral("●    "));
    m_modeSwitch->setObjectName("tirelMiniModeSwitch");
    connect(m_modeSwitch, &QPushButton::clicked, this, [this] {
        m_isV1Plus = !m_isV1Plus;
        m_modeSwitch->setText(m_isV1Plus ? QStringLiteral("    ●") : QStringLiteral("●    "));
    });
    bar->addWidget(m_modeSwitch);
    bar->addWidget(new QLabel(QStringLiteral("V1+")));
    QPushButton *full
        = miniButton("tirelMiniOpenFull", QStringLiteral("⤢"), QStringLiteral("Switch Screen"));
    connect(full, &QPushButton::clicked, this, &TirelAiMiniWidget::openFullScreen);
    QPushButton *close
        = miniButton("tirelMiniCloseAll", QStringLiteral("✕"), QStringLiteral("Close All"));
    connect(close, &QPushButton::clicked, this, &TirelAiMiniWidget::closeAll);
    bar->addWidget(full);
    bar->addWidget(close);
    return m_topBar;
}

void TirelAiMiniWidget::initializeSession()
{
    const QString organization = m_organizationId;
    Clock *clock = m_clock;
    runAsync(
        this,
        [organization, clock] {
            return ChatDatabaseHelper::instance().activeOrNewSession(
                organization, clock, welcomeText);
        },
        [this](const AsyncResult<QString> &result) {
            if (!result.ok())
                return;
            m_sessionId = result.value();
            m_clock->after(kWelcomeDelayMs, this, [this] {
                m_isWelcomeTyping = true;
                m_welcome->show();
                typeWelcome(0);
            });
        });
}

void TirelAiMiniWidget::typeWelcome(int typed)
{
    if (!m_isWelcomeTyping || typed > welcomeText.size())
        return;
    m_displayedWelcome = welcomeText.left(typed);
    m_welcome->setText(m_displayedWelcome);
    m_clock->after(kWelcomeTickMs, this, [this, typed] { typeWelcome(typed + 1); });
}

void TirelAiMiniWidget::handleSubmitted(const QString &typed)
{
    const QString question = typed.trimmed();
    if (question.isEmpty())
        return;
    m_input->clear();
    m_isWelcomeTyping = false;
    m_welcome->hide();
    m_thread->append(Row {{"text", question}, {"isUser", true}});
    if (!m_sessionId)
        return;
    const int entryId
        = m_thread->append(Row {{"text", QString()}, {"isUser", false}, {"isTyping", true}});
    TirelAskSheet::askToSend(this, QStringLiteral("your message"),
        [this, guard = QPointer<TirelAiMiniWidget>(this), question, entryId] {
            if (guard)
                m_clock->after(
                    kReplyDelayMs, this, [this, question, entryId] { answer(question, entryId); });
        });
}

void TirelAiMiniWidget::answer(const QString &question, int entryId)
{
    const QString organization = m_organizationId, session = *m_sessionId;
    Clock *clock = m_clock;
    runAsync(
        this,
        [question, organization, session, clock] {
            const ChatDatabaseHelper &chats = ChatDatabaseHelper::instance();
            chats.saveMessage(organization, true, question, session, clock);
            const MiniReply reply = miniReplyTo(question);
            if (reply.store && !reply.text.isEmpty())
                chats.saveMessage(organization, false, reply.text, session, clock);
            return reply.text;
        },
        [this, entryId](const AsyncResult<QString> &result) {
            const QString reply = result.ok() && !result.value().isEmpty()
                ? result.value()
                : TirelAiChatScreen::finalErrorText;
            m_clock->after(
                kReplyTickMs, this, [this, entryId, reply] { typeReply(entryId, reply, 0); });
        });
}

void TirelAiMiniWidget::typeReply(int entryId, const QString &reply, int typed)
{
    if (typed >= reply.size()) {
        m_thread->replace(entryId, Row {{"text", reply}, {"isUser", false}, {"isTyping", false}});
        return;
    }
    if (!m_thread->replace(
            entryId, Row {{"text", reply.left(typed + 1)}, {"isUser", false}, {"isTyping", true}}))
        return;
    m_clock->after(kReplyTickMs, this,
        [this, entryId, reply, typed] { typeReply(entryId, reply, typed + 1); });
}

void TirelAiMiniWidget::openFullScreen()
{
    Navigator *navigator = Navigator::of(this);
    closeAll();
    if (navigator)
        navigator->push(new TirelAiChatScreen);
}

void TirelAiMiniWidget::closeAll()
{
    if (OverlayManager::instance().current() == this)
        OverlayManager::instance().removeOverlay();
    else
        hide();
}

const RowList &TirelAiMiniWidget::messages() const
{
    return m_thread->entries();
}

} // namespace torvane
