#pragma once

#include "core/row.h"
#include "services/imports/busy/busy_importer.h"
#include "ui/imports/busy_import_state.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace torvane {

class BusyImportRun;
class Clock;
class FloatingMessageStack;
class ProcessCpuMeter;
class TableViewWidget;
class WorkingScreenFrame;

// The Busy import: choose the format, pick up to five export files, watch them read file by
// file, review what was read, and import it. Every start is refused while files are read or a
// run goes on. The run checks the batch against the books (a failed check stops it), renumbers
// clashing vouchers, then saves the records one at a time off the UI thread and ends with the
// counts the savers reported.
class BusyImportScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxFiles = 5;
    static constexpr int kPickDelayMs = 500;
    static constexpr int kRecordPauseMs = 100;
    static constexpr int kMonitorMs = 500;

    explicit BusyImportScreen(const Row &organization, QWidget *parent = nullptr);
    ~BusyImportScreen() override;

    static void registerDestination();

    const BusyImportState &state() const { return m_state; }
    FloatingMessageStack *messages() const { return m_messages; }
    TableViewWidget *reviewTable() const { return m_table; }

    void chooseFormat(const QString &extension);
    // Opens the file dialog for the chosen format, then goes on as pickPaths.
    void pickFile();
    // The pick after the dialog: keeps the first five, lists them and reads them.
    void pickPaths(const QStringList &paths);
    void clearFiles();
    void clearAll();
    void refresh();
    void startImport();
    void selectTable(const QString &kind);
    void chooseGroupParent(int position, const QString &parent);

signals:
    void parseFinished();
    void importFinished();

private:
    struct Run;

    void redraw();
    void showProgress();
    void refreshTable();
    void showFormatSheet();
    Clock *clock() const;

    void startMonitor();
    void stopMonitor();
    void monitorTick();
    void parseFile(int index, std::shared_ptr<BusyExport> batch);
    void noteFile(const QString &name, const BusyExport &one, const BusyExport &batch);
    void finishParse(const BusyExport &batch);
    void log(const QString &line);

    void checkBatch();
    void answerDuplicates(const QVariant &answer);
    void renumber();
    void runStep(int index);
    void finishRun();
    void stopRun(const QString &error);
    // `asked` is set when the saver asks for a parent.
    BusyAccountImport::ParentChooser parentChooser(const std::shared_ptr<std::atomic_bool> &asked);

    Row m_organization;
    BusyImportState m_state;
    WorkingScreenFrame *m_frame = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_panels = nullptr;
    QVBoxLayout *m_panelColumn = nullptr;
    QWidget *m_progressPanel = nullptr;
    QWidget *m_actions = nullptr;
    QVBoxLayout *m_actionColumn = nullptr;
    TableViewWidget *m_table = nullptr;
    FloatingMessageStack *m_messages = nullptr;
    std::unique_ptr<ProcessCpuMeter> m_cpu;
    std::unique_ptr<Run> m_run;
};

} // namespace torvane
