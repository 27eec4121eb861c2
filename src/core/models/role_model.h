#pragma once

#include <QString>
#include <QStringList>

namespace torvane {

// A role of the default master data; stored with its permissions joined by ",".
struct RoleModel
{
    QString name;
    QString description;
    QStringList permissions;
    QString accountType = QStringLiteral("System");
};

} // namespace torvane
