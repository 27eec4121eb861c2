#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace torvane {

class Clock;

// Types a text out one character a tick on a clock: `step` gets the part shown so far after
// every tick and `done` the whole text once all of it is shown. Starting again stops the text
// being typed; nothing runs once the owner is gone.
//
//   m_typing = new TypingEffect(clock, 30, this);
//   m_typing->start(reply, [label](const QString &shown) { label->setText(shown); }, {});
class TypingEffect : public QObject
{
    Q_OBJECT

public:
    TypingEffect(Clock *clock, int tickMs, QObject *parent);

    void start(
        const QString &text, std::function<void(const QString &)> step, std::function<void()> done);
    void stop() { ++m_run; }

private:
    void tick(int run, int count);

    Clock *m_clock;
    int m_tickMs;
    int m_run = 0;
    QString m_text;
    std::function<void(const QString &)> m_step;
    std::function<void()> m_done;
};

} // namespace torvane
