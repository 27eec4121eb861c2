/*
 * Runs the screen from choosing a format to reviewing the records read, holding everything it
 * shows in m_state. Handlers change m_state and then call redraw, which rebuilds the panels from
 * it, while the review table lasts and takes its data through refreshTable. Reading is a chain:
 * pickPaths lists the files and schedules parseFile, which handles one file in a worker, merges it
 * into a shared batch and schedules itself for the next, until finishParse stores the result. The
 * parsing and importing flags keep picking, clearing and refreshing out while either kind of work
 * goes on. A CPU and memory monitor ticks beside the reading and ends with it.
 */
#include "ui/imports/busy_import_screen.h"
#include "ui/imports/busy_import_screen_run.h"

#include "core/clock.h"
#include "core/console.h"
#include "core/process_cpu_meter.h"
#include "core/process_memory.h"
#include "services/imports/busy/busy_account_import.h"
#include "services/imports/busy/busy_duplicate_checker.h"
#include "services/imports/busy/import_processor.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/imports/busy_import_panels.h"
#include "ui/imports/floating_message_stack.h"
#include "ui/imports/import_choice_sheet.h"
#include "ui/imports/progress_security_widgets.h"
#include "ui/imports/table_view_widget.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Counts in units of 1024 × 1024 bytes with one decimal, so 1572864 bytes gives "1.5 MB" and a
// file of a few kilobytes gives "0.0 MB".
QString sizeText(qint64 bytes)
{
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

// Day/month/year hour:minute, only the minute padded.
QString modifiedText(const QDateTime &time)
{
    // 5 March 2024 at 09:07 becomes "5/3/2024 9:07".
    return QStringLiteral("%1/%2/%3 %4:%5")
        .arg(time.date().day())
        .arg(time.date().month())
        .arg(time.date().year())
        .arg(time.time().hour())
        .arg(time.time().minute(), 2, 10, QLatin1Char('0'));
}

QString extensionOf(const QString &name)
{
    // Takes what follows the last dot, so "Books.2024.DAT" gives "dat". Without a dot lastIndexOf
    // returns -1, the cut starts at 0 and the whole name comes back in lower case.
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toLower();
}

// Units, bill sundries and the combined vouchers list are not part of this sum. finishParse takes
// the difference of two such counts, so a change in a list not added here does not show in
// repeatsLeftOut.
int recordCount(const BusyExport &batch)
{
    return int(batch.groups.size() + batch.accounts.size() + batch.products.size()
        + batch.materialCenters.size() + batch.sales.size() + batch.purchases.size()
        + batch.payments.size() + batch.receipts.size() + batch.journals.size()
        + batch.contras.size());
}

} // namespace

// Builds the lasting frame once: a column with the panels on top, the review table in the middle
// and the action buttons below. redraw refills the first and last of these, so it has to come
// after both layouts and the table exist.
BusyImportScreen::BusyImportScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("busyImportScreen"));
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(16);
    m_panels = new QWidget(body);
    m_panelColumn = new QVBoxLayout(m_panels);
    m_panelColumn->setContentsMargins(0, 0, 0, 0);
    m_panelColumn->setSpacing(16);
    column->addWidget(m_panels);
    m_table = new TableViewWidget(
        {.selectKind = [this](const QString &kind) { selectTable(kind); },
            .startImport = [this] { startImport(); },
            .chooseParent
            = [this](int position, const QString &parent) { chooseGroupParent(position, parent); }},
        body);
    column->addWidget(m_table);
    m_actions = new QWidget(body);
    m_actionColumn = new QVBoxLayout(m_actions);
    m_actionColumn->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_actions);
    // The stretch takes up spare height, so the sections stay together at the top of a tall
    // window.
    column->addStretch(1);
    m_scroll->setWidget(body);
    m_frame = new WorkingScreenFrame(organization,
        {.headerTitle = QStringLiteral("Busy Import"),
            .shortTitle = QStringLiteral("Busy Import"),
            .collapsibleSidebar = true},
        m_scroll, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_messages = new FloatingMessageStack(this);
    redraw();
}

// Defined here and not in the header because m_cpu and m_run are unique_ptrs to types the header
// merely declares; destroying them needs the full types.
BusyImportScreen::~BusyImportScreen() = default;

