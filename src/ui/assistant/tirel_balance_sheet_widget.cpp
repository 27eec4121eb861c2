#include "tirel_balance_sheet_widget.h"

#include "tirel_ask_sheet.h"

#include "core/clock.h"
#include "services/assistant/tirel_balance_sheet_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

constexpr int kTypingTickMs = 20;
const QString kWhatIsSent = QStringLiteral("your question and the balance sheet's figures");

} // namespace

void TirelBalanceSheetWidget::registerDestination()
{
    DestinationRegistry::registerDestination(
        "TirelBalanceSheetWidget", [](const DestinationArgs &args) {
            return new TirelBalanceSheetWidget(args.organization, false);
        });
}

const char *TirelBalanceSheetWidget::scoreTone(int score)
{
    if (score >= 80)
        return "positive";
    if (score >= 60)
        return "warning";
    return "negative";
}

TirelBalanceSheetWidget::TirelBalanceSheetWidget(
    const Row &organization, bool initiallyExpanded, Clock *clock, QWidget *parent)
    : QFrame(parent)
    , m_organization(organization)
    , m_clock(Clock::orSystem(clock))
    , m_isExpanded(initiallyExpanded)
{
    setObjectName("TirelBalanceSheetWidget");
    setProperty("look", "assistantPanel");
    auto *column = new QVBoxLayout(this);
    column->addWidget(buildHeader());
    // Only the shown body takes room: the collapsed panel stays one line high.
    m_collapsed = buildCollapsed();
    m_expanded = buildExpanded();
    column->addWidget(m_collapsed);
    column->addWidget(m_expanded);
    refresh();
}

QWidget *TirelBalanceSheetWidget::buildHeader()
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *icon = new GlyphLabel(QStringLiteral("🤖"));
    icon->setProperty("look", "assistantGlyph");
    row->addWidget(icon);
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Tirel AI Balance Sheet"));
    TextLook::set(title, TypeScale::Size::Subtitle, "text", true);
    titles->addWidget(title);
    auto *subtitle = new GlyphLabel(QStringLiteral("Financial Intelligence Assistant"));
    subtitle->setProperty("look", "muted");
    titles->addWidget(subtitle);
    row->addLayout(titles, 1);
    m_gradeChip = new GlyphLabel;
    m_gradeChip->setObjectName("tirelBsGradeChip");
    row->addWidget(m_gradeChip);
    m_expandButton = new QPushButton;
    m_expandButton->setObjectName("tirelBsExpand");
    m_expandButton->setFlat(true);
    m_expandButton->setToolTip(QStringLiteral("Details"));
    connect(m_expandButton, &QPushButton::clicked, this, &TirelBalanceSheetWidget::toggleExpanded);
    row->addWidget(m_expandButton);
    return header;
}

QWidget *TirelBalanceSheetWidget::buildCollapsed()
{
    auto *body = new QWidget;
    body->setObjectName("tirelBsCollapsed");
    auto *row = new QHBoxLayout(body);
    row->addWidget(new GlyphLabel(QStringLiteral("🤖")));
    row->addWidget(
        new GlyphLabel(QStringLiteral("Click to get AI insights on your balance sheet")), 1);
    m_collapsedScore = new GlyphLabel;
    m_collapsedScore->setObjectName("tirelBsCollapsedScore");
    m_collapsedScore->setProperty("look", "assistantScore");
    row->addWidget(m_collapsedScore);
    return body;
}

