#pragma once

#include <QString>
#include <QStringList>

namespace torvane {

// The fixed catalogue of platforms a stored social or mail account can belong to, each with
// its emoji icon.
class SocialPlatforms
{
public:
    // The 17 names, "Instagram" first and "Other" last.
    static QStringList getAllPlatforms();
    // The icon of the platform of that name in any letter case; "🌐" for any other name.
    static QString getPlatformIcon(const QString &name);
};

} // namespace torvane
