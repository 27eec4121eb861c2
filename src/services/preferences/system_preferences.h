#pragma once

namespace torvane {

// The four preferences of the system settings page, kept in the per-user preference store
// under "idle_timeout", "enable_idle_screen", "enable_keyboard_shortcuts" and "auto_save".
struct SystemPreferences
{
    static constexpr int kMinIdleTimeout = 10;
    static constexpr int kMaxIdleTimeout = 300;

    int idleTimeout = 30; // seconds
    bool enableIdleScreen = true;
    bool enableKeyboardShortcuts = true;
    bool autoSave = true;

    // Absent or unreadable values take their defaults; a timeout outside 10 to 300 is brought
    // into that range.
    static SystemPreferences load();
    // Writes all four; false when the store could not be written.
    bool save() const;

    bool operator==(const SystemPreferences &) const = default;
};

} // namespace torvane
