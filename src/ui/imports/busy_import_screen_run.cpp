/*
 * Carries an import from the button to its closing message as a chain of worker calls whose
 * results come back to the screen. startImport sets the importing flag and creates m_run,
 * checkBatch opens the books and looks for duplicates, and renumber settles the voucher numbers
 * and builds the steps. runStep then saves one record and schedules the next until finishRun
 * reports the totals. A cancel in answerDuplicates or a failure through stopRun ends the chain
 * early. Each ending clears the flag, drops m_run and emits importFinished.
 */
#include "ui/imports/busy_import_screen_run.h"
#include "ui/imports/busy_import_screen.h"

#include "core/clock.h"
#include "core/console.h"
#include "services/imports/busy/busy_duplicate_checker.h"
#include "services/imports/busy/busy_voucher_renumbering.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/imports/busy_duplicate_sheet.h"
#include "ui/imports/busy_parent_group_sheet.h"
#include "ui/imports/floating_message_stack.h"
#include "ui/imports/table_view_widget.h"

#include <QCoreApplication>
#include <QPointer>

#include <future>

// The import run of the Busy import screen: the check against the books, the renumbering and
// the saving of the records one at a time.
namespace torvane {

namespace {

// What the check's worker hands back. The books are shared because the renumbering and the savers
// go on using the same object in later workers.
struct Checked
{
    std::shared_ptr<BusyImportRun> books;
    QList<BusyDuplicateChecker::Found> found;
};

} // namespace

// Refuses with a message while work is going on, and returns silently when no files are picked.
void BusyImportScreen::startImport()
{
    if (m_state.parsing)
        return m_messages->show(QStringLiteral("Please wait until the files are read"), false);
    if (m_state.importing)
        return m_messages->show(QStringLiteral("An import is already running"), false);
    if (!m_state.selectedFileNames)
        return;
    m_state.importing = true;
    m_state.runNotes.clear();
    // Has to exist before checkBatch, whose result handler stores the books in it.
    m_run = std::make_unique<Run>();
    redraw();
    checkBatch();
}

void BusyImportScreen::checkBatch()
{
    // The worker gets its own copies, so it does not read the screen's members from another
    // thread.
    const Row organization = m_organization;
    const BusyExport records = m_state.records;
    runAsync(
        this,
        [organization, records] {
            auto books = std::make_shared<BusyImportRun>(organization);
            return Checked {books, BusyDuplicateChecker::findDuplicates(records, books->keys())};
        },
        [this](const AsyncResult<Checked> &result) {
            if (!result.ok())
                return stopRun(result.error());
            m_run->books = result.value().books;
            const QList<BusyDuplicateChecker::Found> &found = result.value().found;
            if (found.isEmpty()) {
                Console::done(QStringLiteral("No duplicates found - proceeding with import"));
                return renumber();
            }
            Console::failure(QStringLiteral("========== DUPLICATE DATA FOUND =========="));
            for (const BusyDuplicateChecker::Found &kind : found)
                Console::print(QStringLiteral("📂 %1 Duplicates (%2): %3")
                                   .arg(kind.label)
                                   .arg(kind.items.size())
                                   .arg(kind.items.join(QStringLiteral(", "))));
            BottomSheet *sheet = BusyDuplicateSheet::open(this, found);
            // If no sheet could be opened there is nobody to ask, and the invalid answer counts as
            // a cancel.
            if (!sheet)
                return answerDuplicates(QVariant());
            connect(sheet, &BottomSheet::finished, this,
                [this](const QVariant &answer) { answerDuplicates(answer); });
        });
}

// "continue" and "replace" both go on to the renumbering with the batch unchanged, "replace" with
// an extra notice. An invalid answer or other text ends the run before a record is saved.
void BusyImportScreen::answerDuplicates(const QVariant &answer)
{
    const QString choice = answer.isValid() ? answer.toString() : QStringLiteral("cancel");
    Console::print(QStringLiteral("User choice: ") + choice);
    if (choice == QLatin1String("replace"))
        m_messages->show(
            QStringLiteral("Stored records are not replaced: the ones listed are skipped"), false);
    if (choice == QLatin1String("continue") || choice == QLatin1String("replace"))
        return renumber();
    Console::warning(QStringLiteral("Duplicates found, stopping import"));
    m_messages->show(
        QStringLiteral("Duplicate data found. Please check and resolve conflicts."), false);
    m_state.importing = false;
    m_run.reset();
    redraw();
    emit importFinished();
}

// Works on a copy in the worker, hence the mutable lambda, and puts the result back into m_state
// on success. A failure leaves the parsed records as they were.
void BusyImportScreen::renumber()
{
    const std::shared_ptr<BusyImportRun> books = m_run->books;
    BusyExport records = m_state.records;
    runAsync(
        this,
        [books, records]() mutable {
            BusyVoucherRenumbering::replaceDuplicateVouchers(records, books->keys());
            return records;
        },
        [this](const AsyncResult<BusyExport> &result) {
            if (!result.ok())
                return stopRun(result.error());
            m_state.records = result.value();
            refreshTable();
            // Built from the renumbered records; steps made earlier would carry the old voucher
            // numbers. The handled counts restart along with them.
            m_run->steps = BusyImporter::steps(m_state.records);
            m_state.handled.clear();
            runStep(0);
        });
}

BusyAccountImport::ParentChooser BusyImportScreen::parentChooser(
    const std::shared_ptr<std::atomic_bool> &asked)
{
    // Asked on the saver's thread: the sheet opens on the UI thread while the saver waits.
    QPointer<BusyImportScreen> self(this);
    return [self, asked](const QString &groupName) -> std::optional<QString> {
        // Set as soon as the question is put, whatever the answer, so runStep knows that the user
        // was involved and shows the outcome in a message.
        asked->store(true);
        auto promise = std::make_shared<std::promise<std::optional<QString>>>();
        // A promise accepts one value and throws on a second, yet a sheet can report both finished
        // and destroyed. The exchange lets the first answer through and drops later ones.
        auto answered = std::make_shared<std::atomic_bool>(false);
        const auto answer = [promise, answered](const std::optional<QString> &parent) {
            if (!answered->exchange(true))
                promise->set_value(parent);
        };
        std::future<std::optional<QString>> chosen = promise->get_future();
        // Queued on the application and not on the screen, so the call still runs if the screen
        // has gone. The QPointer is then null and the saver is released with an empty answer.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, groupName, answer] {
                BottomSheet *sheet = self ? BusyParentGroupSheet::open(self, groupName) : nullptr;
                if (!sheet)
                    return answer(std::nullopt);
                QObject::connect(sheet, &BottomSheet::finished, QCoreApplication::instance(),
                    [answer](const QVariant &parent) {
                        answer(parent.isValid() ? std::optional(parent.toString()) : std::nullopt);
                    });
                // Covers a sheet destroyed without finishing, for instance together with the
                // screen. Without it the saver would wait forever.
                QObject::connect(sheet, &QObject::destroyed, QCoreApplication::instance(),
                    [answer] { answer(std::nullopt); });
            },
            Qt::QueuedConnection);
        // Blocks the saver's thread until an answer comes. Called on the UI thread it would
        // deadlock, because the queued lambda could not run.
        return chosen.get();
    };
}

