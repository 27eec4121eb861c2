/*
 * Runs a chat conversation and fits it to narrow and wide windows. A submitted line goes through
 * handleSubmitted, a send sheet and ask, whose job calls answerOf; the callback then starts either
 * the typing steps or the error steps. Those steps find their line in the thread by entry id and
 * stop once that id is gone, so a conversation can be replaced while an answer is pending. Loading
 * and saving depend on the session id, which is set first and copied into the jobs. Mode texts are
 * set in setPlusMode and sizes in applyWidth; both need the widgets to be built.
 */
#include "tirel_ai_chat_screen.h"

#include "tirel_ask_sheet.h"
#include "tirel_chat_history_sheet.h"
#include "tirel_chat_sidebar.h"
#include "tirel_chat_thread.h"

#include "core/app_paths.h"
#include "core/clock.h"
#include "core/console.h"
#include "services/assistant/chat_database_helper.h"
#include "services/assistant/chat_service_error.h"
#include "services/assistant/tirel_cloud_service.h"
#include "services/assistant/tirel_data_service.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The test is strict: 599 is narrow, while 600 already gets the sidebar beside the conversation.
constexpr int kNarrowBelow = 600;
// Also strict: 769 gives that sidebar 320 pixels, while 600 to 768 give it 280.
constexpr int kWideAbove = 768;
constexpr int kTypingTickMs = 30;
constexpr int kErrorStepMs = 2000;

const QString kV1Instruction = QStringLiteral(
    "You are Tirel V1, a friendly AI assistant for general conversations. You help users with "
    "general questions and casual chat. Always respond in a helpful, conversational tone mixing "
    "Hindi and English as the user prefers. You do not have access to business data - for that, "
    "user needs to switch to V1+ mode.");
const QString kPlusInstruction = QStringLiteral(
    "You are Tirel V1+, a business data assistant for Zamko accounting software. You help users "
    "with accounting questions, business insights, and data queries. Always respond in a "
    "helpful, conversational tone mixing Hindi and English as the user prefers. If user asks "
    "about sales, payments, accounts, or business data and no data is available, guide them to "
    "open a company first.");

// What one question came to: the answer and whether it is kept in the session.
struct Outcome
{
    QString answer;
    // False keeps an answer on the screen only; ask checks it before saving.
    bool store = true;
};

// Runs inside ask's job. Plus mode tries the router first and turns to the service only when the
// router gives up; the other mode goes straight to the service. Errors that no branch turns into
// text leave as exceptions, and ask catches them.
Outcome answerOf(const QString &question, bool plus, const RowList &conversation)
{
    // The instruction leads the list as a row not marked as the user's, so it comes before every
    // line of the conversation.
    RowList entries {Row {{"text", plus ? kPlusInstruction : kV1Instruction}, {"isUser", false}}};
    entries << conversation;
    if (plus) {
        const QString reply = TirelDataService::processQuery(question);
        // A search rather than an equality test, so a reply with other words around the marker
        // also moves on to the service.
        if (!reply.contains(TirelDataService::cannotAnswer))
            return {reply};
        try {
            return {ChatDatabaseHelper::instance().fetchOllamaReply(entries)};
        } catch (const ChatServiceError &error) {
            // Nothing left the machine: the router's own answer stands.
            if (error.nothingSent())
                return {reply};
            // Once something was sent, the router's reply no longer stands in for an answer; the
            // error travels on to ask and ends in the error steps.
            throw;
        }
    }
    try {
        return {ChatDatabaseHelper::instance().fetchOllamaReply(entries)};
    } catch (const ChatServiceError &error) {
        // These two kinds become ordinary answers: they type out like any reply instead of running
        // the error steps. They are not stored, although ask has by then saved the question if a
        // session is open.
        if (error.kind() == ChatServiceError::Kind::NotConfigured)
            return {TirelCloudService::notSetUpText, false};
        if (error.kind() == ChatServiceError::Kind::NotAllowed)
            return {TirelCloudService::nothingSentText, false};
        throw;
    }
}

// The button has no parent yet; it joins the header's widget tree when buildHeader adds it to the
// bar.
QPushButton *headerButton(const QString &objectName, const QString &glyph, const QString &tip)
{
    auto *button = new QPushButton(glyph);
    button->setObjectName(objectName);
    button->setToolTip(tip);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(40, 40);
    return button;
}

