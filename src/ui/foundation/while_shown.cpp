/*
 * Pauses an animation on its widget's hide event and resumes it on the show event. One event
 * filter does the watching for the three kinds of animation; each overload supplies only the pair
 * of callbacks that pause and resume its kind. The callbacks hold guarded pointers, so the
 * animation may be destroyed before the widget.
 */
#include "ui/foundation/while_shown.h"

#include "ui/foundation/clock_animation.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QPointer>
#include <QTimeLine>
#include <QWidget>

#include <functional>
#include <memory>

namespace torvane {

namespace {

// Parented to the widget, which deletes it; callers therefore drop the pointer from new. m_held is
// true only while a pause made here awaits its resume.
class ShownWatcher : public QObject
{
public:
    // `pause` holds the animation if it runs and says whether it did; `resume` lets a held one go.
    ShownWatcher(QWidget *widget, std::function<bool()> pause, std::function<void()> resume)
        : QObject(widget)
        , m_pause(std::move(pause))
        , m_resume(std::move(resume))
    {
        widget->installEventFilter(this);
        // A widget not yet shown gets no hide event: its animation waits for the first show.
        if (!widget->isVisible())
            m_held = m_pause();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        // Without the m_held test a second hide would call pause on an animation already held, get
        // false back and lose the pending resume.
        if (event->type() == QEvent::Hide && !m_held)
            m_held = m_pause();
        else if (event->type() == QEvent::Show && m_held) {
            m_held = false;
            m_resume();
        }
        return false;
    }

private:
    std::function<bool()> m_pause;
    std::function<void()> m_resume;
    bool m_held = false;
};

} // namespace

void WhileShown::run(QAbstractAnimation *animation, QWidget *widget)
{
    const QPointer<QAbstractAnimation> held(animation);
    new ShownWatcher(
        widget,
        [held] {
            if (!held || held->state() != QAbstractAnimation::Running)
                return false;
            held->pause();
            return true;
        },
        [held] {
            // If the owner stopped the animation while the widget was hidden, the state is no
            // longer Paused and nothing restarts.
            if (held && held->state() == QAbstractAnimation::Paused)
                held->resume();
        });
}

void WhileShown::run(QTimeLine *timeLine, QWidget *widget)
{
    const QPointer<QTimeLine> held(timeLine);
    new ShownWatcher(
        widget,
        [held] {
            if (!held || held->state() != QTimeLine::Running)
                return false;
            held->setPaused(true);
            return true;
        },
        [held] {
            if (held && held->state() == QTimeLine::Paused)
                held->setPaused(false);
        });
}

void WhileShown::run(ClockAnimation *animation, QWidget *widget)
{
    const QPointer<ClockAnimation> held(animation);
    // Shared because each callback is stored as its own copy: pause writes the direction that
    // resume reads.
    auto direction = std::make_shared<int>(0);
    new ShownWatcher(
        widget,
        [held, direction] {
            if (!held || !held->isRunning())
                return false;
            *direction = held->direction();
            held->stop(); // it keeps its place, and a run goes on from there
            return true;
        },
        [held, direction] {
            if (!held || held->isRunning())
                return;
            if (*direction > 0)
                held->forward();
            else
                held->backward();
        });
}

} // namespace torvane
