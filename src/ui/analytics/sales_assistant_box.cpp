/*
 * Holds a chat about the sales figures, with replies from the chat service or worked out locally.
 * startAnalysis() and send() both take a snapshot of the inputs and go through ask(), which adds a
 * placeholder entry, asks for agreement to send and then chooses the source of the reply. answer()
 * puts the text into that same entry, at once or typed out. m_entries is the single record of the
 * conversation: after each change to it refresh() rebuilds the bubbles. Entries are appended or
 * overwritten but never removed, which is why a plain index can identify a reply that is still on
 * its way.
 */
#include "ui/analytics/sales_assistant_box.h"

#include "core/clock.h"
#include "services/assistant/chat_consent.h"
#include "services/assistant/chat_database_helper.h"
#include "services/assistant/tirel_cloud_service.h"
#include "ui/analytics/analysis_style.h"
#include "ui/assistant/tirel_ask_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/typing_effect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTime>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Handed to the ask sheet to describe what would be sent, so it must be kept in step with what
// SalesAssistantTexts::context() puts into the prompts.
const QString kSentWhat = QStringLiteral(
    "a summary of your sales: totals, the top customers' names and the three newest sales");

// A header that opens and closes the box when clicked anywhere on it.
class ToggleHeader : public QFrame
{
public:
    explicit ToggleHeader(std::function<void()> clicked)
        : m_clicked(std::move(clicked))
    {
        setObjectName("tirelSalesHeader");
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The labels inside the header do not handle mouse events, and Qt passes those on to the
    // parent, so a click on the title or the arrow arrives here too.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

} // namespace

SalesAssistantBox::SalesAssistantBox(
    Clock *clock, std::function<SalesAssistantTexts::Inputs()> inputs, QWidget *parent)
    : QFrame(parent)
    , m_clock(clock)
    , m_inputs(std::move(inputs))
    , m_typing(new TypingEffect(clock, kTypingTickMs, this))
{
    setObjectName("tirelSalesBox");
    setProperty("look", "assistantBox");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    auto *header = new ToggleHeader([this] { toggle(); });
    auto *top = new QHBoxLayout(header);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(AnalysisStyle::lookLabel(QStringLiteral("🤖"), {}, "analysisLargeGlyph"));
    auto *titles = new QVBoxLayout;
    auto *name = new QHBoxLayout;
    name->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("Tirel AI"), "tirelSalesTitle", "analysisTitle"));
    QLabel *beta = AnalysisStyle::lookLabel(QStringLiteral("BETA"), "tirelSalesBeta", "betaBadge");
    AnalysisStyle::paint(beta, "fill", AppTheme::Role::AnalyticsAccentFill);
    name->addWidget(beta);
    name->addStretch(1);
    titles->addLayout(name);
    titles->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("🚀 Sales Data Insights & Analytics"), {}, "muted"));
    top->addLayout(titles, 1);
    m_arrow = AnalysisStyle::lookLabel(QStringLiteral("▾"), "tirelSalesArrow", "analysisGlyph");
    top->addWidget(m_arrow);
    column->addWidget(header);

    m_body = new QWidget;
    m_body->setObjectName("tirelSalesBody");
    // With a fixed height a long conversation scrolls inside the box instead of pushing the
    // figures below it down the page.
    m_body->setFixedHeight(330);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 8, 0, 0);
    m_welcome = new QWidget;
    m_welcome->setObjectName("tirelSalesWelcome");
    auto *welcome = new QVBoxLayout(m_welcome);
    welcome->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("🤖"), {}, "analysisEmoji"), 0, Qt::AlignHCenter);
    welcome->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("Hi! I'm Tirel 👋"), {}, "analysisStat"), 0,
        Qt::AlignHCenter);
    for (const char *line : {"I can analyze your sales data", "and provide insights!"})
        welcome->addWidget(
            AnalysisStyle::lookLabel(QString::fromLatin1(line), {}, "muted"), 0, Qt::AlignHCenter);
    auto *start = new QPushButton(QStringLiteral("Start Analysis"));
    start->setObjectName("tirelStartAnalysis");
    start->setProperty("look", "accentButton");
    connect(start, &QPushButton::clicked, this, &SalesAssistantBox::startAnalysis);
    welcome->addWidget(start, 0, Qt::AlignHCenter);
    // The welcome and the message list have the same stretch in this column, and refresh() shows
    // exactly one of them, depending on whether there are entries.
    body->addWidget(m_welcome, 1);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName("tirelSalesMessages");
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    m_messages = new QVBoxLayout(list);
    m_messages->setSpacing(8);
    m_scroll->setWidget(list);
    body->addWidget(m_scroll, 1);
    auto *inputRow = new QHBoxLayout;
    m_input = new QLineEdit;
    m_input->setObjectName("tirelSalesInput");
    m_input->setPlaceholderText(QStringLiteral("Sales data ke baare mein puchiye... 📊"));
    // Enter and the button both lead to send(), which does the trimming and the check for empty
    // text.
    connect(m_input, &QLineEdit::returnPressed, this, [this] { send(m_input->text()); });
    inputRow->addWidget(m_input, 1);
    auto *sendButton = new QPushButton(QStringLiteral("➤"));
    sendButton->setObjectName("tirelSalesSend");
    sendButton->setAccessibleName(QStringLiteral("Send"));
    connect(sendButton, &QPushButton::clicked, this, [this] { send(m_input->text()); });
    inputRow->addWidget(sendButton);
    body->addLayout(inputRow);
    column->addWidget(m_body);
    // The box starts closed and opens by itself after 2000 ms. The check matters because toggle()
    // would otherwise close a box the user has already opened.
    m_clock->after(kOpenAfterMs, this, [this] {
        if (!m_expanded)
            toggle();
    });
    refresh();
}

