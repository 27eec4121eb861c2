#pragma once

#include <QKeyCombination>
#include <QString>

#include <optional>

namespace torvane {

// The application-wide keyboard intents: a key raises one, the open page decides what it means.
enum class ShortcutIntent {
    Add,
    Save,
    Edit,
    Delete,
    Refresh,
    Print,
    Search,
    List,
    Hide,
    Calculator,
    Back,
    AccountList,
    TirelAI,
    UpArrow,
    DownArrow,
    Enter,
};

// The key table and the texts that go with each intent.
class ShortcutIntents
{
public:
    // The intent of exactly this key with exactly these modifiers (keypad flag ignored).
    static std::optional<ShortcutIntent> match(int key, Qt::KeyboardModifiers modifiers);
    // "Save (F2)"; empty for the arrows, Enter and the calculator.
    static QString label(ShortcutIntent intent);
    // "SaveIntent"
    static QString name(ShortcutIntent intent);
};

} // namespace torvane
