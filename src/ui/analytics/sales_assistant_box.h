#pragma once

#include "services/analytics/sales_assistant_texts.h"

#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace torvane {

class Clock;
class TypingEffect;

// The "Tirel AI" box of the sales analytics: it sends a summary of the screen's figures, or a
// question with it, to the chat service and types the reply out, each reply in the place of
// its own placeholder. Without a chat endpoint, or before the account agreed to sending, it
// answers from the figures at once and sends nothing. The conversation lives as long as the
// screen.
class SalesAssistantBox : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kTypingTickMs = 30;
    static constexpr int kOpenAfterMs = 2000;

    struct Entry
    {
        QString text;
        bool isUser = false;
        bool typing = false; // a placeholder or a reply being typed
    };

    SalesAssistantBox(Clock *clock, std::function<SalesAssistantTexts::Inputs()> inputs,
        QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    const QList<Entry> &entries() const { return m_entries; }
    void toggle();
    void startAnalysis();
    void send(const QString &question);

signals:
    // After a reply has been put in place (typing of it may still go on).
    void answered();

private:
    void ask(const QString &prompt, const QString &placeholder, std::function<QString()> local,
        const QString &apology);
    void answer(qsizetype index, const QString &text, bool typed);
    void refresh();

    Clock *m_clock;
    std::function<SalesAssistantTexts::Inputs()> m_inputs;
    bool m_expanded = false;
    QList<Entry> m_entries;
    TypingEffect *m_typing;
    qsizetype m_typingIndex = -1; // the reply being typed
    QString m_typingText;
    QLabel *m_arrow;
    QWidget *m_body;
    QWidget *m_welcome;
    QScrollArea *m_scroll;
    QVBoxLayout *m_messages;
    QLineEdit *m_input;
};

} // namespace torvane
