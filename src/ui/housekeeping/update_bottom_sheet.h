#pragma once

#include "core/clock.h"
#include "core/row.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

class BottomSheet;

// Offers a release: its notes under category chips, "Update Now" and "Later". "Update Now" runs
// the updater with the release's map and follows its status every 500 ms; a failed run opens
// the installation's download page 3 s later and brings the notes and buttons back.
class UpdateBottomSheet : public QWidget
{
    Q_OBJECT

public:
    using Install = std::function<bool(const Row &update)>;
    struct Callbacks
    {
        std::function<void()> onUpdated = {}; // 2 s after a successful run
        std::function<void()> onLater = {};
        Install install = {}; // none: AppUpdaterService::downloadAndInstallUpdate
    };
    struct Note
    {
        QString category;
        QString title;
        QString description;
    };

    static constexpr int kPollMs = 500;
    static constexpr int kUpdatedDelayMs = 2000;
    static constexpr int kPageDelayMs = 3000;

    static QStringList chips(); // "All", "Added", "Removed", "Security", "Features", "Improved"
    // "<category>: <title>: <description>"; later colons stay in the description.
    static Note parseNote(const QString &line);
    // Under "All" every line; else those beginning with the chip's word, in any case.
    static QStringList filtered(const QStringList &lines, const QString &chip);
    // The update map's groups as "<group word>: <line>".
    static QStringList noteLinesOf(const Row &update);

    UpdateBottomSheet(const Row &update, const QString &softwareName, Callbacks callbacks,
        Clock *clock, QWidget *parent = nullptr);

    bool isRunning() const { return m_running; }
    QString statusText() const { return m_status; }

private:
    QWidget *buildHeader(const QString &softwareName);
    QWidget *buildChips();
    QWidget *buildIdlePage();
    QWidget *buildProgressPage();
    void showNotes();
    void start();
    void poll();
    void finishRun(bool succeeded);
    void openDownloadPage();
    void refreshProgress();

    Row m_update;
    QStringList m_lines;
    Callbacks m_callbacks;
    Clock *m_clock;
    QString m_filter = QStringLiteral("All");
    bool m_running = false;
    bool m_completed = false;
    bool m_failed = false;
    double m_progress = 0;
    QString m_status;
    Clock::TimerId m_poll = 0;
    QStackedWidget *m_pages = nullptr;
    QVBoxLayout *m_notes = nullptr;
    QLabel *m_result = nullptr;
    QLabel *m_caption = nullptr;
    QLabel *m_statusLabel = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_percent = nullptr;
};

// Opens the sheet for `update` (an update map of SupabaseUpdateService) over `context`. A
// mandatory release's sheet is closed neither by a click beside it nor by a drag.
BottomSheet *showUpdateBottomSheet(QWidget *context, const Row &update, const QString &softwareName,
    UpdateBottomSheet::Callbacks callbacks);

// The dashboard's and the header's way: "Later" closes the sheet, a successful run closes it
// and says "Update download started!".
BottomSheet *showUpdateBottomSheet(
    QWidget *context, const Row &update, const QString &softwareName);

} // namespace torvane
