/*
 * Reveals a text through a chain of single clock callbacks, each of which books the next; a run
 * number carried along lets ticks of a replaced or stopped run die out.
 */
#include "ui/foundation/typing_effect.h"

#include "core/clock.h"

namespace torvane {

TypingEffect::TypingEffect(Clock *clock, int tickMs, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_tickMs(tickMs)
{ }

void TypingEffect::start(
    const QString &text, std::function<void(const QString &)> step, std::function<void()> done)
{
    const int run = ++m_run;
    m_text = text;
    m_step = std::move(step);
    m_done = std::move(done);
    m_clock->after(m_tickMs, this, [this, run] { tick(run, 1); });
}

void TypingEffect::tick(int run, int count)
{
    if (run != m_run)
        return;
    // For "abc" the steps come at counts 1 to 3 and done at 4, one tick after the last character.
    if (count > m_text.size()) {
        if (m_done)
            m_done();
        return;
    }
    if (m_step)
        m_step(m_text.left(count));
    m_clock->after(m_tickMs, this, [this, run, count] { tick(run, count + 1); });
}

} // namespace torvane
