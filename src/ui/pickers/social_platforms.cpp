/*
 * Keeps the platform names and icons in one table, whose order is the order in which the names are
 * listed.
 */
#include "ui/pickers/social_platforms.h"

namespace torvane {

namespace {

struct Platform
{
    const char *name;
    const char *icon;
};

const Platform kPlatforms[]
    = {{"Instagram", "📷"}, {"Facebook", "📘"}, {"Twitter", "🐦"}, {"LinkedIn", "💼"}, {"YouTube", "📺"},
        {"TikTok", "🎵"}, {"Snapchat", "👻"}, {"Pinterest", "📌"}, {"Gmail", "📧"}, {"Yahoo", "📮"},
        {"Outlook", "📨"}, {"WhatsApp", "💬"}, {"Telegram", "\u2708\uFE0F"}, {"Discord", "🎮"},
        {"Reddit", "🤖"}, {"GitHub", "🐙"}, {"Other", "🌐"}};

} // namespace

QStringList SocialPlatforms::getAllPlatforms()
{
    QStringList names;
    for (const Platform &p : kPlatforms)
        names << QString::fromUtf8(p.name);
    return names;
}

QString SocialPlatforms::getPlatformIcon(const QString &name)
{
    // Case is ignored, so "gmail" finds the Gmail icon. A name outside the table gets the globe,
    // the same icon as "Other".
    const QString lower = name.toLower();
    for (const Platform &p : kPlatforms)
        if (QString::fromUtf8(p.name).toLower() == lower)
            return QString::fromUtf8(p.icon);
    return QStringLiteral("🌐");
}

} // namespace torvane
