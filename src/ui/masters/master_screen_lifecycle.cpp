#include "ui/masters/master_screen_lifecycle.h"

#include "ui/foundation/navigator.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/tables/centralized_data_table.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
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
    const QList<QPair<ShortcutIntent, std::function<void()>>> keys = {
        {ShortcutIntent::Add, m_hooks.onAdd}, {ShortcutIntent::Save, m_hooks.onSave},
        {ShortcutIntent::Edit, m_hooks.onEdit}, {ShortcutIntent::Delete, m_hooks.onDelete},
        {ShortcutIntent::Refresh, m_hooks.onRefresh}, {ShortcutIntent::Search, m_hooks.onSearch}};
    for (const auto &[intent, action] : keys) {
        if (!action)
            continue;
        // A screen covered by another page does not act on what the user cannot see.
        ShortcutActionManager::registerHandler(intent, screen, [screen, action = action] {
            if (screen->isVisible())
                action();
        });
    }
    if (m_hooks.claimsBack) {
        ShortcutActionManager::registerHandler(
            ShortcutIntent::Back, screen, [screen] { goBack(screen); });
    }
}

MasterScreenLifecycle::~MasterScreenLifecycle()
{
    for (const ShortcutIntent intent :
        {ShortcutIntent::Add, ShortcutIntent::Save, ShortcutIntent::Edit, ShortcutIntent::Delete,
            ShortcutIntent::Refresh, ShortcutIntent::Search, ShortcutIntent::Back})
        ShortcutActionManager::unregisterHandler(intent, m_screen);
    if (m_hooks.onClose)
        m_hooks.onClose();
}

void MasterScreenLifecycle::goBack(QWidget *screen)
{
    Navigator *navigator = Navigator::of(screen);
    if (navigator && navigator->canPop())
        navigator->pop();
}

std::function<void()> MasterScreenLifecycle::onHighlightedRow(
    std::function<CentralizedDataTable *()> table, std::function<void(const Row &)> act)
{
    return [table = std::move(table), act = std::move(act)] {
        CentralizedDataTable *list = table();
        if (!list)
            return;
        if (const auto row = list->focusedRow())
            act(*row);
    };
}

std::function<void()> MasterScreenLifecycle::openForm(
    CentralizedTabBarView *tabs, std::function<void()> clear)
{
    return [tabs, clear = std::move(clear)] {
        if (clear)
            clear();
        tabs->setCurrentIndex(0);
    };
}

std::function<void()> MasterScreenLifecycle::openSearch(
    CentralizedTabBarView *tabs, std::function<QLineEdit *()> search)
{
    return [tabs, search = std::move(search)] {
        tabs->setCurrentIndex(1);
        if (QLineEdit *field = search())
            field->setFocus(Qt::ShortcutFocusReason);
    };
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