QLabel *emptyLine(const char *objectName)
{
    auto *label = new GlyphLabel;
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// Two examples, Joke sunao and Stock analysis, become "Joke sunao", "Stock analysis" on one line.
// An empty list gives an empty string.
QString quotedExamples(const QStringList &examples)
{
    QStringList quoted;
    for (const QString &example : examples)
        quoted << u'"' + example + u'"';
    return quoted.join(QStringLiteral(", "));
}

} // namespace

const QString TirelAiChatScreen::finalErrorText
    = QStringLiteral("Yar Sach Kahu To Server Ke Sath Connection Tut Gya, Bad me Bat Krte h 😅");
// showErrorThinking counts up to this list's size, so adding or removing a line lengthens or
// shortens the error sequence by one step.
const QStringList TirelAiChatScreen::errorSteps {
    QStringLiteral("Hmm... kuch problem lag rahi hai 🤔"),
    QStringLiteral("Server se connection check kar raha hun... 📡"),
    QStringLiteral("Thoda wait karo, try kar raha hun... ⏳")};

// The factory ignores its arguments and builds a new screen on each call, with the default clock
// argument that the constructor resolves through Clock::orSystem.
void TirelAiChatScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        "TirelAiChatScreen", [](const DestinationArgs &) { return new TirelAiChatScreen; });
}

// The order matters: header, input bar, empty state, thread, layer and animation come before the
// first setPlusMode and before any resize, because setPlusMode and applyWidth use those members
// without null checks.
TirelAiChatScreen::TirelAiChatScreen(Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(Clock::orSystem(clock))
{
    setObjectName("TirelAiChatScreen");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "assistantScreen");
    // Read once: the screen stays with this organization for its whole life, even if the current
    // one changes meanwhile. With no state or no selection the id is empty.
    if (OrganizationState *state = AppState::organization())
        m_organizationId = state->currentOrganizationId().value_or(QString());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(column);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_sidebar = new TirelChatSidebar;
    // Closed at the start; applyWidth later replaces this limit with a fixed width.
    m_sidebar->setMaximumWidth(0);
    row->addWidget(m_sidebar);
    m_main = new QWidget;
    auto *main = new QVBoxLayout(m_main);
    m_conversation = new QScrollArea;
    m_conversation->setObjectName("tirelConversation");
    m_conversation->setWidgetResizable(true);
    m_conversation->setProperty("look", "assistantConversation");
    m_list = new QWidget;
    m_list->setObjectName("tirelConversationList");
    m_list->setProperty("look", "assistantList");
    auto *listColumn = new QVBoxLayout(m_list);
    listColumn->addWidget(buildEmptyState());
    m_thread = new TirelChatThread(m_clock);
    listColumn->addWidget(m_thread);
    listColumn->addStretch();
    m_conversation->setWidget(m_list);
    main->addWidget(m_conversation, 1);
    main->addWidget(buildInputBar());
    row->addWidget(m_main, 1);
    column->addLayout(row, 1);

    // The layer is in no layout, so applyWidth sets its geometry by hand. It carries the sidebar
    // for narrow windows, and a click on the layer itself toggles that sidebar shut.
    auto *layer = new QPushButton(this);
    layer->setObjectName("tirelSidebarLayer");
    layer->setProperty("look", "assistantShade");
    auto *layerSidebar = new TirelChatSidebar(layer);
    layerSidebar->setObjectName("tirelLayerSidebar");
    layerSidebar->setProperty("edge", "square");
    layer->hide();
    m_sidebarLayer = layer;
    connect(layer, &QPushButton::clicked, this, &TirelAiChatScreen::toggleSidebar);
    // Both sidebars are wired alike, so an action does the same whichever of them the window width
    // shows.
    for (TirelChatSidebar *sidebar : {m_sidebar, layerSidebar}) {
        connect(sidebar, &TirelChatSidebar::newChatClicked, this, &TirelAiChatScreen::clearChat);
        connect(
            sidebar, &TirelChatSidebar::historyClicked, this, &TirelAiChatScreen::showChatHistory);
        connect(sidebar, &TirelChatSidebar::exitClicked, this, [this] {
            if (Navigator *navigator = Navigator::of(this))
                navigator->pop();
        });
    }
    // The value scales the wide sidebar over 400 ms. Each change runs all of applyWidth, so the
    // bubbles are refitted while the sidebar moves.
    m_sidebarAnimation = new ClockAnimation(400, QEasingCurve::InOutCubic, m_clock, this);
    connect(
        m_sidebarAnimation, &ClockAnimation::valueChanged, this, &TirelAiChatScreen::applyWidth);

    // Fills the input placeholder and the empty-state texts, which the builders leave blank, and
    // marks the starting mode.
    setPlusMode(false);
    initializeSession();
}