// Saves the record at index and schedules the next once the result is in, so records are written
// in step order. An empty step list goes straight to finishRun.
void BusyImportScreen::runStep(int index)
{
    if (index >= m_run->steps.size())
        return finishRun();
    const BusyImporter::Step step = m_run->steps.at(index);
    m_state.currentList = step.list;
    m_state.currentPosition = step.position;
    // The ninth of 36 steps, index 8, gives 0.25. The value is above zero from the first step on,
    // which redraw needs to build the bar.
    m_state.importProgress = double(index + 1) / double(m_run->steps.size());
    showProgress();
    m_table->setMarks({true, m_state.handled, step.list, step.position});
    // The worker holds its own share of the books, so they stay alive even if the screen and m_run
    // go during a save.
    const std::shared_ptr<BusyImportRun> books = m_run->books;
    const auto asked = std::make_shared<std::atomic_bool>(false);
    const BusyAccountImport::ParentChooser chooser = parentChooser(asked);
    runAsync(
        this, [books, step, chooser] { return step.save(*books, chooser); },
        [this, index, step, asked](const AsyncResult<ImportOutcome> &result) {
            // An error from the worker becomes a failed outcome, so one bad record is noted and
            // the run goes on.
            const ImportOutcome outcome
                = result.ok() ? result.value() : ImportOutcome::failed(result.error());
            if (asked->load() && outcome.isCreated())
                MessageComponent::success(
                    this, QStringLiteral("Group \"%1\" saved successfully!").arg(step.label));
            else if (asked->load() && outcome.status == ImportOutcome::Status::Failed)
                MessageComponent::error(
                    this, QStringLiteral("Failed to save group: ") + outcome.reason);
            BusyImporter::note(m_run->report, step, outcome, *m_run->books);
            // Records already present are noted here too, not just failures.
            if (!outcome.isCreated())
                m_state.runNotes.append(
                    QStringLiteral("%1 %2: %3").arg(step.kind, step.label, outcome.reason));
            // Positions start at 0, so after position 4 five records of that list are handled.
            m_state.handled[step.list] = step.position + 1;
            clock()->after(kRecordPauseMs, this, [this, index] { runStep(index + 1); });
        });
}

void BusyImportScreen::finishRun()
{
    // Copied out of the report, as m_run is dropped further down.
    const ImportCounts total = m_run->report.total();
    Console::print(QStringLiteral("🎉 Import completed! ") + total.text());
    const QString counts
        = QStringLiteral("Created: %1, Already present: %2, Not imported: %3, Failed: %4")
              .arg(total.created)
              .arg(total.present)
              .arg(total.rejected)
              .arg(total.failed);
    // With 0 created and 12 already present the text starts "Nothing new was imported."; a run
    // without any records still says "Import completed!".
    const QString text = total.created == 0 && total.total() > 0
        ? QStringLiteral("Nothing new was imported. ") + counts
        : QStringLiteral("Import completed! ") + counts;
    // Records already present do not turn the message into a warning; rejected or failed ones do,
    // and it then stays up longer.
    if (total.failed == 0 && total.rejected == 0)
        MessageComponent::success(this, text, 4000);
    else
        MessageComponent::warning(this, text, 6000);
    m_state.importing = false;
    m_state.currentPosition = -1;
    m_state.currentList.clear();
    m_run.reset();
    m_table->setMarks({});
    redraw();
    emit importFinished();
}

// Reached when the check or the renumbering fails, both of which come before the first save. A
// record that fails later does not lead here.
void BusyImportScreen::stopRun(const QString &error)
{
    Console::failure(QStringLiteral("Import process failed: ") + error);
    MessageComponent::error(this, QStringLiteral("Import failed: ") + error, 5000);
    m_state.importing = false;
    m_state.currentPosition = -1;
    m_run.reset();
    m_table->setMarks({});
    redraw();
    emit importFinished();
}

} // namespace torvane