void BusyImportScreen::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("BusyImportScreen"),
        [](const DestinationArgs &args) { return new BusyImportScreen(args.organization); });
}

// Looked up at each use, as the navigator is found from the screen's place in the widget tree.
// With no navigator a null clock goes to orSystem.
Clock *BusyImportScreen::clock() const
{
    const Navigator *navigator = Navigator::of(this);
    return Clock::orSystem(navigator ? navigator->clock() : nullptr);
}

// Throws away the panels and buttons and builds them again, so m_state must be up to date before
// the call. The table is just shown or hidden here; new records reach it through refreshTable.
void BusyImportScreen::redraw()
{
    const BusyImportPanels::Actions actions {.chooseFormat = [this] { showFormatSheet(); },
        .pickFiles = [this] { pickFile(); },
        .clearFiles = [this] { clearFiles(); },
        .clearAll = [this] { clearAll(); },
        .startImport = [this] { startImport(); },
        .toggleCollapse =
            [this] {
                m_state.previewCollapsed = !m_state.previewCollapsed;
                redraw();
            },
        .refresh = [this] { refresh(); }};
    // A panel's button may be the sender of the click that got here.
    clearLayout(m_panelColumn);
    m_panelColumn->addWidget(BusyImportPanels::headerSection(m_panels));
    m_panelColumn->addWidget(BusyImportPanels::fileUpload(m_state, actions, m_panels));
    m_panelColumn->addWidget(BusyImportPanels::engine(m_state, m_panels));
    // The old bar went with the cleared layout. Dropping the pointer keeps showProgress from using
    // a deleted widget and tells it to redraw when no bar was built.
    m_progressPanel = nullptr;
    if (m_state.importProgress > 0) {
        m_progressPanel
            = ProgressSecurityWidgets::buildProgressSection(m_state.importProgress, m_panels);
        m_panelColumn->addWidget(m_progressPanel);
    }
    // The joined name text decides whether files count as picked; clearFiles resets it, which
    // hides the checks, the preview, the table and the buttons together.
    const bool picked = m_state.selectedFileNames.has_value();
    if (picked) {
        m_panelColumn->addWidget(BusyImportPanels::securityCheck(m_state, m_panels));
        m_panelColumn->addWidget(BusyImportPanels::preview(m_state, actions, m_panels));
    }
    // Placed outside the picked test, so the notes of a run stay on screen after clearFiles. The
    // builder may return null when it has no panel to give.
    if (QWidget *notes = BusyImportPanels::runNotes(m_state, m_panels))
        m_panelColumn->addWidget(notes);
    m_table->setVisible(picked);
    clearLayout(m_actionColumn);
    if (picked)
        m_actionColumn->addWidget(BusyImportPanels::actionButtons(m_state, actions, m_actions));
}

void BusyImportScreen::showProgress()
{
    // A step moves the bar alone; the other panels stay as they are.
    if (!m_progressPanel)
        return redraw();
    // The new bar takes the old one's index and pushes it one place down, so the old one must
    // still be in the layout when its index is looked up. It is hidden at once because deleteLater
    // frees it only when control is back in the event loop.
    QWidget *fresh
        = ProgressSecurityWidgets::buildProgressSection(m_state.importProgress, m_panels);
    m_panelColumn->insertWidget(m_panelColumn->indexOf(m_progressPanel), fresh);
    m_progressPanel->hide();
    m_progressPanel->deleteLater();
    m_progressPanel = fresh;
}

// The table's one source of data: call it after each change to the records, the contra numbers or
// the financial year, since redraw does not pass them on.
void BusyImportScreen::refreshTable()
{
    m_table->setData(m_state.records, m_state.contraVoucherNumbers, m_state.financialYear);
}

void BusyImportScreen::showFormatSheet()
{
    // The row is preselected when "dat" is already chosen; -1 means no row is.
    BottomSheet *sheet = ImportChoiceSheet::open(this, QStringLiteral("Choose Format"),
        {{QStringLiteral("DAT (.dat)"), QStringLiteral("File extension: .dat"),
            QStringLiteral("🗄"), "warning"}},
        m_state.selectedFormat == QLatin1String("dat") ? 0 : -1, 50);
    if (sheet)
        connect(sheet, &BottomSheet::finished, this, [this](const QVariant &answer) {
            // An invalid answer means the sheet closed without a choice, and the format stays as
            // it was. With a single row on offer, the answer's value need not be read.
            if (answer.isValid())
                chooseFormat(QStringLiteral("dat"));
        });
}