void TirelAiChatScreen::buildHeader(QVBoxLayout *column)
{
    m_header = new QWidget;
    m_header->setObjectName("tirelHeader");
    auto *bar = new QHBoxLayout(m_header);
    bar->setContentsMargins(16, 8, 16, 8);
    m_menuButton = headerButton("tirelMenuButton", QStringLiteral("☰"), QStringLiteral("Menu"));
    connect(m_menuButton, &QPushButton::clicked, this, &TirelAiChatScreen::toggleSidebar);
    bar->addWidget(m_menuButton);
    auto *titles = new QVBoxLayout;
    auto *dot = new GlyphLabel;
    dot->setFixedSize(10, 10);
    dot->setProperty("look", "assistantDot");
    bar->addWidget(dot);
    m_title = new GlyphLabel(QStringLiteral("Tirel AI"));
    m_title->setObjectName("tirelTitle");
    TextLook::set(m_title, TypeScale::Size::Display, "text", true);
    titles->addWidget(m_title);
    auto *subtitle = new GlyphLabel(QStringLiteral("Brelmor Works • Zamko Assistant"));
    subtitle->setObjectName("tirelSubtitle");
    subtitle->setProperty("look", "muted");
    titles->addWidget(subtitle);
    bar->addLayout(titles);
    bar->addStretch();
    m_v1Label = new GlyphLabel(QStringLiteral("V1"));
    m_v1Label->setProperty("look", "assistantMode");
    m_modeTrack = new QPushButton;
    m_modeTrack->setObjectName("tirelModeSwitch");
    m_modeTrack->setProperty("look", "assistantTrack");
    // The button's text is only a dot shifted by spaces, so assistive tools need a name in words.
    m_modeTrack->setAccessibleName(QStringLiteral("V1+ mode"));
    m_modeTrack->setFixedSize(44, 24);
    m_modeTrack->setCursor(Qt::PointingHandCursor);
    // Affects later questions only: handleSubmitted passes the mode along by value, so a pending
    // question keeps the mode it was asked in.
    connect(m_modeTrack, &QPushButton::clicked, this, [this] { setPlusMode(!m_plusMode); });
    m_v1PlusLabel = new GlyphLabel(QStringLiteral("V1+"));
    m_v1PlusLabel->setProperty("look", "assistantMode");
    bar->addWidget(m_v1Label);
    bar->addWidget(m_modeTrack);
    bar->addWidget(m_v1PlusLabel);
    QPushButton *newChat
        = headerButton("tirelNewChat", QStringLiteral("⟳"), QStringLiteral("New Chat"));
    connect(newChat, &QPushButton::clicked, this, &TirelAiChatScreen::clearChat);
    QPushButton *history
        = headerButton("tirelHistory", QStringLiteral("🕘"), QStringLiteral("History"));
    connect(history, &QPushButton::clicked, this, &TirelAiChatScreen::showChatHistory);
    m_settingsButton
        = headerButton("tirelSettings", QStringLiteral("⚙"), QStringLiteral("Settings"));
    bar->addWidget(newChat);
    bar->addWidget(history);
    bar->addWidget(m_settingsButton);
    column->addWidget(m_header);
}

