#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace torvane {

class Clock;

// The purchase chat of the AI Insights view: each question answered half a second later by
// `reply` (the keyword rules over the purchases held at that moment), in the order asked.
// Replies still due when the box closes are dropped.
class PurchaseChatBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kReplyDelayMs = 500;

    struct Line
    {
        QString text;
        bool isUser = false;
    };

    PurchaseChatBox(std::function<QString(const QString &question)> reply, Clock *clock = nullptr,
        QWidget *parent = nullptr);

    QLineEdit *input() const { return m_input; }
    const QList<Line> &lines() const { return m_lines; }
    void send(const QString &text);

private:
    void addLine(const Line &line);
    void showHint();

    std::function<QString(const QString &question)> m_reply;
    Clock *m_clock;
    QList<Line> m_lines;
    QLineEdit *m_input;
    QWidget *m_hint;
    QVBoxLayout *m_messages;
};

} // namespace torvane
