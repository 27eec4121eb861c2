#pragma once

#include <QColor>
#include <QString>

namespace torvane {

// One quick link of the networking hub.
struct ChatSource
{
    QString label;
    QString icon;
    QColor color;
    bool isActive = true;
};

} // namespace torvane