QWidget *TirelAiChatScreen::buildInputBar()
{
    auto *bar = new QFrame;
    bar->setObjectName("tirelInputBar");
    bar->setProperty("look", "assistantInputBar");
    auto *line = new QHBoxLayout(bar);
    line->setContentsMargins(16, 6, 6, 6);
    m_input = new QLineEdit;
    m_input->setObjectName("tirelInput");
    line->addWidget(m_input, 1);
    auto *send = new QPushButton(QStringLiteral("➤"));
    send->setObjectName("tirelSend");
    send->setToolTip(QStringLiteral("Send"));
    send->setFixedSize(40, 40);
    send->setProperty("look", "assistantSend");
    line->addWidget(send);
    // Enter and the send button share handleSubmitted, so trimming and the check for empty text
    // apply to both.
    connect(m_input, &QLineEdit::returnPressed, this, [this] { handleSubmitted(m_input->text()); });
    connect(send, &QPushButton::clicked, this, [this] { handleSubmitted(m_input->text()); });
    return bar;
}

// Reopens the organization's active session or starts one. If that fails the session id stays
// unset: questions can still be asked, but ask then skips both of its saves.
void TirelAiChatScreen::initializeSession()
{
    const QString organization = m_organizationId;
    Clock *clock = m_clock;
    runAsync(
        this,
        [organization, clock] {
            return ChatDatabaseHelper::instance().activeOrNewSession(organization, clock);
        },
        [this](const AsyncResult<QString> &result) {
            // The signal is emitted here because loadSessionMessages, which otherwise emits it, is
            // not reached.
            if (!result.ok())
                return emit conversationLoaded();
            // The id has to be set before loadSessionMessages, which returns at once without one.
            m_sessionId = result.value();
            initializeTirelDataService();
            loadSessionMessages();
        });
}

void TirelAiChatScreen::initializeTirelDataService()
{
    if (m_organizationId.isEmpty()) {
        Console::warning(
            QStringLiteral("No organization selected - Tirel will work in general mode"));
        return;
    }
    // mkpath also succeeds when the folder already exists, so the message means that it could not
    // be created. The company id is set in either case.
    if (!QDir().mkpath(AppPaths::appData()))
        Console::failure(QStringLiteral("Error initializing Tirel data service: no data folder"));
    TirelDataService::setCompanyId(m_organizationId);
}

// Both callers pass a fresh copy of the field's text, so clearing the field first leaves typed
// intact. A blank line is cleared too but adds nothing to the conversation.
void TirelAiChatScreen::handleSubmitted(const QString &typed)
{
    m_input->clear();
    const QString question = typed.trimmed();
    if (question.isEmpty())
        return;
    append(Row {{"text", question}, {"isUser", true}});
    // The placeholder for the answer. Its id is the only link between the pending job and this
    // line; the typing and error steps later overwrite the line through it.
    const int entryId = append(Row {{"text", QString()}, {"isUser", false}, {"isTyping", true}});
    scrollToBottom();
    // A copy, so later changes to the thread do not alter what is sent. It already holds the new
    // question, since that was appended above.
    const RowList conversation = m_thread->entries();
    const bool plus = m_plusMode;
    // The callback belongs to the sheet and may run after the screen is gone, hence the guard is
    // tested before any member is touched.
    TirelAskSheet::askToSend(this, QStringLiteral("your question"),
        [this, guard = QPointer<TirelAiChatScreen>(this), question, plus, entryId, conversation] {
            if (guard)
                ask(question, plus, entryId, conversation);
        });
}

// The question, its answer and their saving run in one job, so the session keeps them in order.
void TirelAiChatScreen::ask(
    const QString &question, bool plus, int entryId, const RowList &conversation)
{
    // The job works on copies, so an answer is stored in the session where its question was asked,
    // even if another session is opened meanwhile.
    const QString organization = m_organizationId;
    const std::optional<QString> session = m_sessionId;
    Clock *clock = m_clock;
    runAsync(
        this,
        [question, plus, conversation, organization, session, clock] {
            const ChatDatabaseHelper &chats = ChatDatabaseHelper::instance();
            // Saved before the answer is sought and outside the try: a failed answer still leaves
            // its question in the session, while a throw here skips answerOf altogether.
            if (session)
                chats.saveMessage(organization, true, question, *session, clock);
            try {
                const Outcome outcome = answerOf(question, plus, conversation);
                if (session && outcome.store && !outcome.answer.isEmpty())
                    chats.saveMessage(organization, false, outcome.answer, *session, clock);
                return outcome;
            } catch (const std::exception &error) {
                Console::failure(
                    QStringLiteral("Tirel could not answer: ") + QString::fromUtf8(error.what()));
                // An empty answer is the mark of failure; the callback treats it just like a
                // failed job.
                return Outcome {};
            }
        },
        [this, entryId](const AsyncResult<Outcome> &result) {
            if (!result.ok() || result.value().answer.isEmpty())
                return showErrorThinking(entryId);
            startTypingEffect(entryId, result.value().answer);
            scrollToBottom();
        });
}

