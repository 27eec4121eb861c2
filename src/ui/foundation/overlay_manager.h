#pragma once

#include <QPointer>
#include <QWidget>

namespace torvane {

// Holds the one floating overlay of the application (the mini assistant): showing a new one
// removes the old, so there is never more than one on screen.
//
//   OverlayManager::instance().showOverlay(this, new MiniAssistant);
//   OverlayManager::instance().removeOverlay();   // also what the overlay calls to close itself
//
// The overlay covers the whole page area of the navigator of `context` and is kept sized to it;
// it draws and takes input only where it has something to show (a mask lets clicks through).
// The application context owns the one instance.
class OverlayManager
{
public:
    OverlayManager() = default;
    OverlayManager(const OverlayManager &) = delete;
    OverlayManager &operator=(const OverlayManager &) = delete;

    static OverlayManager &instance();

    // Takes ownership of `overlay`; with no navigator the overlay is deleted and nothing shows.
    void showOverlay(QWidget *context, QWidget *overlay);
    void removeOverlay();
    QWidget *current() const { return m_entry; }

private:
    QPointer<QWidget> m_entry;
};

} // namespace torvane
