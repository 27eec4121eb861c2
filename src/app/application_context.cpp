#include "app/application_context.h"

#include "cloud/client/supabase_service.h"
#include "core/clock.h"
#include "core/context_slot.h"
#include "core/context_store.h"
#include "services/notifications/notification_service.h"
#include "services/state/app_state.h"
#include "ui/foundation/overlay_manager.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/navigation/destination_registry.h"

namespace torvane {

namespace {

// An object of the context, installed in its facade's slot while it lives. The slot gets back
// what it held before (a context made inside another hands the facades back to it) before the
// object goes, so whatever its teardown calls never meets a half-destroyed object.
template <typename T> class Installed
{
public:
    explicit Installed(std::unique_ptr<T> object = std::make_unique<T>())
        : m_object(std::move(object))
        , m_previous(ContextSlot<T>::installed())
    {
        ContextSlot<T>::install(m_object.get());
    }
    ~Installed() { ContextSlot<T>::install(m_previous); }
    Installed(const Installed &) = delete;
    Installed &operator=(const Installed &) = delete;

private:
    std::unique_ptr<T> m_object;
    T *m_previous;
};

} // namespace

// Members go in the reverse order: the seams and the clock last, since the others' teardown
// may still arm or cancel a timer.
struct ApplicationContext::Objects
{
    Installed<Clock> clock {Clock::makeSystem()};
    Installed<ContextStore> store;
    Installed<SupabaseService::ClientSlot> cloud;
    Installed<AppState::Objects> state;
    Installed<NotificationService::Holder> notifications;
    Installed<OverlayManager> overlays;
    Installed<ShortcutActionManager::Table> shortcuts;
    Installed<DestinationRegistry::Map> destinations;
};

ApplicationContext::ApplicationContext()
    : m_objects(std::make_unique<Objects>())
{ }

ApplicationContext::~ApplicationContext() = default;

void ApplicationContext::reset()
{
    m_objects.reset();
    m_objects = std::make_unique<Objects>();
}

} // namespace torvane
