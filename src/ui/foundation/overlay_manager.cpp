/*
 * Swaps the application's floating overlay: the old one goes before the navigator is looked up, so
 * a failed show leaves none.
 */
#include "overlay_manager.h"

#include "navigator.h"

#include "core/context_slot.h"

namespace torvane {

OverlayManager &OverlayManager::instance()
{
    return ContextSlot<OverlayManager>::get();
}

void OverlayManager::showOverlay(QWidget *context, QWidget *overlay)
{
    removeOverlay();
    Navigator *navigator = Navigator::of(context);
    if (!navigator) {
        delete overlay;
        return;
    }
    navigator->addFullOverlay(overlay);
    m_entry = overlay;
}

void OverlayManager::removeOverlay()
{
    if (!m_entry)
        return;
    QWidget *entry = m_entry;
    // Cleared first, so anything hide() sets off already finds no current overlay.
    m_entry = nullptr;
    entry->hide();
    entry->deleteLater();
}

} // namespace torvane
