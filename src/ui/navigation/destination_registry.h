#pragma once

#include "core/row.h"

#include <QString>

#include <functional>

class QWidget;

namespace torvane {

// What a sidebar option hands the screen it opens (which of these a screen uses is up to it).
struct DestinationArgs
{
    Row organization;
    bool isCollapsed = false;
    std::function<void(bool)> onToggleSidebar;
    int ownerIndex = 0;
    QString organizationId;
    QString ownerId;
};

// One place where every screen the sidebar can open is registered by its name. A screen not
// registered yet opens a placeholder page that says so.
//
//   DestinationRegistry::registerDestination("WindowSalesManagement",
//       [](const DestinationArgs &args) { return new WindowSalesManagement(args.organization); });
class DestinationRegistry
{
public:
    using Builder = std::function<QWidget *(const DestinationArgs &)>;

    static void registerDestination(const QString &name, Builder builder);
    static bool isRegistered(const QString &name);
    // "PlaceholderPage:<name>" builds the stand-by page of that name; an unregistered screen
    // builds a page titled `title` saying the screen is not available yet.
    static QWidget *build(const QString &name, const QString &title, const DestinationArgs &args);
};

} // namespace torvane