void BusyImportScreen::chooseFormat(const QString &extension)
{
    m_state.selectedFormat = extension;
    redraw();
}

void BusyImportScreen::pickFile()
{
    // Both refusals come before the dialog opens, and pickPaths repeats them: it can be called
    // directly, and the state may change while the modal dialog runs its own event loop.
    if (!m_state.selectedFormat)
        return m_messages->show(QStringLiteral("Please select a format first"), false);
    if (m_state.parsing || m_state.importing)
        return m_messages->show(QStringLiteral("Please wait until the current work ends"), false);
    const QString extension = *m_state.selectedFormat;
    // For "dat" the filter reads "DAT files (*.dat)". A cancelled dialog gives an empty list,
    // which pickPaths drops without a message, leaving the earlier pick in place.
    pickPaths(QFileDialog::getOpenFileNames(this, QStringLiteral("Select Busy export files"),
        QString(), QStringLiteral("%1 files (*.%2)").arg(extension.toUpper(), extension)));
}

void BusyImportScreen::pickPaths(const QStringList &paths)
{
    if (!m_state.selectedFormat)
        return m_messages->show(QStringLiteral("Please select a format first"), false);
    if (m_state.parsing || m_state.importing)
        return m_messages->show(QStringLiteral("Please wait until the current work ends"), false);
    if (paths.isEmpty())
        return;
    // With seven paths the last two are dropped. The copy also matters on refresh, which passes
    // m_state.filePaths itself: from here on the loop reads kept and not the field being replaced.
    const QStringList kept = paths.mid(0, kMaxFiles);
    m_state.selectedFiles.clear();
    m_state.filePaths = kept;
    m_state.fileSizes.clear();
    m_state.fileModifiedTimes.clear();
    // One file with another extension makes the whole pick unrecognized. The flag is for display
    // here; the files are read either way.
    bool recognized = true;
    for (const QString &path : kept) {
        const QFileInfo file(path);
        m_state.selectedFiles.append(file.fileName());
        m_state.fileSizes.append(sizeText(file.size()));
        m_state.fileModifiedTimes.append(modifiedText(file.lastModified()));
        recognized = recognized && extensionOf(file.fileName()) == *m_state.selectedFormat;
    }
    m_state.selectedFileNames = m_state.selectedFiles.join(QStringLiteral(" | "));
    m_state.formatRecognized = recognized;
    m_state.fileSizeText = m_state.fileSizes.join(QStringLiteral(", "));
    m_messages->show(QStringLiteral("Selected %1 files successfully").arg(kept.size()), true);
    // Set before startMonitor and redraw: the monitor's tick ends its chain when it finds this
    // false, and the guards rely on it through the delay before the first file.
    m_state.parsing = true;
    m_state.parsingStatus = QStringLiteral("Starting...");
    m_state.progressLog.clear();
    startMonitor();
    redraw();
    // The shared batch is handed from call to call and gathers the records of each file;
    // m_state.records keeps its old content until finishParse.
    clock()->after(kPickDelayMs, this, [this] { parseFile(0, std::make_shared<BusyExport>()); });
}

void BusyImportScreen::log(const QString &line)
{
    // Appends without redrawing, so the caller redraws once its lines are in.
    m_state.progressLog.append(line);
}

// Goes through the files by index, one at a time. With three files it runs for 0, 1 and 2, and the
// call with 3 passes the batch to finishParse.
void BusyImportScreen::parseFile(int index, std::shared_ptr<BusyExport> batch)
{
    if (index >= m_state.filePaths.size())
        return finishParse(*batch);
    const QString path = m_state.filePaths.at(index);
    const QString name = QFileInfo(path).fileName();
    log(QStringLiteral("Processing %1...").arg(name));
    m_state.parsingStatus
        = QStringLiteral("Processing file %1/%2").arg(index + 1).arg(m_state.filePaths.size());
    redraw();
    // The worker captures just the path, by value, and touches neither the screen nor m_state.
    // Merging and logging happen in the result handler.
    runAsync(
        this,
        [path] {
            BusyExport one = ImportProcessor::processBusyAutoFile(path);
            BusyAccountImport::markGroupsInBooks(one.groups);
            return one;
        },
        [this, index, batch, name](const AsyncResult<BusyExport> &result) {
            // A file that fails counts as an empty export, so the chain goes on to the next one.
            // Its error is added to the batch and shown by finishParse at the end.
            const BusyExport one = result.ok() ? result.value() : BusyExport();
            ImportProcessor::addFile(*batch, one, name);
            if (!result.ok())
                batch->errors.append(QStringLiteral("%1: %2").arg(name, result.error()));
            noteFile(name, one, *batch);
            redraw();
            clock()->after(300, this, [this, index, batch] { parseFile(index + 1, batch); });
        });
}