// The first character waits one tick, so the placeholder stays visible until then.
void TirelAiChatScreen::startTypingEffect(int entryId, const QString &answer)
{
    m_clock->after(kTypingTickMs, this, [this, entryId, answer] { typeStep(entryId, answer, 0); });
}

// Shows one more character per call and schedules the next. For "Haan", typed runs from 0 to 3 and
// shows 1 to 4 characters at 30, 60, 90 and 120 ms; the call with typed at 4 comes at 150 ms and
// closes the line.
void TirelAiChatScreen::typeStep(int entryId, const QString &answer, int typed)
{
    // The full text was already shown one tick earlier; this last replacement clears both typing
    // flags and schedules nothing more.
    if (typed >= answer.size()) {
        m_thread->replace(entryId,
            Row {{"text", answer}, {"isUser", false}, {"isTyping", false},
                {"isTypingEffect", false}});
        return;
    }
    // The conversation was replaced (new chat, another session): this answer stops.
    if (!m_thread->replace(entryId,
            Row {{"text", answer.left(typed + 1)}, {"isUser", false}, {"isTyping", true},
                {"isTypingEffect", true}}))
        return;
    scrollToBottom();
    m_clock->after(kTypingTickMs, this,
        [this, entryId, answer, typed] { typeStep(entryId, answer, typed + 1); });
}

// Step 0 shows at once, steps 1 and 2 follow at 2000 and 4000 ms, and at 6000 ms the step equals
// the list's size and the final text takes the line. The typing flag stays on until then. All of
// it happens in the thread only, so no error line reaches the session.
void TirelAiChatScreen::showErrorThinking(int entryId, int step)
{
    if (step == errorSteps.size()) {
        m_thread->replace(
            entryId, Row {{"text", finalErrorText}, {"isUser", false}, {"isTyping", false}});
        return;
    }
    // A false result means the line is gone, for instance after a new chat, and the sequence ends
    // here.
    if (!m_thread->replace(
            entryId, Row {{"text", errorSteps.at(step)}, {"isUser", false}, {"isTyping", true}}))
        return;
    m_clock->after(
        kErrorStepMs, this, [this, entryId, step] { showErrorThinking(entryId, step + 1); });
}

// Marks the session active in the store as well, then switches this screen to it. The member must
// change before the load, which reads the id from there.
void TirelAiChatScreen::loadChosenSession(const QString &sessionId)
{
    ChatDatabaseHelper::instance().setActiveSession(sessionId);
    m_sessionId = sessionId;
    loadSessionMessages();
}

void TirelAiChatScreen::loadSessionMessages()
{
    if (!m_sessionId)
        return;
    const QString organization = m_organizationId, session = *m_sessionId;
    runAsync(
        this,
        [organization, session] {
            return ChatDatabaseHelper::instance().getSessionMessages(session, organization);
        },
        [this](const AsyncResult<RowList> &result) {
            // The guard emits the signal on both ways out, after the lines are shown or after a
            // failed read. Reopening a session from the history therefore emits it too.
            const auto loaded = qScopeGuard([this] { emit conversationLoaded(); });
            if (!result.ok())
                return;
            RowList entries;
            for (Row entry : result.value()) {
                // The thread's other rows carry this flag, and a stored line is never still being
                // typed.
                entry.insert("isTyping", false);
                entries << entry;
            }
            showConversation(entries);
            scrollToBottom();
        });
}

