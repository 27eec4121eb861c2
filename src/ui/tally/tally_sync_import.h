#pragma once

#include "core/clock.h"
#include "core/row.h"

#include <QSet>
#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class TallyPreviewTable;
class WorkingScreenFrame;

// The Tally sync screen: test the connection to Tally's XML server, load the open company, choose
// a financial year, preview its masters and vouchers in cards and a table, and run the sync, which
// reads the year again and reports what it read. Every Tally request runs through runAsync; a
// closed screen drops the late answers.
class TallySyncImport : public QWidget
{
    Q_OBJECT

public:
    explicit TallySyncImport(const Row &organization, QWidget *parent = nullptr);
    ~TallySyncImport() override;

    static void registerDestination();

    int selectedFinancialYear() const { return m_financialYear; }
    bool isConnected() const { return m_connected; }
    int connectionAttempts() const { return m_connectionAttempts; }
    const std::optional<Row> &previewData() const { return m_previewData; }
    const std::optional<Row> &syncResult() const { return m_syncResult; }
    double syncProgress() const { return m_syncProgress; }
    TallyPreviewTable *previewTable() const { return m_table; }

private:
    QWidget *buildHeader();
    QWidget *buildConnectionPanel();
    QWidget *buildSyncPanel();
    QWidget *card(const QString &title, const QString &objectName, QVBoxLayout *&column);
    void refresh();
    void refreshCompanyPanel();
    void refreshPreviewPanel();
    void refreshResultPanel();
    QWidget *previewCard(int index);
    QWidget *extractionProgress();

    void testConnection();
    void connectionFailed(const QString &status);
    void loadCompanyData(std::function<void()> then);
    void loadPreviewData();
    void fetchPreview();
    void previewFailed(const QString &error);
    void fetchVouchers(const QList<Row> &masters, const QString &firstDay, const QString &lastDay);
    void setStep(int step);
    void refreshSingleWidget(const QString &title);
    void startSync();
    void runSync();
    void tick();
    void chooseFinancialYear();
    Clock *clock() const;

    Row m_organization;
    WorkingScreenFrame *m_frame = nullptr;
    bool m_connected = false;
    bool m_connecting = false;
    bool m_syncing = false;
    bool m_loadingPreview = false;
    double m_syncProgress = 0;
    QString m_connectionStatus = QStringLiteral("Ready to connect to Tally Prime");
    int m_currentStep = 0;
    int m_totalSteps = 6;
    std::optional<Row> m_syncResult;
    std::optional<Row> m_previewData;
    // The period of the last preview run, which the single-kind refresh reads again.
    QString m_previewFirstDay;
    QString m_previewLastDay;
    std::optional<Row> m_companyInfo;
    int m_connectionAttempts = 0;
    QSet<QString> m_refreshing;
    int m_financialYear = 0;
    Clock::TimerId m_ticker = 0;

    QLabel *m_status = nullptr;
    QPushButton *m_connect = nullptr;
    QWidget *m_progressBox = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_progressText = nullptr;
    QPushButton *m_yearBox = nullptr;
    QPushButton *m_preview = nullptr;
    QPushButton *m_sync = nullptr;
    QVBoxLayout *m_companyBody = nullptr;
    QVBoxLayout *m_previewBody = nullptr;
    TallyPreviewTable *m_table = nullptr;
    QWidget *m_result = nullptr;
    QLabel *m_resultTitle = nullptr;
    QLabel *m_resultText = nullptr;
};

} // namespace torvane
