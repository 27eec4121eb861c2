#pragma once

#include <memory>

namespace torvane {

// Everything one run of the application shares: the cloud client, the state objects behind
// AppState, the notification service, the overlay, the shortcut table, the destination map,
// the clock, and the store of the root navigator and the test seams. The facades the code calls
// (SupabaseService, AppState, NotificationService::instance, OverlayManager::instance,
// ShortcutActionManager, DestinationRegistry, Clock::system, Navigator::root, the set… seams)
// live in the lower layers and read what the context installed there (ContextSlot), so the
// layers keep pointing down.
//
//   ApplicationContext context;                      // main(): one for the run
//   context.reset();                                 // tests: a fresh one for the next case
//
// The newest context is the one the facades answer from; as it ends, they go back to the one
// before it (or to their process-wide fallbacks).
class ApplicationContext
{
public:
    ApplicationContext();
    ~ApplicationContext();
    ApplicationContext(const ApplicationContext &) = delete;
    ApplicationContext &operator=(const ApplicationContext &) = delete;

    // Drops every object and seam and starts again from fresh ones, as a new run would. Nothing
    // may still use the old ones: no window open, no work on the thread pool.
    void reset();

private:
    struct Objects;
    std::unique_ptr<Objects> m_objects;
};

} // namespace torvane