// Asks first, then creates the session in a job. The old conversation stays on screen until the
// new session exists, so a refusal or a failure leaves everything as it was.
void TirelAiChatScreen::clearChat()
{
    TirelAskSheet::ask(this, QStringLiteral("Nayi Chat Shuru Karo"),
        QStringLiteral("Nayi chat start hogi, purani wali history mein save ho jayegi. Cool?"),
        QStringLiteral("Nahi Yaar"), QStringLiteral("Haan, Start Karo!"),
        [this, guard = QPointer<TirelAiChatScreen>(this)](bool yes) {
            if (!guard || !yes)
                return;
            const QString organization = m_organizationId;
            Clock *clock = m_clock;
            runAsync(
                this,
                [organization, clock] {
                    return ChatDatabaseHelper::instance().createNewSession(organization, clock);
                },
                [this](const AsyncResult<QString> &result) {
                    if (!result.ok())
                        return;
                    // The id changes together with the emptied thread, so the next question is
                    // saved to the new session. Answers still typing lose their line and stop.
                    m_sessionId = result.value();
                    showConversation({});
                    MessageComponent::success(
                        this, QStringLiteral("Nayi chat shuru ho gayi! 🚀"), 2000);
                });
        });
}

// The sessions are read in a job before the sheet opens; if the read fails, no sheet appears.
void TirelAiChatScreen::showChatHistory()
{
    const QString organization = m_organizationId;
    runAsync(
        this,
        [organization] { return ChatDatabaseHelper::instance().getAllSessions(organization); },
        [this](const AsyncResult<RowList> &result) {
            if (!result.ok())
                return;
            // The current session's id goes along, or an empty string when none is open. The
            // choice comes back through a callback that, like the others, checks that the screen
            // still exists.
            TirelChatHistorySheet::open(this, result.value(), m_sessionId.value_or(QString()),
                [this, guard = QPointer<TirelAiChatScreen>(this)](const QString &id) {
                    if (guard)
                        loadChosenSession(id);
                });
        });
}

void TirelAiChatScreen::toggleSidebar()
{
    m_sidebarOpen = !m_sidebarOpen;
    m_menuButton->setText(m_sidebarOpen ? QStringLiteral("✕") : QStringLiteral("☰"));
    if (m_sidebarOpen)
        m_sidebarAnimation->forward();
    else
        m_sidebarAnimation->backward();
    // Needed besides the animation: the narrow layer follows m_sidebarOpen rather than the
    // animated value, so this call shows or hides it at once.
    applyWidth();
}

// Changes labels and texts only; the thread and the session stay, so one conversation can mix both
// modes.
void TirelAiChatScreen::setPlusMode(bool plus)
{
    m_plusMode = plus;
    AppStyleSheet::setState(m_v1Label, "on", !plus);
    AppStyleSheet::setState(m_v1PlusLabel, "on", plus);
    m_modeTrack->setText(plus ? QStringLiteral("    ●") : QStringLiteral("●    "));
    AppStyleSheet::setState(m_modeTrack, "on", plus);
    m_input->setPlaceholderText(plus ? QStringLiteral("Duroriro data ke baare mein puchiye... 📊")
                                     : QStringLiteral("Kuch bhi puch bhai, main hun na! 😊"));
    m_emptyHeadline->setText(plus ? QStringLiteral("Hey! Main Tirel V1+ hun 🚀")
                                  : QStringLiteral("Hey! Main Tirel V1 hun 👋"));
    m_emptyFirst->setText(plus
            ? QStringLiteral("Brelmor ka banaya hua Duroriro Data Assistant hun 📊")
            : QStringLiteral("Brelmor ka banaya hua AI assistant hun 🤖"));
    m_emptySecond->setText(plus
            ? QStringLiteral("Company data se lekar business insights tak, sab "
                             "kuch analyze kar sakta hun!")
            : QStringLiteral("General chat aur casual conversations ke liye hun!"));
    m_emptyTips->setText(plus ? QStringLiteral("📊 Duroriro queries: ")
                + quotedExamples(
                    {"Total sales dikha", "Purchase report", "Stock analysis", "Account balance"})
                              : QStringLiteral("💬 General chat: ")
                + quotedExamples(
                    {"Kaise ho?", "Weather kaisa hai?", "Joke sunao", "Help me with..."}));
    AppStyleSheet::setState(m_emptyTips, "on", plus);
}

// Refers to the thread's live list, which changes with each replaced line; copy it to keep a
// snapshot, as handleSubmitted does.
const RowList &TirelAiChatScreen::messages() const
{
    return m_thread->entries();
}

