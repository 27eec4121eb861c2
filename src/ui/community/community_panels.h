#pragma once

#include "core/row.h"

#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace torvane {

// The panels around the community conversation: the left sidebar (header, channel panel with its
// member list, own profile card), the right sidebar (active members, trending, statistics) and
// the narrow layout's Users and Profile tabs. They are built afresh from a View at each rebuild
// and keep no state; they act only through the View's callbacks.
class CommunityPanels
{
public:
    struct View
    {
        QString channel;
        RowList users;
        int userCount = 0; // as of the last full load
        int messagesToday = 0; // of the shown messages, those written today
        QString organizationName;
        QString ownerName;
        std::function<void(const QString &channel)> joinChannel;
        std::function<void(const Row &user)> startChat;
        std::function<void()> openProfile;
        std::function<void()> goBack;
    };

    static QWidget *leftSidebar(const View &view);
    static QWidget *rightSidebar(const View &view, bool isDesktop);
    static QWidget *communityStats(const View &view, bool isDesktop);
    // The narrow layout's Users tab and Profile tab.
    static QWidget *activeUsersPanel(const View &view);
    static QWidget *profilePanel(const View &view);
    static QWidget *emptyState(const QString &text, const QString &icon);
    // The mark beside a figure that is an example, not the community's own.
    static QLabel *sampleMark();
};

} // namespace torvane