QWidget *TirelBalanceSheetWidget::buildExpanded()
{
    auto *body = new QWidget;
    body->setObjectName("tirelBsExpanded");
    auto *column = new QVBoxLayout(body);
    m_scoreCard = new QWidget;
    auto *card = new QHBoxLayout(m_scoreCard);
    m_scoreBadge = new GlyphLabel;
    m_scoreBadge->setObjectName("tirelBsScoreBadge");
    m_scoreBadge->setProperty("look", "assistantScoreBadge");
    m_scoreBadge->setAlignment(Qt::AlignCenter);
    m_scoreBadge->setFixedSize(56, 56);
    card->addWidget(m_scoreBadge);
    auto *texts = new QVBoxLayout;
    texts->addWidget(new GlyphLabel(QStringLiteral("Financial Health Score")));
    m_scoreMessage = new GlyphLabel;
    m_scoreMessage->setObjectName("tirelBsScoreMessage");
    texts->addWidget(m_scoreMessage);
    card->addLayout(texts, 1);
    column->addWidget(m_scoreCard);

    m_answerArea = new QStackedWidget;
    m_answerArea->setMinimumHeight(200);
    auto *welcome = new QWidget;
    auto *welcomeColumn = new QVBoxLayout(welcome);
    for (const QString &line :
        {QStringLiteral("🤖"), QStringLiteral("Welcome to Tirel AI Balance Sheet Analysis!"),
            QStringLiteral("Get AI-powered insights about your financial position, liquidity, "
                           "and balance sheet health.")}) {
        auto *label = new GlyphLabel(line);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        welcomeColumn->addWidget(label);
    }
    auto *start = new QPushButton(QStringLiteral("Start Analysis"));
    start->setObjectName("tirelBsStart");
    connect(start, &QPushButton::clicked, this, &TirelBalanceSheetWidget::startAnalysis);
    welcomeColumn->addWidget(start, 0, Qt::AlignHCenter);
    m_answerArea->addWidget(welcome);
    auto *loading = new GlyphLabel(QStringLiteral("⏳ Tirel AI analyzing your balance sheet..."));
    loading->setObjectName("tirelBsLoading");
    loading->setAlignment(Qt::AlignCenter);
    m_answerArea->addWidget(loading);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    m_answerText = new GlyphLabel;
    m_answerText->setObjectName("tirelBsAnswer");
    m_answerText->setWordWrap(true);
    m_answerText->setTextFormat(Qt::PlainText);
    m_answerText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setWidget(m_answerText);
    m_answerArea->addWidget(scroll);
    column->addWidget(m_answerArea);

    auto *ask = new QHBoxLayout;
    m_question = new QLineEdit;
    m_question->setObjectName("tirelBsQuestion");
    m_question->setPlaceholderText(
        QStringLiteral("Ask about cash position, assets, liabilities..."));
    connect(m_question, &QLineEdit::returnPressed, this, &TirelBalanceSheetWidget::handleQuery);
    m_send = new QPushButton(QStringLiteral("➤"));
    m_send->setObjectName("tirelBsSend");
    connect(m_send, &QPushButton::clicked, this, &TirelBalanceSheetWidget::handleQuery);
    ask->addWidget(m_question, 1);
    ask->addWidget(m_send);
    column->addLayout(ask);

    auto *chips = new QGridLayout;
    int chipCount = 0;
    for (const auto &[icon, label] : QList<std::pair<const char *, const char *>> {
             {"💵", "Cash Position"}, {"🏢", "Total Assets"}, {"📉", "Liabilities"},
             {"💎", "Net Worth"}, {"📈", "Profit Status"}, {"📊", "Full Analysis"}}) {
        const QString text = QString::fromUtf8(label);
        auto *chip = new QPushButton(QString::fromUtf8(icon) + u' ' + text);
        chip->setObjectName("tirelBsChip");
        chip->setProperty("chipLabel", text);
        connect(chip, &QPushButton::clicked, this, [this, text] {
            m_question->setText(text.toLower());
            handleQuery();
        });
        chips->addWidget(chip, chipCount / 3, chipCount % 3);
        ++chipCount;
    }
    column->addLayout(chips);
    return body;
}

void TirelBalanceSheetWidget::startAnalysis()
{
    TirelAskSheet::askToSend(
        this, kWhatIsSent, [this, guard = QPointer<TirelBalanceSheetWidget>(this)] {
            if (guard)
                loadInitialInsights();
        });
}

