#pragma once

#include "core/row.h"

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace torvane {

// Runs the updater for one release as soon as it is shown and follows the run to its outcome:
// a failure shows the updater's reason with "Close" and "Retry". The caller shows it in a sheet
// that cannot be dismissed.
class UpdateProgressDialog : public QWidget
{
    Q_OBJECT

public:
    using Install = std::function<bool(const Row &update)>;

    // No `install`: AppUpdaterService::downloadAndInstallUpdate.
    explicit UpdateProgressDialog(
        const Row &update, Install install = {}, QWidget *parent = nullptr);

    bool isUpdating() const { return m_updating; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void start();
    void refresh();

    Row m_update;
    Install m_install;
    bool m_started = false;
    bool m_updating = false;
    bool m_completed = false;
    bool m_failed = false;
    double m_progress = 0;
    QString m_status = QStringLiteral("Preparing update...");
    QLabel *m_title;
    QLabel *m_body;
    QLabel *m_note;
    QProgressBar *m_bar;
    QPushButton *m_close;
    QPushButton *m_retry;
    QPushButton *m_cancel;
};

} // namespace torvane
