#include "ui/masters/master_screen_lifecycle.h"

#include "ui/foundation/navigator.h"
#include "ui/foundation/shortcut_action_manager.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace torvane {

MasterScreenLifecycle *MasterScreenLifecycle::attach(QWidget *screen, MasterScreenHooks hooks)
{
    return new MasterScreenLifecycle(screen, std::move(hooks));
}

MasterScreenLifecycle::MasterScreenLifecycle(QWidget *screen, MasterScreenHooks hooks)
    : QObject(screen)
    , m_screen(screen)
    , m_hooks(std::move(hooks))
    , m_lastState(QGuiApplication::applicationState())
{
    runAll(m_hooks.onOpen);
    if (screen->isVisible())
        scheduleAfterFirstFrame();
    else
        screen->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        &MasterScreenLifecycle::handleApplicationState);
    if (m_hooks.onSave) {
        // A screen covered by another page does not save what the user cannot see.
        ShortcutActionManager::registerHandler(
            ShortcutIntent::Save, screen, [screen, save = m_hooks.onSave] {
                if (screen->isVisible())
                    save();
            });
    }
    if (m_hooks.claimsBack) {
        ShortcutActionManager::registerHandler(
            ShortcutIntent::Back, screen, [screen] { goBack(screen); });
    }
}

MasterScreenLifecycle::~MasterScreenLifecycle()
{
    ShortcutActionManager::unregisterHandler(ShortcutIntent::Save, m_screen);
    ShortcutActionManager::unregisterHandler(ShortcutIntent::Back, m_screen);
    if (m_hooks.onClose)
        m_hooks.onClose();
}

void MasterScreenLifecycle::goBack(QWidget *screen)
{
    Navigator *navigator = Navigator::of(screen);
    if (navigator && navigator->canPop())
        navigator->pop();
}

void MasterScreenLifecycle::handleApplicationState(Qt::ApplicationState state)
{
    const bool resumed = state == Qt::ApplicationActive && m_lastState != Qt::ApplicationActive;
    m_lastState = state;
    if (resumed)
        runAll(m_hooks.onResume);
}

bool MasterScreenLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_screen && event->type() == QEvent::Show) {
        m_screen->removeEventFilter(this);
        scheduleAfterFirstFrame();
    }
    return false;
}

void MasterScreenLifecycle::scheduleAfterFirstFrame()
{
    // The paint of a newly shown page is already queued; what is posted now runs after it.
    QTimer::singleShot(0, this, [this] {
        m_firstFrameDone = true;
        runAll(m_hooks.afterFirstFrame);
    });
}

void MasterScreenLifecycle::runAll(const QList<std::function<void()>> &jobs)
{
    for (const auto &job : jobs) {
        if (job)
            job();
    }
}

} // namespace torvane
