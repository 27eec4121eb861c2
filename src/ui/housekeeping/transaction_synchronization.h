/*
 * Declares a page widget with several tabs, a selector for the linked organization, status figures
 * and a sync progress display. What the screen knows is held in plain members such as the selected
 * tab, the percentage and the three counts, apart from the pointers to the labels and bars that
 * display it. The inline getters for tab, organization and sync state therefore answer from that
 * state and never parse a label. Loading and syncing each have a public entry point, and a signal
 * is declared for the linked organizations having been loaded.
 */
#pragma once

#include "core/row.h"

#include <QSet>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace torvane {

class Clock;
class SyncTransactionTables;

// The exchange of transactions with the organizations linked to the open one. The linked
// organizations are read from the cloud; the counters and the pending and completed rows are
// samples held by the screen and marked so. Nothing is exchanged yet, and every action that
// would exchange something says that nothing was synchronized.
class TransactionSynchronization : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWideFrom = 1200;
    static constexpr int kStepMs = 200;
    static constexpr int kFiguresAfterMs = 500;

    explicit TransactionSynchronization(const Row &organization, QWidget *parent = nullptr);

    static void registerDestination();
    QString selectedTab() const { return m_selectedTab; }
    const RowList &linkedOrganizations() const { return m_linked; }
    QString selectedOrganization() const { return m_selectedOrganization; }
    bool isSyncing() const { return m_syncing; }
    int syncPercent() const { return m_syncPercent; }
    int pendingRows() const;
    // Computed from the present width at each call, so the answer can change after a resize. The
    // limit itself is excluded: 1200 gives false, 1201 gives true.
    bool drawsParticles() const { return width() > kWideFrom; }

    void startManualSync();
    void loadSyncData(bool sayRefreshed = false);

signals:
    void linkedOrganizationsLoaded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildOverviewTab();
    QWidget *buildLinkedSection();
    QWidget *buildStatusCards();
    QWidget *buildProgressSection();
    QWidget *buildQuickActions();
    QWidget *buildSettingsTab();
    QWidget *buildPlainTab(const QString &title, const QString &line, const QString &objectName);
    void selectTab(const QString &tab);
    void showLinked();
    void showFigures();
    void showProgress();
    void showOrganizationSelection();
    void showMessage(const QString &text);
    Clock *clock() const;

    QString m_organizationId;
    QString m_selectedTab = QStringLiteral("overview");
    // Starts as the prompt text rather than empty, so selectedOrganization() returns this wording
    // until something replaces it; testing for an empty string does not tell whether a choice was
    // made.
    QString m_selectedOrganization = QStringLiteral("Select Organization");
    bool m_loadStarted = false;
    bool m_syncing = false;
    int m_syncPercent = 0;
    QString m_lastSyncTime = QStringLiteral("Never");
    int m_pendingCount = 0;
    int m_syncedCount = 0;
    int m_failedCount = 0;
    RowList m_linked;

    // The child widget pointers from here on start null, so code that touches them has to run
    // after the widgets are built.
    QStackedWidget *m_tabs = nullptr;
    QList<QPushButton *> m_tabButtons;
    QToolButton *m_syncButton = nullptr;
    QWidget *m_content = nullptr;
    SyncTransactionTables *m_tables = nullptr;
    QLabel *m_selectorName = nullptr;
    QLabel *m_selectorHint = nullptr;
    QLabel *m_linkedCount = nullptr;
    QWidget *m_chips = nullptr;
    QLabel *m_pendingValue = nullptr;
    QLabel *m_syncedValue = nullptr;
    QLabel *m_failedValue = nullptr;
    QLabel *m_lastSyncValue = nullptr;
    QLabel *m_progressLine = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_progressText = nullptr;
    QWidget *m_upToDate = nullptr;
};

} // namespace torvane