void SalesAssistantBox::toggle()
{
    m_expanded = !m_expanded;
    refresh();
}

// Adds no user bubble, only the placeholder from ask(). That first entry also hides the welcome,
// and the start button with it.
void SalesAssistantBox::startAnalysis()
{
    const SalesAssistantTexts::Inputs inputs = m_inputs();
    // The fallback keeps its own copy of the figures, so a local analysis rests on the same
    // numbers as the prompt even if the page loads others before the reply comes.
    ask(
        SalesAssistantTexts::analysisPrompt(SalesAssistantTexts::context(inputs)),
        SalesAssistantTexts::kAnalysisPlaceholder,
        [figures = inputs.figures] { return SalesAssistantTexts::localAnalysis(figures); },
        SalesAssistantTexts::kAnalysisApology);
}

void SalesAssistantBox::send(const QString &question)
{
    const QString asked = question.trimmed();
    // Text of spaces only is ignored, and the input line is left as it was.
    if (asked.isEmpty())
        return;
    m_entries.append({asked, true, false});
    m_input->clear();
    const SalesAssistantTexts::Inputs inputs = m_inputs();
    ask(
        SalesAssistantTexts::questionPrompt(SalesAssistantTexts::context(inputs), asked),
        SalesAssistantTexts::kQuestionPlaceholder,
        [figures = inputs.figures, asked] {
            return SalesAssistantTexts::localAnswer(figures, asked);
        },
        SalesAssistantTexts::kQuestionApology);
}

// Shows the placeholder at once, then settles on one of four results: a local answer when the
// service is not configured or consent is not given, an apology with the local answer when the
// request fails, the local answer alone when the reply is blank, or else the reply itself.
void SalesAssistantBox::ask(const QString &prompt, const QString &placeholder,
    std::function<QString()> local, const QString &apology)
{
    m_entries.append({placeholder, false, true});
    // Ties the reply to its placeholder. Two questions asked in quick succession fill entries 0 to
    // 3, with placeholders at 1 and 3, and each reply finds its own place whichever comes first.
    const qsizetype index = m_entries.size() - 1;
    refresh();
    TirelAskSheet::askToSend(this, kSentWhat, [this, index, prompt, local, apology] {
        if (!TirelCloudService::isConfigured() || !ChatConsent::isGiven())
            return answer(index, local(), false);
        runAsync(
            this,
            [prompt] {
                // The prompt goes out as a single user message. Earlier turns of the conversation
                // are not included, so a follow-up question has to make sense by itself.
                return ChatDatabaseHelper::instance().fetchOllamaReply(
                    {{{QStringLiteral("text"), prompt}, {QStringLiteral("isUser"), true}}});
            },
            [this, index, local, apology](const AsyncResult<QString> &reply) {
                if (!reply.ok())
                    return answer(index, apology + local(), false);
                const QString text = reply.value().trimmed();
                answer(index, text.isEmpty() ? local() : reply.value(), true);
            });
    });
}