void TirelBalanceSheetWidget::loadInitialInsights()
{
    setLoading(true);
    runAsync(
        this, [] { return TirelBalanceSheetService::getBalanceSheetHealthScore(); },
        [this](const AsyncResult<Row> &score) {
            setLoading(false);
            if (!score.ok())
                return startTypingEffect(QStringLiteral(
                    "Balance sheet analysis load करने में problem हुई। Refresh करके try करें।"));
            m_healthScore = score.value();
            refresh();
            runAsync(
                this, [] { return TirelBalanceSheetService::generateBalanceSheetInsights(); },
                [this](const AsyncResult<QString> &insights) {
                    startTypingEffect(insights.ok()
                            ? insights.value()
                            : QStringLiteral("Balance sheet analysis load करने में problem हुई। "
                                             "Refresh करके try करें।"));
                });
        });
}

void TirelBalanceSheetWidget::handleQuery()
{
    const QString question = m_question->text().trimmed();
    if (question.isEmpty())
        return;
    m_question->clear();
    m_displayedText.clear();
    ++m_typingRun;
    setLoading(true);
    TirelAskSheet::askToSend(
        this, kWhatIsSent, [this, guard = QPointer<TirelBalanceSheetWidget>(this), question] {
            if (!guard)
                return;
            runAsync(
                this,
                [question] { return TirelBalanceSheetService::answerBalanceSheetQuery(question); },
                [this](const AsyncResult<QString> &answer) {
                    setLoading(false);
                    startTypingEffect(answer.ok()
                            ? answer.value()
                            : QStringLiteral("Query process करने में problem हुई। बाद में try करें।"));
                });
        });
}

// A later request's text replaces a run still typing.
void TirelBalanceSheetWidget::startTypingEffect(const QString &text)
{
    m_displayedText.clear();
    refresh();
    const int run = ++m_typingRun;
    m_clock->after(kTypingTickMs, this, [this, run, text] { typeStep(run, text, 0); });
}

void TirelBalanceSheetWidget::typeStep(int run, const QString &text, int count)
{
    if (run != m_typingRun || count > text.size())
        return;
    m_displayedText = text.left(count);
    m_answerText->setText(m_displayedText);
    refresh();
    m_clock->after(
        kTypingTickMs, this, [this, run, text, count] { typeStep(run, text, count + 1); });
}

void TirelBalanceSheetWidget::toggleExpanded()
{
    m_isExpanded = !m_isExpanded;
    refresh();
}

void TirelBalanceSheetWidget::setLoading(bool loading)
{
    m_isLoading = loading;
    refresh();
}

void TirelBalanceSheetWidget::refresh()
{
    m_collapsed->setVisible(!m_isExpanded);
    m_expanded->setVisible(m_isExpanded);
    m_expandButton->setText(m_isExpanded ? QStringLiteral("▲") : QStringLiteral("▼"));
    const bool scored = !m_healthScore.isEmpty();
    const int score = m_healthScore.value("score").toInt();
    const char *tone = scoreTone(score);
    m_gradeChip->setVisible(scored);
    AppStyleSheet::setState(m_gradeChip, "ink", tone);
    m_gradeChip->setText(
        QStringLiteral("● %1").arg(m_healthScore.value("grade", QStringLiteral("N/A")).toString()));
    m_collapsedScore->setVisible(scored);
    m_collapsedScore->setText(QStringLiteral("Score: %1").arg(score));
    AppStyleSheet::setState(m_collapsedScore, "ink", tone);
    m_scoreCard->setVisible(scored);
    m_scoreBadge->setText(QString::number(score));
    AppStyleSheet::setState(m_scoreBadge, "fill", tone);
    m_scoreMessage->setText(m_healthScore.value("message").toString());
    m_answerArea->setCurrentIndex(m_isLoading ? 1 : (m_displayedText.isEmpty() ? 0 : 2));
    m_send->setEnabled(!m_isLoading);
}

} // namespace torvane
