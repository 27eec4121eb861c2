#pragma once

#include <QColor>
#include <QString>

namespace torvane {

// One tool of the accountant tools catalogue. `icon` names a Material icon.
struct CATool
{
    QString title;
    QString description;
    QString icon;
    QColor color;
};

} // namespace torvane
