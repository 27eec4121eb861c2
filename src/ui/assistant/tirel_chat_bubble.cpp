/*
 * Builds one chat bubble and keeps it in step with its entry. The constructor fixes the side, the
 * look and the time stamp, then hands over to setEntry, which can be called again to switch
 * between the thinking dots and the text. The typing cursor lives only in the label's text, so
 * shownText takes it off again.
 */
#include "tirel_chat_bubble.h"

#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace torvane {

namespace {

const QString kCursor = QStringLiteral("▌");

QWidget *typingIndicator()
{
    auto *row = new QWidget;
    row->setObjectName("tirelTypingIndicator");
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *dots = new GlyphLabel(QStringLiteral("● ● ●"));
    TextLook::set(dots, "link");
    auto *text = new GlyphLabel(QStringLiteral("Tirel soch raha hai... 🤔"));
    text->setProperty("look", "assistantTyping");
    line->addWidget(dots);
    line->addWidget(text);
    return row;
}

} // namespace

TirelChatBubble::TirelChatBubble(const Row &entry, const QString &time, QWidget *parent)
    : QFrame(parent)
    , m_body(new QFrame)
    , m_text(new GlyphLabel)
    , m_indicator(typingIndicator())
    , m_isUser(entry.value("isUser").toBool())
{
    setObjectName(m_isUser ? "tirelUserBubble" : "tirelAssistantBubble");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 4, 0, 4);
    QFrame *body = m_body;
    body->setObjectName("tirelBubbleBody");
    body->setProperty("look", m_isUser ? "assistantUserBubble" : "assistantReplyBubble");
    auto *inner = new QVBoxLayout(body);
    inner->setContentsMargins(14, 10, 14, 10);
    m_text->setObjectName("tirelBubbleText");
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setProperty("look", "assistantBubbleText");
    m_text->setProperty("user", m_isUser);
    inner->addWidget(m_indicator);
    inner->addWidget(m_text);
    auto *stamp = new GlyphLabel(time);
    stamp->setObjectName("tirelBubbleTime");
    stamp->setProperty("look", "caption");
    const Qt::Alignment side = m_isUser ? Qt::AlignRight : Qt::AlignLeft;
    outer->addWidget(body, 0, side);
    outer->addWidget(stamp, 0, side);
    // Last, because both widgets have parents by now: setVisible(true) on a parentless widget
    // would open it as a window of its own.
    setEntry(entry);
}

void TirelChatBubble::setEntry(const Row &entry)
{
    const QString text = entry.value("text").toString();
    // The dots need an assistant entry with isTyping set and no text: once text arrives it takes
    // their place, even if isTyping is still true.
    const bool thinking = !m_isUser && entry.value("isTyping").toBool() && text.isEmpty();
    m_indicator->setVisible(thinking);
    m_text->setVisible(!thinking);
    // With isTypingEffect set, "Hel" is shown as "Hel▌"; a later entry without it drops the
    // cursor.
    const bool typing = !m_isUser && entry.value("isTypingEffect").toBool();
    m_text->setText(typing ? text + kCursor : text);
}

QString TirelChatBubble::shownText() const
{
    QString text = m_text->text();
    if (text.endsWith(kCursor))
        text.chop(kCursor.size());
    return m_text->isVisible() || !m_indicator->isVisible() ? text : QString();
}

bool TirelChatBubble::showsTypingIndicator() const
{
    // isHidden reads the indicator's own setting, so the answer holds even before the window is on
    // screen, when isVisible would be false.
    return !m_indicator->isHidden();
}

void TirelChatBubble::setMaximumBubbleWidth(int width)
{
    m_body->setMaximumWidth(width);
}

} // namespace torvane
