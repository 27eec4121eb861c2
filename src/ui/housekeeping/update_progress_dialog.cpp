/*
 * Runs one update and shows its outcome in a small state display. The first show event calls
 * start, which sets the flags, runs the install function asynchronously and stores the result;
 * refresh then derives the texts, the bar and the visible buttons from those flags. Code that
 * changes the flags or m_status must call refresh afterwards, since nothing else updates the
 * widgets. Retry enters at start again, while Close and Cancel finish the surrounding sheet.
 */
#include "update_progress_dialog.h"

#include "core/console.h"
#include "services/updates/app_updater_service.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

void closeSheetOf(QWidget *widget)
{
    // Outside a sheet there is nothing to finish, and the click has no effect.
    if (auto *sheet = BottomSheet::of(widget))
        sheet->finish({});
}

} // namespace

UpdateProgressDialog::UpdateProgressDialog(const Row &update, Install install, QWidget *parent)
    : QWidget(parent)
    , m_update(update)
    , m_install(std::move(install))
    , m_title(new GlyphLabel(this))
    , m_body(new GlyphLabel(this))
    , m_note(new GlyphLabel(this))
    , m_bar(new QProgressBar(this))
    , m_close(new QPushButton(QStringLiteral("Close"), this))
    , m_retry(new QPushButton(QStringLiteral("Retry"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("updateProgressDialog"));
    // Tests the member, because the parameter of the same purpose has already been moved from.
    if (!m_install)
        m_install = [](const Row &map) { return AppUpdaterService::downloadAndInstallUpdate(map); };
    setMinimumWidth(420);
    m_title->setObjectName(QStringLiteral("updateDialogTitle"));
    m_title->setProperty("look", "title");
    m_body->setObjectName(QStringLiteral("updateDialogStatus"));
    m_body->setWordWrap(true);
    m_note->setWordWrap(true);
    // The bar takes whole numbers, so refresh multiplies the 0 to 1 fraction by 1000: a fraction
    // of 0.25 would stand at 250.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_close->setObjectName(QStringLiteral("updateDialogClose"));
    m_retry->setObjectName(QStringLiteral("updateDialogRetry"));
    m_cancel->setObjectName(QStringLiteral("updateDialogCancel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(m_title);
    auto *version = new GlyphLabel(
        QStringLiteral("Version: ") + m_update.value(QStringLiteral("version")).toString(), this);
    column->addWidget(version);
    column->addWidget(m_bar);
    column->addWidget(m_body);
    column->addWidget(m_note);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {m_close, m_retry, m_cancel})
        buttons->addWidget(b);
    column->addLayout(buttons);
    connect(m_close, &QPushButton::clicked, this, [this] { closeSheetOf(this); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeSheetOf(this); });
    connect(m_retry, &QPushButton::clicked, this, &UpdateProgressDialog::start);
    // Needs all the widgets above; until the first run it shows the initial m_status.
    refresh();
}

void UpdateProgressDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, and the flag keeps that from
    // starting a second run. Retry calls start directly and so is not held back by it.
    if (!m_started) {
        m_started = true;
        start();
    }
}

void UpdateProgressDialog::start()
{
    Console::print(QStringLiteral("UpdateProgressDialog: Starting update..."));
    // A retry arrives with m_failed still set, so the outcome of the last run is cleared before
    // refresh reads the flags.
    m_updating = true;
    m_completed = false;
    m_failed = false;
    m_progress = 0;
    m_status = QStringLiteral("Starting update...");
    refresh();
    // The work carries its own copies of the function and the map, so it does not read the
    // widget's members while it runs.
    runAsync(
        this, [install = m_install, map = m_update] { return install(map); },
        [this](const AsyncResult<bool> &result) {
            // A call that failed and a call that returned false both count as a failed update;
            // value() is read only when the call itself went through.
            const bool ok = result.ok() && result.value();
            Console::print(QStringLiteral("UpdateProgressDialog: Update result: %1").arg(ok));
            m_updating = false;
            m_completed = ok;
            m_failed = !ok;
            m_progress = ok ? 1 : 0;
            const QString failure = QStringLiteral("Update failed: ");
            // The prefix is added only where it is lacking: "Update failed: timeout" stays as it
            // is, while "Downloading" becomes "Update failed: Downloading".
            const QString status = AppUpdaterService::status();
            // Another run's status still reads as its own progress.
            m_status = ok                    ? QStringLiteral("Update completed successfully!")
                : status.startsWith(failure) ? status
                                             : failure + status;
            refresh();
        });
}

void UpdateProgressDialog::refresh()
{
    m_title->setText(m_completed ? QStringLiteral("✅ Update Complete")
            : m_failed           ? QStringLiteral("⛔ Update Failed")
                                 : QStringLiteral("⟳ Updating Zamko"));
    m_bar->setVisible(m_updating);
    m_bar->setValue(int(m_progress * 1000));
    if (m_completed) {
        m_body->setText(QStringLiteral("Update installed successfully!"));
        m_note->setText(QStringLiteral("The application will restart automatically."));
    } else if (m_failed) {
        m_body->setText(m_status);
        m_note->setText(QStringLiteral("Please try again or download manually."));
    } else {
        m_body->setText(m_status);
        m_note->setText(QStringLiteral("Please do not close the application during update."));
    }
    // During a run all three buttons are hidden, so Retry cannot start a second one alongside it.
    // A failure brings up Close and Retry, a success none.
    m_close->setVisible(!m_updating && m_failed);
    m_retry->setVisible(!m_updating && m_failed);
    m_cancel->setVisible(!m_updating && !m_completed && !m_failed);
}

} // namespace torvane
