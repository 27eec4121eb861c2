#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

namespace torvane {

// What a master screen does when it opens, while it is open and when it closes.
struct MasterScreenHooks
{
    // Started at once when the screen opens, side by side and not awaited.
    QList<std::function<void()>> onOpen;
    // Started once, after the screen's first frame has been drawn.
    QList<std::function<void()>> afterFirstFrame;
    // Started each time the application comes back to the foreground.
    QList<std::function<void()>> onResume;
    // Set: the screen claims the save key (F2) for it.
    std::function<void()> onSave;
    // The screen claims the back key (Escape), which closes the screen's page.
    bool claimsBack = false;
    // Run while the screen is being destroyed, after its keys have been released; the screen's
    // own members are gone by then, so it may use only what it captured by value.
    std::function<void()> onClose;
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