// The detail lines count the records of one file, while the closing line counts the batch merged
// so far: files with 100 and 50 counted records end with "100 items" and "150 items".
void BusyImportScreen::noteFile(const QString &name, const BusyExport &one, const BusyExport &batch)
{
    if (!one.financialYear.isEmpty())
        log(QStringLiteral("Financial Year detected: %1").arg(one.financialYear));
    for (const QString &error : one.errors)
        log(QStringLiteral("Could not read %1").arg(error));
    log(QStringLiteral("Found %1 accounts, %2 groups")
            .arg(one.accounts.size())
            .arg(one.groups.size()));
    log(QStringLiteral("Found %1 sales, %2 purchases")
            .arg(one.sales.size())
            .arg(one.purchases.size()));
    log(QStringLiteral("Found %1 receipts, %2 payments, %3 journals, %4 contras")
            .arg(one.receipts.size())
            .arg(one.payments.size())
            .arg(one.journals.size())
            .arg(one.contras.size()));
    log(QStringLiteral("Found %1 products, %2 units, %3 material centers, %4 bill sundries")
            .arg(one.products.size())
            .arg(one.units.size())
            .arg(one.materialCenters.size())
            .arg(one.billSundries.size()));
    log(QStringLiteral("✓ Completed %1 - %2 items").arg(name).arg(recordCount(batch)));
}

// Cleans up the merged batch, publishes it to m_state and ends the reading. Repeats go out first,
// so the contra numbers, the counts and the table all come from the records that were kept.
void BusyImportScreen::finishParse(const BusyExport &read)
{
    BusyExport batch = read;
    const int before = recordCount(batch);
    BusyDuplicateChecker::removeDuplicates(batch);
    // 120 records before and 113 after give 7 repeats left out.
    m_state.repeatsLeftOut = before - recordCount(batch);
    m_state.contraVoucherNumbers.clear();
    // as_const keeps the loop from detaching the shared list, which would copy it. One number is
    // added per contra, in the order of the contras, even where VchNo is missing and the text is
    // empty.
    for (const Row &contra : std::as_const(batch.contras))
        m_state.contraVoucherNumbers.append(contra.value(QStringLiteral("VchNo")).toString());
    // When no file named a year, the value already in m_state stays.
    if (!batch.financialYear.isEmpty())
        m_state.financialYear = batch.financialYear;
    m_state.records = batch;
    // Cleared before the redraw so the buttons are built for the idle state; a monitor tick still
    // pending sees it and stops.
    m_state.parsing = false;
    m_state.parsingStatus = QStringLiteral("Completed successfully!");
    m_state.progressLog.clear();
    stopMonitor();
    Console::done(QStringLiteral("Import ready: %1 accounts, %2 groups, %3 vouchers")
                      .arg(batch.accounts.size())
                      .arg(batch.groups.size())
                      .arg(batch.vouchers.size()));
    m_messages->show(QStringLiteral("Successfully processed %1 files with progressive parsing!")
                         .arg(m_state.filePaths.size()),
        true);
    if (!batch.errors.isEmpty())
        m_messages->show(
            QStringLiteral("Could not read: ") + batch.errors.join(QStringLiteral("; ")), false);
    redraw();
    refreshTable();
    // Emitted last, when the state, the panels and the table already show the result.
    emit parseFinished();
}

// Needs parsing to be true already. The first reading comes one interval later, since the tick is
// scheduled and not called.
void BusyImportScreen::startMonitor()
{
    m_cpu = std::make_unique<ProcessCpuMeter>();
    m_state.monitorActive = true;
    clock()->after(kMonitorMs, this, [this] { monitorTick(); });
}

