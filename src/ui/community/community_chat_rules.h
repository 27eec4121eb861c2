#pragma once

#include "core/row.h"

#include <QDateTime>
#include <QString>

namespace torvane {

// The texts and orders of the community chat: channel names, message ages and the member count.
class CommunityChatRules
{
public:
    struct Channel
    {
        QString key;
        QString title; // the tab label from 600 wide, and the top bar's title
        QString shortLabel;
        QString icon;
        QString emptyTitle; // empty for personal chat: its empty area stays blank
        QString emptyLine;
    };

    static const QList<Channel> &channels();
    // The channel of the key; an unknown key gives the team channel.
    static const Channel &channel(const QString &key);

    // "Just now", "<m>m ago", "<h>h ago", "<d>d ago"; "" for a missing or unparsable time.
    static QString formatTime(const QString &timestamp, const QDateTime &now);
    // Ascending by timestamp; one that cannot be read counts as `now`.
    static RowList sortedByTime(RowList messages, const QDateTime &now);
    // How many of the messages were written on the local day of `now`.
    static int countOn(const RowList &messages, const QDateTime &now);
    // The plain number below 1,000, then the short compact form: "1.2K", "12K", "3.4M".
    static QString compactCount(qint64 count);
    // The first character upper-cased, or the fallback for an empty text.
    static QString initial(const QString &name, const QString &fallback);
};

} // namespace torvane
