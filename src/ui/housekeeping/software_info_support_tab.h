#pragma once

#include "ui/foundation/app_theme.h"

#include <QWidget>

namespace torvane {

class SoftwareInfoScreen;

// The support tab of the system information page: the support channels with their Connect
// action, quick actions, sample support figures, a demonstration live chat and a sample
// assistant conversation. Only the support ticket sheet sends anything; the other channels
// say that nothing was opened.
class SoftwareInfoSupportTab : public QWidget
{
    Q_OBJECT

public:
    explicit SoftwareInfoSupportTab(SoftwareInfoScreen *page);

    void connectChannel(const QString &title);
    void showChatSupport();

private:
    QWidget *buildSupportInterface();
    QWidget *buildHeader();
    QWidget *buildChannels();
    QWidget *buildChannelRow(int index);
    QWidget *buildQuickActions();
    QWidget *buildStats();
    QWidget *buildTirelChat();
    QWidget *buildBubble(const QString &text, bool mine, AppTheme::Role accent);

    SoftwareInfoScreen *m_page;
};

} // namespace torvane