// An untyped text replaces the placeholder in one step and does not disturb a reply that is being
// typed elsewhere. A typed one first completes the reply before it, then starts from an empty
// entry.
void SalesAssistantBox::answer(qsizetype index, const QString &text, bool typed)
{
    if (!typed) {
        m_entries[index] = {text, false, false};
        refresh();
        emit answered();
        return;
    }
    // Only one reply types at a time: the one before is shown whole.
    if (m_typingIndex >= 0)
        m_entries[m_typingIndex] = {m_typingText, false, false};
    m_typingIndex = index;
    // Kept in full because the entry holds only the part shown so far; the next typed reply needs
    // the whole text to finish this one.
    m_typingText = text;
    // Empty text with typing set is what refresh() draws as the waiting bubble, until the first
    // piece of the reply is shown.
    m_entries[index] = {QString(), false, true};
    refresh();
    emit answered();
    m_typing->start(
        text,
        [this, index](const QString &shown) {
            m_entries[index].text = shown;
            refresh();
        },
        [this, index] {
            m_entries[index].typing = false;
            // Tells the next typed reply that there is nothing left to complete.
            m_typingIndex = -1;
            refresh();
        });
}

// Rebuilds all the bubbles from m_entries, also for each piece of a reply being typed, so no state
// may be kept in the bubble widgets themselves.
void SalesAssistantBox::refresh()
{
    m_body->setVisible(m_expanded);
    m_arrow->setText(m_expanded ? QStringLiteral("▴") : QStringLiteral("▾"));
    m_welcome->setVisible(m_entries.isEmpty());
    m_scroll->setVisible(!m_entries.isEmpty());
    clearLayout(m_messages);
    const QString time = m_clock->now().time().toString(QStringLiteral("HH:mm"));
    for (const Entry &entry : m_entries) {
        const bool waiting = entry.typing && entry.text.isEmpty();
        QLabel *bubble = AnalysisStyle::lookLabel(
            waiting ? QStringLiteral("• • •  Tirel soch raha hai... 🤔") : entry.text,
            entry.isUser ? QStringLiteral("tirelUserBubble") : QStringLiteral("tirelReplyBubble"),
            entry.isUser ? "userBubble" : "replyBubble");
        bubble->setWordWrap(true);
        // Three quarters of the box, but at least 200 pixels: a width of 400 gives 300, while 240
        // would give 180 and is raised to 200.
        bubble->setMaximumWidth(std::max(200, int(width() * 0.75)));
        auto *line = new QVBoxLayout;
        const Qt::Alignment side = entry.isUser ? Qt::AlignRight : Qt::AlignLeft;
        line->addWidget(bubble, 0, side);
        line->addWidget(AnalysisStyle::lookLabel(time, {}, "analysisCaption"), 0, side);
        m_messages->addLayout(line);
    }
    // Keeps a short conversation at the top. It goes with the rest when the layout is cleared, so
    // it is added again each time.
    m_messages->addStretch(1);
    // The bar's maximum grows only once the new bubbles have been laid out. Setting the value
    // directly would stop at the old end, so the call waits for the event loop; with the bar as
    // its context it is dropped if the bar is gone.
    if (QScrollBar *bar = m_scroll->verticalScrollBar())
        QMetaObject::invokeMethod(
            bar, [bar] { bar->setValue(bar->maximum()); }, Qt::QueuedConnection);
}

} // namespace torvane
