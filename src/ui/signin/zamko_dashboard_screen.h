#pragma once

#include "core/clock.h"
#include "core/row.h"

#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

class DashboardRentalReminders;
class WorkingScreenFrame;

// The landing screen of an open organization: a banner with a typed greeting, rotating quick
// actions, two rotating pages of insight cards, the rental reminders, the monthly chart and a
// footer. In plan mode it shows only the logo. Every figure loads through runAsync; all timers
// run on `clock`.
class ZamkoDashboardScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kQuickActionMs = 5000;
    static constexpr int kInsightMs = 10000;
    static constexpr int kTypingMs = 50;
    static constexpr int kGreetingDelayMs = 300;
    static constexpr int kGreetingHideMs = 10000;
    static constexpr int kFirstUpdateCheckMs = 2000;
    static constexpr int kUpdateCheckMs = 1800 * 1000;

    struct QuickAction
    {
        QString title;
        QString subtitle;
        QString glyph;
        QString action;
    };

    ZamkoDashboardScreen(Row organization, bool isSidebarCollapsed,
        std::function<void(bool)> onToggleSidebar, int ownerIndex, QString organizationId,
        QString ownerId, bool animateHeader, Clock *clock = nullptr, QWidget *parent = nullptr);
    ~ZamkoDashboardScreen() override;
    // Opened from the sidebar without the header's animation.
    static void registerDestination();

    const Row &organization() const { return m_organization; }
    int ownerPosition() const { return m_ownerIndex; }
    const QString &ownerId() const { return m_ownerId; }
    const QString &organizationId() const { return m_organizationId; }
    bool animateHeader() const { return m_animateHeader; }
    bool isSidebarCollapsed() const { return m_isSidebarCollapsed; }

    // The owner handed to the organization state: the listed owner of that id, else the first
    // listed; none without an id or a list.
    static std::optional<QString> ownerToHandOver(const Row &organization, const QString &ownerId);
    static const QList<QList<QuickAction>> &quickActionPages();

    int quickActionPage() const { return m_quickPage; }
    int insightPage() const { return m_insightPage; }
    bool insightsPaused() const { return m_insightsPaused; }
    int updateChecks() const { return m_updateChecks; }
    void handleQuickAction(const QString &action);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildBody();
    QWidget *buildBanner();
    QWidget *buildQuickActions();
    QWidget *buildInsights();
    QWidget *buildFooter();
    void showQuickActions();
    void showInsights();
    void layoutInsights();
    void applyMode();
    void startGreeting();
    void typeNext();
    void rotateQuickActions();
    void rotateInsights();
    void afterFirstFrame();
    void checkForUpdate();
    void scheduleUpdateCheck();
    void runMigration();
    void registerKeys();
    void open(const QString &name, const QString &title, bool viewsSidebarFlag = false);
    QString organizationName() const;

    Row m_organization;
    bool m_viewSidebarCollapsed; // as handed in; the GST screen receives this one
    bool m_isSidebarCollapsed;
    std::function<void(bool)> m_onToggleSidebar;
    int m_ownerIndex;
    QString m_organizationId;
    QString m_ownerId;
    bool m_animateHeader;
    Clock *m_clock;

    QString m_greetingText;
    int m_typed = 0;
    int m_quickPage = 0;
    int m_insightPage = 0;
    bool m_insightsPaused = false;
    int m_updateChecks = 0;

    WorkingScreenFrame *m_frame = nullptr;
    QStackedWidget *m_modes = nullptr;
    QLabel *m_greeting = nullptr;
    QWidget *m_quickRow = nullptr;
    QWidget *m_insightGrid = nullptr;
    QPushButton *m_pause = nullptr;
    DashboardRentalReminders *m_rentalBlock = nullptr;
    QWidget *m_rentalSlot = nullptr;
};

} // namespace torvane
