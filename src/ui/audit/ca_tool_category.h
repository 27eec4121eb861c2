#pragma once

#include "ui/audit/ca_tool.h"

#include <QList>

namespace torvane {

// One tab of the accountant tools screen; its title chooses the page the tab shows.
struct CAToolCategory
{
    QString title;
    QString icon;
    QList<CATool> tools;

    // The six tabs in order, from "Client Selection" (no tools) to "Advanced Analytics".
    static QList<CAToolCategory> catalogue();
};

} // namespace torvane
