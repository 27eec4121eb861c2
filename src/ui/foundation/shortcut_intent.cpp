/*
 * Translates key presses into intents through one table and gives each intent its texts. The label
 * is what a user reads and the name is what the log prints. The keys in the labels are written out
 * by hand, so a changed row in the table needs its label changed too.
 */
#include "shortcut_intent.h"

namespace torvane {

namespace {

// One row of the key table: the key and the exact modifiers that raise the intent.
struct Binding
{
    int key;
    Qt::KeyboardModifiers modifiers;
    ShortcutIntent intent;
};

// No key and modifier pair occurs twice, so the order of the rows does not matter. Return and
// Enter are separate keys in Qt, the main one and the keypad's, and both raise the same intent.
const Binding kBusyShortcuts[] = {
    {Qt::Key_F1, Qt::NoModifier, ShortcutIntent::Add},
    {Qt::Key_F2, Qt::NoModifier, ShortcutIntent::Save},
    {Qt::Key_F3, Qt::NoModifier, ShortcutIntent::Edit},
    {Qt::Key_F4, Qt::NoModifier, ShortcutIntent::Delete},
    {Qt::Key_F5, Qt::NoModifier, ShortcutIntent::Refresh},
    {Qt::Key_F6, Qt::NoModifier, ShortcutIntent::Print},
    {Qt::Key_F7, Qt::NoModifier, ShortcutIntent::Search},
    {Qt::Key_F8, Qt::NoModifier, ShortcutIntent::List},
    {Qt::Key_F9, Qt::NoModifier, ShortcutIntent::Hide},
    {Qt::Key_F10, Qt::NoModifier, ShortcutIntent::Calculator},
    {Qt::Key_Escape, Qt::NoModifier, ShortcutIntent::Back},
    {Qt::Key_L, Qt::ControlModifier, ShortcutIntent::AccountList},
    {Qt::Key_Z, Qt::ControlModifier, ShortcutIntent::TirelAI},
    {Qt::Key_Up, Qt::NoModifier, ShortcutIntent::UpArrow},
    {Qt::Key_Down, Qt::NoModifier, ShortcutIntent::DownArrow},
    {Qt::Key_Return, Qt::NoModifier, ShortcutIntent::Enter},
    {Qt::Key_Enter, Qt::NoModifier, ShortcutIntent::Enter},
};

} // namespace

std::optional<ShortcutIntent> ShortcutIntents::match(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's Enter arrives with the keypad flag set, which would keep it from equalling the
    // NoModifier of its row. Shift, Ctrl, Alt and Meta stay, so Shift+F2 matches nothing and
    // Ctrl+Shift+L is not Ctrl+L.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier & ~Qt::GroupSwitchModifier;
    for (const Binding &binding : kBusyShortcuts) {
        if (binding.key == key && binding.modifiers == held)
            return binding.intent;
    }
    return std::nullopt;
}

// ShortcutKeyService::trigger() shows this text when no handler takes the key, and reads an empty
// one as "show nothing".
QString ShortcutIntents::label(ShortcutIntent intent)
{
    switch (intent) {
    case ShortcutIntent::Add:
        return QStringLiteral("Add (F1)");
    case ShortcutIntent::Save:
        return QStringLiteral("Save (F2)");
    case ShortcutIntent::Edit:
        return QStringLiteral("Edit (F3)");
    case ShortcutIntent::Delete:
        return QStringLiteral("Delete (F4)");
    case ShortcutIntent::Refresh:
        return QStringLiteral("Refresh (F5)");
    case ShortcutIntent::Print:
        return QStringLiteral("Print (F6)");
    case ShortcutIntent::Search:
        return QStringLiteral("Search (F7)");
    case ShortcutIntent::List:
        return QStringLiteral("List (F8)");
    case ShortcutIntent::Hide:
        return QStringLiteral("Hide (F9)");
    case ShortcutIntent::Back:
        return QStringLiteral("Back (Esc)");
    case ShortcutIntent::AccountList:
        return QStringLiteral("Account List (Ctrl+L)");
    case ShortcutIntent::TirelAI:
        return QStringLiteral("Tirel AI (Ctrl+Z)");
    // Named one by one instead of under a default, so a compiler can warn when a new intent has no
    // case here.
    case ShortcutIntent::Calculator:
    case ShortcutIntent::UpArrow:
    case ShortcutIntent::DownArrow:
    case ShortcutIntent::Enter:
        break;
    }
    // Reached by the four intents above and by a value outside the enum.
    return QString();
}

QString ShortcutIntents::name(ShortcutIntent intent)
{
    switch (intent) {
    case ShortcutIntent::Add:
        return QStringLiteral("AddIntent");
    case ShortcutIntent::Save:
        return QStringLiteral("SaveIntent");
    case ShortcutIntent::Edit:
        return QStringLiteral("EditIntent");
    case ShortcutIntent::Delete:
        return QStringLiteral("DeleteIntent");
    case ShortcutIntent::Refresh:
        return QStringLiteral("RefreshIntent");
    case ShortcutIntent::Print:
        return QStringLiteral("PrintIntent");
    case ShortcutIntent::Search:
        return QStringLiteral("SearchIntent");
    case ShortcutIntent::List:
        return QStringLiteral("ListIntent");
    case ShortcutIntent::Hide:
        return QStringLiteral("HideIntent");
    case ShortcutIntent::Calculator:
        return QStringLiteral("CalculatorIntent");
    case ShortcutIntent::Back:
        return QStringLiteral("BackIntent");
    case ShortcutIntent::AccountList:
        return QStringLiteral("AccountListIntent");
    case ShortcutIntent::TirelAI:
        return QStringLiteral("TirelAIIntent");
    case ShortcutIntent::UpArrow:
        return QStringLiteral("UpArrowIntent");
    case ShortcutIntent::DownArrow:
        return QStringLiteral("DownArrowIntent");
    // Enter takes its name from the return after the switch. That return also serves a value
    // without a case, so a new intent left out here would be logged as EnterIntent.
    case ShortcutIntent::Enter:
        break;
    }
    return QStringLiteral("EnterIntent");
}

} // namespace torvane
