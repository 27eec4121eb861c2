#include "tirel_ai_mini_widget.h"

#include "tirel_ai_chat_screen.h"
#include "tirel_ask_sheet.h"
#include "tirel_chat_thread.h"
#include "tirel_mini_backdrop.h"
#include "tirel_mini_switch.h"

#include "core/clock.h"
#include "services/assistant/chat_database_helper.h"
#include "services/assistant/chat_service_error.h"
#include "services/assistant/tirel_cloud_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/overlay_manager.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/while_shown.h"
#include "ui/navigation/destination_registry.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace torvane {

namespace {

constexpr int kWelcomeDelayMs = 1000;
constexpr int kWelcomeTickMs = 25;
constexpr int kReplyDelayMs = 500;
constexpr int kReplyTickMs = 30;
constexpr int kParticleMs = 2000;
constexpr int kTopBarMs = 1200;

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

// Where `progress` lies within [from, to], as 0 to 1.
qreal within(qreal progress, qreal from, qreal to)
{
    return std::clamp((progress - from) / (to - from), 0.0, 1.0);
}

qreal outCubic(qreal t)
{
    return 1 - std::pow(1 - t, 3);
}

void setOpacity(QWidget *widget, qreal opacity)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(std::clamp(opacity, 0.0, 1.0));
    // Fully opaque parts draw directly, without the effect's off-screen copy.
    effect->setEnabled(opacity < 0.999);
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
    : QWidget(parent)
    , m_clock(Clock::orSystem(clock))
    , m_open(new ClockAnimation(kOpenMs, QEasingCurve::Linear, m_clock, this))
    , m_particles(new ClockAnimation(kParticleMs, QEasingCurve::Linear, m_clock, this))
    , m_sendAnimation(new ClockAnimation(kSendMs, QEasingCurve::InCubic, m_clock, this))
    , m_topBarAnimation(new ClockAnimation(kTopBarMs, QEasingCurve::Linear, m_clock, this))
    , m_sidebarAnimation(new ClockAnimation(kSidebarMs, QEasingCurve::InOutCubic, m_clock, this))
{
    setObjectName("TirelAiMiniWidget");
    if (OrganizationState *state = AppState::organization())
        m_organizationId = state->currentOrganizationId().value_or(QString());
    initializeSession();

    // Bottom to top: the corner buttons, the top bar, the conversation, the capsule, the
    // sidebar and the message in flight.
    m_corner = buildCornerButtons();
    m_topBar = buildTopBar();
    m_panel = static_cast<QScrollArea *>(buildPanel());
    m_capsule = static_cast<QFrame *>(buildCapsule());
    m_sidebar = buildSidebar();
    m_flying = new GlyphLabel(this);
    m_flying->setObjectName("tirelMiniFlying");
    m_flying->setTextFormat(Qt::PlainText);
    m_flying->setProperty("look", "assistantFlying");
    m_flying->hide();

    for (ClockAnimation *animation :
        {m_open, m_sendAnimation, m_topBarAnimation, m_sidebarAnimation})
        connect(animation, &ClockAnimation::valueChanged, this, &TirelAiMiniWidget::layoutParts);
    // The burst alone repaints only the layer it is drawn on.
    connect(m_particles, &ClockAnimation::valueChanged, this, [this] {
        if (m_backdrop) {
            TirelMiniBackdrop::Look look = m_backdrop->look();
            look.burst = m_particles->progress();
            m_backdrop->setLook(look);
        }
    });
    m_particles->setLooping(true);
    m_particles->forward();
    WhileShown::run(m_particles, this);
    m_open->forward();
    layoutParts();
}

TirelAiMiniWidget::~TirelAiMiniWidget()
{
    delete m_backdrop.data();
}

QWidget *TirelAiMiniWidget::buildCornerButtons()
{
    auto *corner = new QWidget(this);
    corner->setObjectName("tirelMiniCorner");
    corner->setProperty("look", "assistantCorner");
    auto *row = new QHBoxLayout(corner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QPushButton *switchScreen
        = miniButton("tirelMiniSwitchScreen", QStringLiteral("⇄"), QStringLiteral("Switch Screen"));
    connect(switchScreen, &QPushButton::clicked, this, &TirelAiMiniWidget::toggleTopBar);
    QPushButton *exit = miniButton("tirelMiniExit", QStringLiteral("⏻"), QStringLiteral("Exit"));
    connect(exit, &QPushButton::clicked, this, &TirelAiMiniWidget::exit);
    row->addWidget(switchScreen);
    row->addWidget(exit);
    corner->adjustSize();
    return corner;
}

QWidget *TirelAiMiniWidget::buildTopBar()
{
    auto *bar = new QFrame(this);
    bar->setObjectName("tirelMiniTopBar");
    bar->setProperty("look", "assistantTopBar");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 10, 12, 10);
    QPushButton *menu = miniButton("tirelMiniMenu", QStringLiteral("☰"), QStringLiteral("Menu"));
    connect(menu, &QPushButton::clicked, this, &TirelAiMiniWidget::toggleSidebar);
    row->addWidget(menu);
    m_topBarControls = new QWidget;
    auto *controls = new QHBoxLayout(m_topBarControls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addStretch(1);
    m_v1 = new GlyphLabel(QStringLiteral("V1"));
    m_v1->setProperty("look", "assistantMiniMode");
    m_modeSwitch = new TirelMiniSwitch(m_clock);
    m_modeSwitch->setObjectName("tirelMiniModeSwitch");
    m_v1Plus = new GlyphLabel(QStringLiteral("V1+"));
    m_v1Plus->setProperty("look", "assistantMiniMode");
    const auto showMode = [this] {
        const bool plus = m_modeSwitch->isChecked();
        AppStyleSheet::setState(m_v1, "on", !plus);
        AppStyleSheet::setState(m_v1Plus, "on", plus);
        layoutParts();
    };
    connect(m_modeSwitch, &QAbstractButton::toggled, this, showMode);
    controls->addWidget(m_v1);
    controls->addWidget(m_modeSwitch);
    controls->addWidget(m_v1Plus);
    controls->addWidget(
        miniButton("tirelMiniSettings", QStringLiteral("⚙"), QStringLiteral("Settings")));
    controls->addWidget(
        miniButton("tirelMiniOptions", QStringLiteral("⋮"), QStringLiteral("Options")));
    QPushButton *close
        = miniButton("tirelMiniCloseAll", QStringLiteral("✕"), QStringLiteral("Close All"));
    connect(close, &QPushButton::clicked, this, &TirelAiMiniWidget::closeAll);
    controls->addWidget(close);
    row->addWidget(m_topBarControls, 1);
    showMode();
    return bar;
}

QWidget *TirelAiMiniWidget::buildSidebar()
{
    auto *sidebar = new QFrame(this);
    sidebar->setObjectName("tirelMiniSidebar");
    sidebar->setProperty("look", "assistantMiniSidebar");
    auto *column = new QVBoxLayout(sidebar);
    column->setContentsMargins(16, 20, 16, 20);
    auto *icon = new GlyphLabel(QStringLiteral("🤖"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setFixedSize(56, 56);
    icon->setProperty("look", "assistantMiniAvatar");
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *title = new GlyphLabel(QStringLiteral("Tirel AI"));
    title->setAlignment(Qt::AlignCenter);
    title->setProperty("look", "assistantMiniTitle");
    column->addWidget(title);
    column->addSpacing(12);
    for (const char *row :
        {"New Chat", "Current Chat", "Chat History", "Saved", "Settings", "Help"}) {
        auto *item = new QPushButton(QString::fromUtf8(row));
        item->setObjectName(QStringLiteral("tirelMiniSidebarItem"));
        item->setProperty("active", QLatin1String(row) == QLatin1String("Current Chat"));
        column->addWidget(item);
    }
    column->addStretch(1);
    auto *exit = new QPushButton(QStringLiteral("⏻  Exit"));
    exit->setObjectName("tirelMiniSidebarExit");
    connect(exit, &QPushButton::clicked, this, &TirelAiMiniWidget::exit);
    column->addWidget(exit);
    return sidebar;
}

QWidget *TirelAiMiniWidget::buildPanel()
{
    auto *panel = new QScrollArea(this);
    panel->setObjectName("tirelMiniConversation");
    panel->setWidgetResizable(true);
    panel->setFrameShape(QFrame::NoFrame);
    panel->setProperty("look", "clearScroll");
    auto *list = new QWidget;
    list->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(list);
    m_welcome = new GlyphLabel;
    m_welcome->setObjectName("tirelMiniWelcome");
    m_welcome->setTextFormat(Qt::PlainText);
    m_welcome->setWordWrap(true);
    m_welcome->setProperty("look", "assistantWelcome");
    m_welcome->hide();
    column->addWidget(m_welcome, 0, Qt::AlignLeft);
    m_thread = new TirelChatThread(m_clock);
    column->addWidget(m_thread);
    column->addStretch();
    panel->setWidget(list);
    panel->viewport()->setAutoFillBackground(false);
    return panel;
}

QWidget *TirelAiMiniWidget::buildCapsule()
{
    auto *capsule = new QFrame(this);
    capsule->setObjectName("tirelMiniCapsule");
    capsule->setProperty("look", "assistantCapsule");
    auto *line = new QHBoxLayout(capsule);
    line->setContentsMargins(8, 8, 8, 8);
    m_input = new QLineEdit;
    m_input->setObjectName("tirelMiniInput");
    m_input->setPlaceholderText(QStringLiteral("Ask Tirel AI..."));
    m_sendButton = miniButton("tirelMiniSend", QStringLiteral("➤"), QStringLiteral("Send"));
    m_sendButton->setProperty("look", "assistantMiniSend");
    line->addWidget(m_input, 1);
    line->addWidget(m_sendButton);
    connect(m_input, &QLineEdit::returnPressed, this, [this] { handleSubmitted(m_input->text()); });
    connect(m_sendButton, &QPushButton::clicked, this, [this] {
        if (m_input->text().trimmed().isEmpty())
            return openFullScreen();
        handleSubmitted(m_input->text());
    });
    return capsule;
}

qreal TirelAiMiniWidget::slideUpValue() const
{
    return 1 - outCubic(within(m_open->progress(), 0, 0.3));
}

qreal TirelAiMiniWidget::expandValue() const
{
    return outCubic(within(m_open->progress(), 0.4, 1));
}

qreal TirelAiMiniWidget::topBarValue() const
{
    return 1 - outCubic(within(m_topBarAnimation->progress(), 0, 0.3));
}

qreal TirelAiMiniWidget::sidebarValue() const
{
    return m_sidebarAnimation->value();
}

void TirelAiMiniWidget::layoutParts()
{
    // Building the parts can resize the widget before the last of them exists.
    if (!m_flying)
        return;
    const int w = width(), h = height();
    const qreal slide = slideUpValue(), expand = expandValue(), bar = topBarValue();
    const qreal sidebar = sidebarValue();
    const qreal widen = outCubic(within(m_topBarAnimation->progress(), 0.4, 1));

    m_corner->move(w - 20 - m_corner->width(), m_isTopBarVisible ? 80 : 40);
    const qreal cornerOpacity = (1 - slide) * bar;
    setOpacity(m_corner, cornerOpacity);
    m_corner->setVisible(cornerOpacity > 0.01);

    const int barWidth = int(std::lround(56 + (w - 96) * widen));
    m_topBar->setGeometry(w - 20 - barWidth, int(std::lround(20 - 100 * bar)), barWidth, 60);
    setOpacity(m_topBar, 1 - bar);
    m_topBar->setVisible(bar < 0.99);
    m_topBarControls->setVisible(widen > 0.1);
    setOpacity(m_topBarControls, widen);

    const int panelLeft = int(std::lround(16 + 296 * sidebar));
    m_panel->setGeometry(panelLeft, 100, std::max(0, w - 16 - panelLeft), std::max(0, h - 200));
    m_panel->setVisible(expand > 0.5);
    setOpacity(m_panel, 1 - slide);

    const int capsuleWidth = int(std::lround(56 + (0.6 * w - 56) * expand));
    const int capsuleLeft = int(std::lround((w - capsuleWidth) / 2.0 + 148 * sidebar));
    const int capsuleBottom = int(std::lround(20 - 100 * slide));
    m_capsule->setGeometry(capsuleLeft, h - capsuleBottom - 56, capsuleWidth, 56);
    setOpacity(m_capsule, 1 - slide);
    m_input->setVisible(expand > 0.1);
    setOpacity(m_input, expand);

    const int sidebarTop = int(std::lround(16 + 80 * (1 - bar)));
    m_sidebar->setGeometry(int(std::lround(16 - 296 * (1 - sidebar))), sidebarTop, 280,
        std::max(0, h - 16 - sidebarTop));
    m_sidebar->setVisible(sidebar > 0);
    m_sidebar->setAttribute(Qt::WA_TransparentForMouseEvents, sidebar < 0.1);

    m_flying->setVisible(m_isSending);
    if (m_isSending) {
        m_flying->adjustSize();
        const qreal flown = m_sendAnimation->value();
        m_flying->move(int(std::lround(capsuleLeft - 20 + 0.7 * capsuleWidth * flown)),
            m_capsule->y() + (56 - m_flying->height()) / 2);
        m_flying->raise();
    }

    // Only the parts take the pointer: beside them, clicks go to the page beneath.
    QRegion parts;
    QWidget *const shown[] {m_corner, m_topBar, m_panel, m_capsule, m_sidebar, m_flying};
    for (QWidget *part : shown)
        if (part->isVisibleTo(this) && !part->testAttribute(Qt::WA_TransparentForMouseEvents))
            parts += part->geometry();
    setMask(parts.isEmpty() ? QRegion(0, 0, 1, 1) : parts);

    if (m_backdrop) {
        TirelMiniBackdrop::Look look;
        look.veil = 1 - slide;
        look.capsule = m_capsule->geometry();
        look.glow = within(expand, 0.7, 1);
        look.burst = m_particles->progress();
        look.v1Plus = m_modeSwitch->isChecked();
        look.topBar = m_topBar->isVisibleTo(this) ? m_topBar->geometry() : QRect();
        look.sidebar = m_sidebar->isVisibleTo(this) ? m_sidebar->geometry() : QRect();
        m_backdrop->setLook(look);
    }
}

void TirelAiMiniWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_thread->setBubbleWidth(int(0.7 * width()));
    if (m_backdrop)
        m_backdrop->setGeometry(geometry());
    layoutParts();
}

void TirelAiMiniWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (m_backdrop)
        m_backdrop->setGeometry(geometry());
}

void TirelAiMiniWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_backdrop && parentWidget())
        m_backdrop = new TirelMiniBackdrop(parentWidget());
    if (m_backdrop) {
        m_backdrop->setGeometry(geometry());
        m_backdrop->show();
        m_backdrop->stackUnder(this);
    }
    layoutParts();
}

void TirelAiMiniWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_backdrop)
        m_backdrop->hide();
}

void TirelAiMiniWidget::runThen(ClockAnimation *animation, bool forward, std::function<void()> then)
{
    // A newer run of the same animation replaces what the older one was to do next.
    QObject::disconnect(m_pendingRuns.value(animation));
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(animation, &ClockAnimation::finished, this,
        [this, animation, connection, then = std::move(then)] {
            QObject::disconnect(*connection);
            m_pendingRuns.remove(animation);
            if (then)
                then();
        });
    m_pendingRuns.insert(animation, *connection);
    if (forward)
        animation->forward();
    else
        animation->backward();
}

void TirelAiMiniWidget::close(std::function<void()> then)
{
    runThen(m_open, false, [this, then] {
        if (OverlayManager::instance().current() == this)
            OverlayManager::instance().removeOverlay();
        if (then)
            then();
    });
}

void TirelAiMiniWidget::exit()
{
    close();
}

void TirelAiMiniWidget::openFullScreen()
{
    QPointer<Navigator> navigator = Navigator::of(this);
    close([navigator] {
        if (navigator)
            navigator->push(new TirelAiChatScreen);
    });
}

void TirelAiMiniWidget::closeAll()
{
    m_isSidebarOpen = false;
    m_isTopBarVisible = false;
    layoutParts();
    const auto rest = [this] {
        runThen(
            m_topBarAnimation, false, [this] { m_clock->after(200, this, [this] { close(); }); });
    };
    if (m_sidebarAnimation->value() > 0)
        runThen(m_sidebarAnimation, false, [this, rest] { m_clock->after(300, this, rest); });
    else
        rest();
}