QWidget *TirelAiChatScreen::buildEmptyState()
{
    m_emptyState = new QWidget;
    m_emptyState->setObjectName("tirelEmptyState");
    auto *column = new QVBoxLayout(m_emptyState);
    auto *disc = new GlyphLabel(QStringLiteral("🧠"));
    disc->setFixedSize(96, 96);
    disc->setAlignment(Qt::AlignCenter);
    disc->setProperty("look", "assistantDisc");
    column->addStretch();
    column->addWidget(disc, 0, Qt::AlignHCenter);
    m_emptyHeadline = emptyLine("tirelEmptyHeadline");
    TextLook::set(m_emptyHeadline, TypeScale::Size::Headline, "text", true);
    m_emptyFirst = emptyLine("tirelEmptyFirst");
    TextLook::set(m_emptyFirst, TypeScale::Size::Subtitle);
    m_emptySecond = emptyLine("tirelEmptySecond");
    m_emptySecond->setProperty("look", "muted");
    m_emptyTips = emptyLine("tirelEmptyTips");
    m_emptyTips->setProperty("look", "assistantTips");
    for (QLabel *label : {m_emptyHeadline, m_emptyFirst, m_emptySecond, m_emptyTips})
        column->addWidget(label);
    column->addStretch();
    return m_emptyState;
}

// Swaps the whole conversation at once. The empty state returns only when there are no entries, so
// a new chat shows it and a reopened session with lines does not.
void TirelAiChatScreen::showConversation(const RowList &entries)
{
    m_thread->reset(entries);
    m_emptyState->setVisible(entries.isEmpty());
}

// Every single line enters here, which is why the empty state is hidden at this point. The
// returned id is what later replacements use.
int TirelAiChatScreen::append(const Row &entry)
{
    m_emptyState->hide();
    return m_thread->append(entry);
}

void TirelAiChatScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// Sets everything that depends on the width, and is called on each resize, animation change and
// sidebar toggle, so it must give the same result when repeated.
void TirelAiChatScreen::applyWidth()
{
    const bool narrow = width() < kNarrowBelow;
    const int sidebarWidth = width() > kWideAbove ? 320 : 280;
    const int margin = narrow ? 8 : 16;
    m_header->setFixedHeight(narrow ? 100 : 120);
    AppStyleSheet::setState(m_title, "textSize",
        TypeScale::name(narrow ? TypeScale::Size::Headline : TypeScale::Size::Display));
    m_settingsButton->setVisible(!narrow);
    m_main->layout()->setContentsMargins(margin, margin, margin, margin);
    m_main->layout()->setSpacing(margin);
    // Halfway through the animation at a width of 1000 the slot is 0.5 * 320 = 160 pixels. Narrow
    // windows get 0 whatever the animation says, because there the layer's sidebar is used.
    const int slot = narrow ? 0 : qRound(m_sidebarAnimation->value() * sidebarWidth);
    m_sidebar->setFixedWidth(slot);
    m_sidebar->setVisible(slot > 0);
    // At most one sidebar shows: the inline one needs a wide window, the layer a narrow one.
    // Widening the window while the sidebar is open moves it from the layer to the row.
    m_sidebarLayer->setVisible(narrow && m_sidebarOpen);
    m_sidebarLayer->setGeometry(rect());
    if (auto *layerSidebar = m_sidebarLayer->findChild<TirelChatSidebar *>())
        layerSidebar->setGeometry(0, 0, 280, height());
    // The layer overlaps its siblings, so it has to be on top to cover the conversation and take
    // the clicks.
    m_sidebarLayer->raise();
    // Comes after the sidebar's width is set, since bubbleWidth reads that width.
    m_thread->setBubbleWidth(bubbleWidth());
}

// Three quarters of the window, but never wider than the conversation beside an open sidebar.
int TirelAiChatScreen::bubbleWidth() const
{
    // With a window of 1000 and a sidebar of 320, beside is 600 and wins over 750. With 500 and no
    // sidebar, 375 wins over 420. Very small windows stop at 120: for 150, the smaller value would
    // be 70.
    const int beside = width() - m_sidebar->width() - 80;
    return qMax(120, qMin(width() * 3 / 4, beside));
}

void TirelAiChatScreen::scrollToBottom()
{
    // After the list has laid out its new line.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QScrollBar *bar = m_conversation->verticalScrollBar();
            bar->setValue(bar->maximum());
        },
        Qt::QueuedConnection);
}

} // namespace torvane
