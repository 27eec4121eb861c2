#pragma once

#include "core/row.h"

#include <QWidget>

#include <functional>

namespace torvane {

class BottomSheet;

// The utility services: "Electricity Bill" opens the bill screen, the others say they are not
// available yet. The sidebar always stands at full width; the header hands its toggle to the
// callback the screen was opened with.
class ServiceOptionsScreen : public QWidget
{
    Q_OBJECT

public:
    struct Service
    {
        QString title;
        QString subtitle;
        QString glyph;
        // The role its icon's tint takes, by the style sheet's name.
        QString hue;
    };
    static const QList<Service> &services();

    ServiceOptionsScreen(const Row &organization, bool isSidebarCollapsed,
        std::function<void(bool)> onToggleSidebar, QWidget *parent = nullptr);
    // Under "ServiceOptionsScreen", with the organization, the flag and the toggle.
    static void registerDestination();

    void openService(const QString &title);
    // "<service> feature is under development …" with an OK button; a click outside closes it.
    BottomSheet *showComingSoon(const QString &service);

private:
    QWidget *headerSection();
    QWidget *serviceList();
    QWidget *serviceCard(const Service &service);

    Row m_organization;
};

} // namespace torvane
