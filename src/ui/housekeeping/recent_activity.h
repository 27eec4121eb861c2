#pragma once

#include "core/clock.h"
#include "core/row.h"

#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace torvane {

class CentralizedDataTable;
class WorkingScreenFrame;

// The signed-in account's activity trail: the newest 50 entries under category chips, four
// counters and the state of the local log's clean-up. Opening it removes the organization's
// local log lines older than three days; the clean-up button does the same on request.
class RecentActivity : public QWidget
{
    Q_OBJECT

public:
    RecentActivity(const Row &organization, bool isSidebarCollapsed,
        std::function<void(bool)> onToggleSidebar, Clock *clock = nullptr,
        QWidget *parent = nullptr);

    static void registerDestination();

    bool isLoading() const { return m_loading; }
    const RowList &entries() const { return m_entries; }
    CentralizedDataTable *table() const { return m_table; }

signals:
    void loaded();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyWidth();
    QWidget *buildFilters();
    QWidget *buildCleanupPanel();
    QWidget *buildCounters();
    void loadLogs();
    void manualCleanup();
    void showEntries();
    void setLoading(bool loading);

    Row m_organization;
    Clock *m_clock;
    QString m_category = QStringLiteral("All");
    bool m_loading = true;
    bool m_signedIn = true;
    RowList m_entries;
    WorkingScreenFrame *m_frame;
    QStackedWidget *m_pages;
    QLabel *m_filteredCount = nullptr;
    std::optional<bool> m_compact;
    QGridLayout *m_chips = nullptr;
    QScrollArea *m_chipArea = nullptr;
    QList<QPushButton *> m_chipButtons;
    QGridLayout *m_counterGrid = nullptr;
    QList<QWidget *> m_counterBoxes;
    QLabel *m_lastCleanup = nullptr;
    QLabel *m_age = nullptr;
    QList<QLabel *> m_counters;
    CentralizedDataTable *m_table = nullptr;
};

} // namespace torvane
