#pragma once

#include <memory>

namespace torvane {

class AccountState;
class MultiUserState;
class OrganizationState;
class ThemeState;

// The four shared state objects of the run, reached from anywhere on the UI thread:
//
//   connect(AppState::theme(), &ThemeState::changed, this, &MyScreen::restyle);
//   AppState::multiUser()->loadProfiles();
//
// The application context owns them (Objects); each is made on first use and lives as long as
// the context, so a fresh context starts from fresh ones. The theme is the one start-up loaded
// (adoptTheme) or, without that, a fresh one.
class AppState
{
public:
    static OrganizationState *organization();
    static AccountState *account();
    static MultiUserState *multiUser();
    static ThemeState *theme();

    // Start-up hands over the theme it created and initialised; the state takes ownership.
    static void adoptTheme(ThemeState *theme);

    // The objects behind the four; nothing may still hold or listen to them when they go.
    struct Objects
    {
        Objects();
        ~Objects();
        std::unique_ptr<OrganizationState> organization;
        std::unique_ptr<AccountState> account;
        std::unique_ptr<MultiUserState> multiUser;
        std::unique_ptr<ThemeState> theme;
    };
};

} // namespace torvane
