#pragma once

#include "core/row.h"

#include <QList>
#include <QObject>

#include <functional>

class QLineEdit;
class QWidget;

namespace torvane {

class CentralizedDataTable;
class CentralizedTabBarView;

// What a master screen does when it opens, while it is open and when it closes.
struct MasterScreenHooks
{
    // Started at once when the screen opens, side by side and not awaited.
    QList<std::function<void()>> onOpen = {};
    // Started once, after the screen's first frame has been drawn.
    QList<std::function<void()>> afterFirstFrame = {};
    // Started each time the application comes back to the foreground.
    QList<std::function<void()>> onResume = {};
    // Each one set claims its key of the table for the screen: F1 a fresh form, F2 save, F3 and
    // F4 edit and delete the row highlighted in the list, F5 reload, F7 the list's search.
    std::function<void()> onAdd = {};
    std::function<void()> onSave = {};
    std::function<void()> onEdit = {};
    std::function<void()> onDelete = {};
    std::function<void()> onRefresh = {};
    std::function<void()> onSearch = {};
    // The screen claims the back key (Escape), which closes the screen's page.
    bool claimsBack = false;
    // Run while the screen is being destroyed, after its keys have been released; the screen's
    // own members are gone by then, so it may use only what it captured by value.
    std::function<void()> onClose = {};
};

// The opening and closing shared by the master screens: the loaders started at opening and
// after the first frame, the reloads on returning to the foreground, and the save and back keys,
// each owned by the screen so that a closed screen never hears a key or a lifecycle change.
// Loaders should deliver through runAsync(screen, ...) so a load ending after the screen has
// closed changes nothing.
//
//   MasterScreenLifecycle::attach(this, {.onOpen = {[this] { loadGroups(); }},
//                                        .onSave = [this] { submitForm(); },
//                                        .claimsBack = true});
class MasterScreenLifecycle : public QObject
{
    Q_OBJECT

public:
    // Starts the screen's opening at once; the returned object is the screen's child.
    static MasterScreenLifecycle *attach(QWidget *screen, MasterScreenHooks hooks);
    // Closes the page `screen` lies in when the navigator can go back; otherwise nothing.
    static void goBack(QWidget *screen);
    // The key actions most masters share. `table` and `search` are asked at the key press, as
    // lists rebuild them. With no row highlighted (Up/Down in the list) F3 and F4 do nothing.
    static std::function<void()> onHighlightedRow(
        std::function<CentralizedDataTable *()> table, std::function<void(const Row &)> act);
    static std::function<void()> openForm(CentralizedTabBarView *tabs, std::function<void()> clear);
    static std::function<void()> openSearch(
        CentralizedTabBarView *tabs, std::function<QLineEdit *()> search);

    ~MasterScreenLifecycle() override;

    bool firstFrameDrawn() const { return m_firstFrameDone; }
    // What the application's state change does: a return to the foreground reloads.
    void handleApplicationState(Qt::ApplicationState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MasterScreenLifecycle(QWidget *screen, MasterScreenHooks hooks);
    void scheduleAfterFirstFrame();
    static void runAll(const QList<std::function<void()>> &jobs);

    QWidget *m_screen;
    MasterScreenHooks m_hooks;
    bool m_firstFrameDone = false;
    Qt::ApplicationState m_lastState;
};

} // namespace torvane