void TirelAiMiniWidget::toggleTopBar()
{
    m_isTopBarVisible = !m_isTopBarVisible;
    layoutParts();
    if (m_isTopBarVisible)
        runThen(m_topBarAnimation, true, [this] { m_sidebarAnimation->forward(); });
    else
        runThen(m_sidebarAnimation, false, [this] { m_topBarAnimation->backward(); });
}

void TirelAiMiniWidget::toggleSidebar()
{
    m_isSidebarOpen = !m_isSidebarOpen;
    layoutParts();
    if (m_isSidebarOpen)
        m_sidebarAnimation->forward();
    else
        m_sidebarAnimation->backward();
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
    // A message still in flight lands at once: none is lost to a quicker second one.
    if (m_isSending) {
        m_isSending = false;
        afterFlight(m_flying->text());
    }
    m_input->clear();
    m_isWelcomeTyping = false;
    m_welcome->hide();
    m_isSending = true;
    m_flying->setText(question);
    m_sendAnimation->setValue(0);
    layoutParts();
    runThen(m_sendAnimation, true, [this, question] {
        m_isSending = false;
        m_sendAnimation->setValue(0);
        afterFlight(question);
    });
}

void TirelAiMiniWidget::afterFlight(const QString &question)
{
    m_thread->append(Row {{"text", question}, {"isUser", true}});
    layoutParts();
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

const RowList &TirelAiMiniWidget::messages() const
{
    return m_thread->entries();
}

} // namespace torvane
