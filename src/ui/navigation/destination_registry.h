#pragma once

#include "core/row.h"

#include <QMap>
#include <QString>

#include <functional>

class QWidget;

namespace torvane {

// What one screen hands the screen it opens (which of these a screen uses is up to it).
//
//   DestinationArgs args;
//   args.organization = m_organization;
//   args.editMode = true;
//   args.voucherData = savedReceipt; // the stored row the voucher screen edits
//   navigator->push(DestinationRegistry::build("WindowReceiptManagement", "Receipt", args));
struct DestinationArgs
{
    Row organization; // the open organization's map, never a carrier of other arguments
    bool isCollapsed = false;
    std::function<void(bool)> onToggleSidebar;
    int ownerIndex = 0;
    QString organizationId;
    QString ownerId;
    // An edit hand-over: the voucher screen opens on this saved row instead of a new one.
    bool editMode = false;
    Row voucherData;
    // The account a ledger or analysis screen opens on.
    QString accountName;
    // Anything else one screen hands another, under names the two agree on.
    QVariantMap arguments;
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
    // Forgets a screen, so a stand-in registered for a while does not outlive its use.
    static void unregisterDestination(const QString &name);
    static bool isRegistered(const QString &name);
    // "PlaceholderPage:<name>" builds the stand-by page of that name; an unregistered screen
    // builds a page titled `title` saying the screen is not available yet.
    static QWidget *build(const QString &name, const QString &title, const DestinationArgs &args);

    // The builders by name, beginning with the navigation shell's own screens; the application
    // context owns the map.
    struct Map
    {
        Map();
        QMap<QString, Builder> builders;
    };
};

} // namespace torvane
