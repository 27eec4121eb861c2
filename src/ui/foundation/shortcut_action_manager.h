#pragma once

#include "shortcut_intent.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace torvane {

// The application's registry of what each intent does on the open page. Each handler belongs to
// the object (normally the page) that registered it: handlers of one intent form a stack, the
// newest live one runs, and a handler whose owner is destroyed is gone. So closing a page reveals
// the handlers of the page beneath and never runs a dead page's code.
//
//   ShortcutActionManager::registerHandler(ShortcutIntent::Save, this, [this] { save(); });
//   ShortcutActionManager::unregisterHandler(ShortcutIntent::Save, this); // optional: dtor does it
class ShortcutActionManager
{
public:
    // Replaces `owner`'s earlier handler for the intent and puts it on top.
    static void registerHandler(
        ShortcutIntent intent, QObject *owner, std::function<void()> handler);
    // The same for a page: the handler waits while a sheet lies over the page.
    static void registerPageHandler(
        ShortcutIntent intent, QWidget *page, std::function<void()> handler);
    static void unregisterHandler(ShortcutIntent intent, QObject *owner);
    // Drops every handler owned by `root` or by an object beneath it.
    static void unregisterAll(QObject *root);
    // Runs the newest live handler of the intent; false when there is none.
    static bool invoke(ShortcutIntent intent);
    static bool hasHandler(ShortcutIntent intent);

    // The handlers by intent, oldest first; the application context owns the table.
    struct Table
    {
        struct Entry
        {
            QPointer<QObject> owner;
            std::function<void()> handler;
        };
        QHash<ShortcutIntent, QList<Entry>> entries;
    };
};

} // namespace torvane
