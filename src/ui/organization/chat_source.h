#pragma once

#include <QString>

namespace torvane {

// One quick link of the networking hub.
struct ChatSource
{
    QString label;
    QString icon;
    // The fill tone of its button in the application's sheet ("negative", "link", ...).
    const char *tone = "link";
    bool isActive = true;
};

} // namespace torvane