// Takes one reading and schedules the next. Nothing cancels a pending tick, so the chain ends by
// the parsing check at its start.
void BusyImportScreen::monitorTick()
{
    if (!m_state.parsing) {
        m_state.monitorActive = false;
        return;
    }
    // An unreadable memory size becomes 0, while an unmeasurable CPU load stays empty so that the
    // panel can show a dash. A load of 0.125 is stored as 12.5.
    const auto resident = ProcessMemory::residentBytes();
    m_state.memoryUsage = resident ? double(*resident) / 1048576.0 : 0;
    const auto load = m_cpu ? m_cpu->sample() : std::nullopt;
    m_state.cpuUsage = load ? std::optional(*load * 100) : std::nullopt;
    redraw();
    clock()->after(kMonitorMs, this, [this] { monitorTick(); });
}

// Sets the CPU figure to zero and not to empty, because empty stands for "cannot be measured".
void BusyImportScreen::stopMonitor()
{
    m_state.monitorActive = false;
    m_state.cpuUsage = 0.0;
    m_state.memoryUsage = 0;
    m_cpu.reset();
}

void BusyImportScreen::clearFiles()
{
    // parseFile looks up filePaths by index at each step, so emptying the list during a read would
    // end the chain early.
    if (m_state.parsing || m_state.importing)
        return;
    // Drops the pick and its year but leaves the records and the run notes, which clearAll removes
    // as well.
    m_state.selectedFiles.clear();
    m_state.filePaths.clear();
    m_state.fileSizes.clear();
    m_state.fileModifiedTimes.clear();
    m_state.selectedFileNames.reset();
    m_state.formatRecognized.reset();
    m_state.financialYear.reset();
    redraw();
}

void BusyImportScreen::clearAll()
{
    // Checked here too, because clearFiles would refuse only after the records were already gone.
    if (m_state.parsing || m_state.importing)
        return;
    m_state.records = BusyExport();
    m_state.contraVoucherNumbers.clear();
    m_state.runNotes.clear();
    // Clears the pick and redraws, so the run notes have to be emptied before it. The table is
    // refreshed afterwards to receive the reset year along with the empty records.
    clearFiles();
    refreshTable();
}

// Reads the same paths again from disk, so edited files are picked up. The table is emptied first
// and does not show old records during the read.
void BusyImportScreen::refresh()
{
    if (m_state.selectedFiles.isEmpty() || m_state.parsing || m_state.importing)
        return;
    m_messages->show(QStringLiteral("Refreshing data..."), true);
    m_state.records = BusyExport();
    m_state.contraVoucherNumbers.clear();
    refreshTable();
    pickPaths(m_state.filePaths);
}

void BusyImportScreen::selectTable(const QString &kind)
{
    m_state.selectedTable = kind;
    m_table->setKind(kind);
}

// Sets a parent on a parsed group after a check in a worker. The position comes from the table and
// is tested before use, as the records may have changed since.
void BusyImportScreen::chooseGroupParent(int position, const QString &parent)
{
    if (m_state.importing || position < 0 || position >= m_state.records.groups.size())
        return;
    const QString name
        = m_state.records.groups[position].value(QStringLiteral("groupName")).toString();
    const RowList groups = m_state.records.groups;
    // The pick stays on the parsed record, where the import reads it; the books' groups are
    // read only to refuse what the group master refuses.
    runAsync(
        this,
        [name, parent, groups] { return BusyAccountImport::parentRefusal(name, parent, groups); },
        [this, position, name, parent](const AsyncResult<std::optional<QString>> &result) {
            // Two cases end here: the check itself failed, or it ran and returned a reason for
            // refusal. An empty optional means the parent is accepted.
            if (!result.ok() || result.value()) {
                MessageComponent::error(this,
                    result.ok() ? *result.value()
                                : QStringLiteral("Error checking parent group of %1: %2")
                                      .arg(name, result.error()));
                return;
            }
            // During the check an import may have started or a new read replaced the records.
            // Comparing the name as well keeps the parent from landing on another group that now
            // has this position.
            if (m_state.importing || position >= m_state.records.groups.size()
                || m_state.records.groups[position].value(QStringLiteral("groupName")) != name)
                return;
            Row &group = m_state.records.groups[position];
            group.insert(QStringLiteral("parentGroup"), parent);
            group.insert(QStringLiteral("parentGroupName"), parent);
            refreshTable();
        });
}

} // namespace torvane
