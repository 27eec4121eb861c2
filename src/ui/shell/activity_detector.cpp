/*
 * Turns the application's event stream into two callbacks, one when input in an area stops and one
 * when it resumes. The event filter picks the events that count and hands them to onActivity(),
 * which restarts a one-shot timer; when that timer runs out the detector becomes idle. At most one
 * timer is pending, and m_timer is 0 when there is none.
 */
#include "activity_detector.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace torvane {

ActivityDetector::ActivityDetector(QWidget *area, int idleMs, Clock *clock,
    std::function<void()> onIdle, std::function<void()> onActive, QObject *parent)
    : QObject(parent)
    , m_area(area)
    , m_idleMs(idleMs)
    , m_clock(Clock::orSystem(clock))
    , m_onIdle(std::move(onIdle))
    , m_onActive(std::move(onActive))
{
    // Filtering at the application also covers children added to the area later, at the price of
    // seeing events for other widgets, which inArea() sorts out.
    qApp->installEventFilter(this);
    startTimer();
}

ActivityDetector::~ActivityDetector()
{
    if (m_timer)
        m_clock->cancel(m_timer);
}

void ActivityDetector::setIdleMs(int idleMs)
{
    m_idleMs = idleMs;
    // While idle or switched off no timer runs, so the new length waits for the next start.
    if (m_enabled && !m_idle)
        startTimer();
}

void ActivityDetector::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled) {
        if (m_timer)
            m_clock->cancel(m_timer);
        m_timer = 0;
        // Idleness ends here without calling m_onActive, so whoever switches the detector off must
        // undo its idle state itself.
        m_idle = false;
        return;
    }
    startTimer();
}

void ActivityDetector::onActivity()
{
    if (!m_enabled)
        return;
    if (m_idle) {
        // Cleared before the callback, so that code run from it already sees the detector as
        // active.
        m_idle = false;
        if (m_onActive)
            m_onActive();
    }
    startTimer();
}

void ActivityDetector::startTimer()
{
    if (m_timer)
        m_clock->cancel(m_timer);
    m_timer = m_clock->after(m_idleMs, this, [this] {
        // This timer has fired, so its id is dropped before anything can try to cancel it.
        m_timer = 0;
        if (m_idle)
            return;
        m_idle = true;
        if (m_onIdle)
            m_onIdle();
    });
}

bool ActivityDetector::inArea(QObject *object) const
{
    if (!m_area || !object || !object->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(object);
    // isAncestorOf() stops at window borders, so a separate dialog does not count even when its
    // parent lies in the area.
    return widget == m_area || m_area->isAncestorOf(widget);
}

bool ActivityDetector::reachesWindowUnfocused(QObject *object) const
{
    // With nothing focused a key goes to the window itself; it is typed at the page all the same.
    return m_area && object == m_area->window() && !QApplication::focusWidget();
}

bool ActivityDetector::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (inArea(watched))
            onActivity();
        break;
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton && inArea(watched))
            onActivity();
        break;
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent *>(event)->isAutoRepeat()
            && (inArea(watched) || reachesWindowUnfocused(watched)))
            onActivity();
        break;
    default:
        break;
    }
    return false;
}

} // namespace torvane
