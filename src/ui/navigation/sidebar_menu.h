#pragma once

#include "ui/navigation/sidebar_section.h"

#include <QList>
#include <QString>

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
};

class SidebarMenu
{
public:
    static const QList<SidebarMenuItem> &items(SidebarSection section);
    static const QList<SearchableOption> &searchableOptions();
    // Label or section text containing the query, case-insensitive, in table order; nothing
    // for an empty query.
    static QList<SearchableOption> filter(const QString &query);
    static QString comingSoonText(const QString &label);
};

} // namespace torvane
