#include "app_state.h"

#include "account_state.h"
#include "multi_user_state.h"
#include "organization_state.h"

#include "core/theme_state.h"

#include <QPointer>

namespace torvane {

namespace {

// Plain heap objects that live to the end of the process unless discardAll() drops them.
template <typename T> T *&slot()
{
    static T *object = nullptr;
    return object;
}

template <typename T> T *lazily()
{
    T *&object = slot<T>();
    if (!object)
        object = new T;
    return object;
}

template <typename T> void discard()
{
    T *&object = slot<T>();
    delete object;
    object = nullptr;
}

} // namespace

OrganizationState *AppState::organization()
{
    return lazily<OrganizationState>();
}

AccountState *AppState::account()
{
    return lazily<AccountState>();
}

MultiUserState *AppState::multiUser()
{
    return lazily<MultiUserState>();
}

ThemeState *AppState::theme()
{
    return lazily<ThemeState>();
}

void AppState::adoptTheme(ThemeState *theme)
{
    ThemeState *&object = slot<ThemeState>();
    if (object == theme)
        return;
    delete object;
    object = theme;
}

void AppState::discardAll()
{
    discard<OrganizationState>();
    discard<AccountState>();
    discard<MultiUserState>();
    discard<ThemeState>();
}

} // namespace torvane
