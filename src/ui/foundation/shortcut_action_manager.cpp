/*
 * Keeps a list of handlers for each intent in a table that belongs to the application context.
 * Registering appends, invoking runs the last entry with a live owner, and dead owners are cleared
 * out along the way, so entries need no explicit removal.
 */
#include "shortcut_action_manager.h"

#include "navigator.h"

#include "core/context_slot.h"

namespace torvane {

namespace {

using Entry = ShortcutActionManager::Table::Entry;

QHash<ShortcutIntent, QList<Entry>> &registry()
{
    return ContextSlot<ShortcutActionManager::Table>::get().entries;
}

bool isWithin(const QObject *object, const QObject *root)
{
    // The walk starts at the object itself, so a root counts as within itself.
    for (; object; object = object->parent()) {
        if (object == root)
            return true;
    }
    return false;
}

} // namespace

void ShortcutActionManager::registerHandler(
    ShortcutIntent intent, QObject *owner, std::function<void()> handler)
{
    if (!owner || !handler)
        return;
    // Removing the owner's earlier entry first leaves it one entry per intent and moves it to the
    // end, even if another owner had registered since.
    unregisterHandler(intent, owner);
    registry()[intent].append(Entry {owner, std::move(handler)});
}

void ShortcutActionManager::registerPageHandler(
    ShortcutIntent intent, QWidget *page, std::function<void()> handler)
{
    registerHandler(intent, page, [page, handler = std::move(handler)] {
        // A sheet over the page takes the keys it needs; the page waits beneath it.
        if (Navigator *navigator = Navigator::of(page);
            navigator && !navigator->openSheets().isEmpty())
            return;
        // When the sheet check returns early, invoke() still reports true, so the key counts as
        // handled and older handlers are not tried.
        handler();
    });
}

void ShortcutActionManager::unregisterHandler(ShortcutIntent intent, QObject *owner)
{
    auto it = registry().find(intent);
    if (it == registry().end())
        return;
    it->removeIf([owner](const Entry &entry) { return !entry.owner || entry.owner == owner; });
}

void ShortcutActionManager::unregisterAll(QObject *root)
{
    for (auto &entries : registry())
        entries.removeIf(
            [root](const Entry &entry) { return !entry.owner || isWithin(entry.owner, root); });
}

bool ShortcutActionManager::invoke(ShortcutIntent intent)
{
    auto it = registry().find(intent);
    if (it == registry().end())
        return false;
    // With dead owners gone, last() is the newest live entry.
    it->removeIf([](const Entry &entry) { return !entry.owner; });
    if (it->isEmpty())
        return false;
    // A copy: the handler may register or unregister while it runs.
    const std::function<void()> handler = it->last().handler;
    handler();
    return true;
}

bool ShortcutActionManager::hasHandler(ShortcutIntent intent)
{
    // Only looks: unlike invoke(), it leaves dead entries in place and skips them.
    const auto it = registry().constFind(intent);
    if (it == registry().constEnd())
        return false;
    for (const Entry &entry : *it) {
        if (entry.owner)
            return true;
    }
    return false;
}

} // namespace torvane
