#pragma once

#include "core/row.h"
#include "ui/navigation/sidebar_layout.h"
#include "ui/navigation/sidebar_menu.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QTimer;
class QVBoxLayout;

namespace torvane {

struct DestinationArgs;

// The left-hand navigation column of every working screen: logo card, option search, the
// Dashboard option, the eleven sections in the user's order and the clock card with the
// edit-mode switch. Its layout is kept per organization and owner in the sidebar store.
class WindowGlobalSidebar : public QWidget
{
    Q_OBJECT

public:
    WindowGlobalSidebar(const Row &organization, bool isCollapsed,
        std::function<void(bool)> onToggleSidebar, int ownerIndex = 0, QWidget *parent = nullptr);

    const SidebarLayout &layoutState() const { return m_layout; }
    bool showTimeWidget() const { return m_showTimeWidget; }
    bool showSectionIcons() const { return m_showSectionIcons; }
    const QString &selectedOption() const { return m_selectedOption; }

    void onReorder(int oldIndex, int newIndex);
    void setSectionExpanded(SidebarSection section, bool open);
    void toggleEditMode();
    // Runs what a press of the option does (menu item or search result).
    void openTarget(const QString &label, const NavTarget &target);

    // The name a page opened from the sidebar carries, so the sidebar drawn in it highlights its
    // own option and a second press returns to it instead of stacking another copy.
    static constexpr const char *kOptionProperty = "sidebarOption";

signals:
    void layoutLoaded();
    void layoutSaved(bool ok);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void openPage(const QString &label, const NavTarget &target);
    QWidget *buildSection(SidebarSection section, int position);
    QWidget *buildOption(
        const QString &label, const NavTarget &target, bool comingSoon, bool updateIndicator);
    QWidget *buildSearchResults();
    void openDashboard();
    void showRentalSheet();
    void saveSidebarPreferences();
    void loadSidebarPreferences();
    void loadDisplayPreferences();
    void updateTimeAndDate();
    DestinationArgs argsFor(const NavTarget &target) const;

    Row m_organization;
    bool m_isCollapsed;
    std::function<void(bool)> m_onToggleSidebar;
    int m_ownerIndex;

    SidebarLayout m_layout;
    bool m_showTimeWidget = true;
    bool m_showSectionIcons = true;
    bool m_hasUpdate = false;
    QString m_selectedOption = QStringLiteral("Dashboard");
    QString m_searchQuery;

    QLineEdit *m_search = nullptr;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_bodyHost = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_date = nullptr;
    QTimer *m_clockTimer;
    QTimer *m_preferenceTimer;
};

} // namespace torvane
