#pragma once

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
// Each is made on first use and lives until the process ends; the theme is the one start-up
// loaded (adoptTheme) or, without that, a fresh one.
class AppState
{
public:
    static OrganizationState *organization();
    static AccountState *account();
    static MultiUserState *multiUser();
    static ThemeState *theme();

    // Start-up hands over the theme it created and initialised; the state takes ownership.
    static void adoptTheme(ThemeState *theme);
    // Deletes the four objects, so the next use starts from fresh ones (a new start within one
    // process, as the test cases make). Nothing may still hold or listen to them.
    static void discardAll();
};

} // namespace torvane
