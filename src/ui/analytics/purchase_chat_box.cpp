/*
 * Keeps a running exchange of questions and answers and draws it as a column of bubbles. The input
 * line and the button both end in `send`, which adds the question at once and leaves the answer to
 * the clock. Both sides of the exchange go through `addLine`, so `m_lines` and the bubbles grow
 * together.
 */
#include "ui/analytics/purchase_chat_box.h"

#include "core/clock.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/purchase_forecast_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

// `reply` has to hold a function: an empty one is accepted here and throws only when the first
// answer falls due.
PurchaseChatBox::PurchaseChatBox(
    std::function<QString(const QString &question)> reply, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_reply(std::move(reply))
    , m_clock(Clock::orSystem(clock))
{
    setObjectName("purchaseChat");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setObjectName("purchaseChatMessages");
    scroll->setFixedHeight(200);
    scroll->setWidgetResizable(true);
    scroll->setProperty("look", "chatPane");
    auto *messages = new QWidget;
    m_messages = new QVBoxLayout(messages);
    m_messages->setContentsMargins(12, 12, 12, 12);
    // This stretch has to stay the last item, as it keeps the lines at the top of the pane; the
    // hint and each later line go in before it.
    m_messages->addStretch(1);
    scroll->setWidget(messages);
    column->addWidget(scroll);
    m_hint = AnalysisStyle::lookLabel(
        QStringLiteral("Ask me questions like:\n\"How can I save money?\""
                       "\n\"Which vendor is best?\"\n\"What are the "
                       "trends?\""),
        "purchaseChatHint", "muted");
    m_messages->insertWidget(0, m_hint);

    auto *row = new QHBoxLayout;
    m_input = new QLineEdit;
    m_input->setObjectName("purchaseChatInput");
    m_input->setPlaceholderText(QStringLiteral("Ask AI about your purchase data..."));
    row->addWidget(m_input, 1);
    auto *sendButton = new QPushButton(QStringLiteral("➤"));
    sendButton->setObjectName("purchaseChatSend");
    row->addWidget(sendButton);
    column->addLayout(row);
    connect(m_input, &QLineEdit::returnPressed, this, [this] { send(m_input->text()); });
    connect(sendButton, &QPushButton::clicked, this, [this] { send(m_input->text()); });
}

void PurchaseChatBox::send(const QString &text)
{
    // Trimming serves this test alone; the line shown and the question passed on keep their outer
    // spaces.
    if (text.trimmed().isEmpty())
        return;
    addLine({text, true});
    m_input->clear();
    // The text is captured by value, because the caller's string may be gone when the answer is
    // due.
    m_clock->after(kReplyDelayMs, this, [this, text] { addLine({m_reply(text), false}); });
}

void PurchaseChatBox::addLine(const Line &line)
{
    m_lines.append(line);
    m_hint->hide();
    const AppTheme::Role color = line.isUser ? AnalysisStyle::blue() : AnalysisStyle::purple();
    auto *row = new QHBoxLayout;
    QLabel *avatar
        = AnalysisStyle::label(line.isUser ? QStringLiteral("👤") : QStringLiteral("🤖"), {});
    AnalysisCard::applyTile(avatar, color, "fill", 14);
    avatar->setFixedSize(28, 28);
    avatar->setAlignment(Qt::AlignCenter);
    row->addWidget(avatar, 0, Qt::AlignTop);
    // The line is already in the list, so the first bubble is named "purchaseChatLine0".
    QLabel *bubble = AnalysisStyle::lookLabel(
        line.text, QStringLiteral("purchaseChatLine%1").arg(m_lines.size() - 1), "chatBubble");
    AnalysisStyle::paint(bubble, "wash", color);
    bubble->setWordWrap(true);
    bubble->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(bubble, 1);
    // The place just before the stretch: with only the hint and the stretch present the count is
    // 2, and the first line goes in at 1.
    m_messages->insertLayout(m_messages->count() - 1, row);
}

} // namespace torvane
