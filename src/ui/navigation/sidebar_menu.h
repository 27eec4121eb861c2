#pragma once

#include "ui/navigation/sidebar_section.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace torvane {

// Where a sidebar option or search result leads, and what the opened screen is given.
struct NavTarget
{
    enum class Action {
        Push, // plain page route
        SmoothPush, // the slide, fade and scale route
        RentalSheet, // the rental management choice sheet
        LedgerDialog, // the ledger quick dialog
        ComingSoon, // a notice only
    };
    // What the destination's builder receives from the sidebar's own values.
    enum class Args {
        Map, // the organization map
        None, // nothing
        MapFlagCallback, // map, the sidebar's collapsed flag and toggle callback
        MapFalseNoop, // map, false and a callback that does nothing
        Dashboard, // map, flag, callback, owner index and the two ids
    };

    Action action = Action::Push;
    QString destination; // registry name (a screen class name); empty for sheets and notices
    Args args = Args::Map;
};

struct SidebarMenuItem
{
    enum class Kind { Plain, ComingSoon, UpdateIndicator };
    QString label;
    Kind kind = Kind::Plain;
    NavTarget target;
};

struct SearchableOption
{
    QString label;
    QString section;
    NavTarget target;
    // Other names of the same screen (its menu label where that differs), searched as well.
    QStringList aliases = {};
};

class SidebarMenu
{
public:
    static const QList<SidebarMenuItem> &items(SidebarSection section);
    // The search table, then every other screen of the menu under its section's title, so each
    // screen is found by its menu name; a menu item that leads where a table entry does adds its
    // label to that entry's aliases.
    static const QList<SearchableOption> &searchableOptions();
    // The options whose label, section or aliases hold every word of the query, ignoring case
    // and word order, in table order; a query of blanks only matches as it stands. Nothing for
    // an empty query.
    static QList<SearchableOption> filter(const QString &query);
    static QString comingSoonText(const QString &label);
};

} // namespace torvane
