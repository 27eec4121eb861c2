/*
 * Holds the four state objects in the current context's slot and builds each one the first time
 * its accessor is called.
 */
#include "app_state.h"

#include "account_state.h"
#include "multi_user_state.h"
#include "organization_state.h"

#include "core/context_slot.h"
#include "core/theme_state.h"

namespace torvane {

namespace {

AppState::Objects &objects()
{
    return ContextSlot<AppState::Objects>::get();
}

template <typename T> T *lazily(std::unique_ptr<T> &object)
{
    if (!object)
        object = std::make_unique<T>();
    return object.get();
}

} // namespace

AppState::Objects::Objects() = default;

AppState::Objects::~Objects()
{
    // Reset by hand because members would otherwise go in reverse order, theme first; here the
    // theme goes last.
    organization.reset();
    account.reset();
    multiUser.reset();
    theme.reset();
}

OrganizationState *AppState::organization()
{
    return lazily(objects().organization);
}

AccountState *AppState::account()
{
    return lazily(objects().account);
}

MultiUserState *AppState::multiUser()
{
    return lazily(objects().multiUser);
}

ThemeState *AppState::theme()
{
    return lazily(objects().theme);
}

void AppState::adoptTheme(ThemeState *theme)
{
    std::unique_ptr<ThemeState> &object = objects().theme;
    // Resetting to the pointer already held would delete it and keep a dangling one.
    if (object.get() == theme)
        return;
    object.reset(theme);
}

} // namespace torvane
