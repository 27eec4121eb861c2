/*
 * Builds the panels of the import screen from a snapshot of its state. Each function reads a
 * BusyImportState, creates fresh widgets under the given parent and keeps nothing, so a later
 * change of state shows only once the panel is built again. User input goes the other way through
 * the callbacks in Actions, which the buttons call without changing the state themselves. The
 * importing and parsing flags decide in several panels what is shown and which buttons can be
 * pressed. The helpers at the top give the widgets their style properties and object names.
 */
#include "ui/imports/busy_import_panels.h"

#include "core/number_text.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/look_markup.h"
#include "ui/foundation/text_look.h"
#include "ui/imports/busy_review_rows.h"
#include "ui/imports/file_upload_widgets.h"
#include "ui/imports/progress_security_widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// `look` names a look of the application's style sheet; none leaves the label plain.
QLabel *label(
    const QString &text, const char *look, QWidget *parent, const QString &objectName = {})
{
    auto *out = new GlyphLabel(text, parent);
    if (look)
        out->setProperty("look", look);
    if (!objectName.isEmpty())
        out->setObjectName(objectName);
    return out;
}

QFrame *card(const QString &objectName, QWidget *parent)
{
    auto *out = new QFrame(parent);
    out->setObjectName(objectName);
    out->setProperty("look", "card");
    return out;
}

// The callback is copied into the button's handler, so the Actions it came from need not outlive
// the call.
QPushButton *button(const QString &text, const QString &objectName, const char *look,
    const std::function<void()> &onClick, QWidget *parent)
{
    auto *out = new QPushButton(text, parent);
    out->setObjectName(objectName);
    out->setCursor(Qt::PointingHandCursor);
    if (look)
        out->setProperty("look", look);
    QObject::connect(out, &QPushButton::clicked, out, [onClick] {
        // An empty callback is allowed: calling an empty std::function would throw, so the click
        // is then ignored.
        if (onClick)
            onClick();
    });
    return out;
}

// Lists the chosen files beside the drop zone. Names and sizes come from two parallel lists
// matched by index.
QWidget *selectedFiles(
    const BusyImportState &state, const BusyImportPanels::Actions &actions, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("selectedFiles"));
    // The height is fixed, so the box does not grow with the number of files.
    box->setFixedHeight(120);
    box->setProperty("look", "outlineBox");
    auto *column = new QVBoxLayout(box);
    column->setSpacing(2);
    auto *top = new QHBoxLayout;
    // The 5 is only part of the text; no limit is enforced here.
    top->addWidget(label(QStringLiteral("Selected Files (%1/5)").arg(state.selectedFiles.size()),
                       "strong", box, QStringLiteral("selectedFilesCount")),
        1);
    auto *clear = button(QStringLiteral("Clear All"), QStringLiteral("clearFilesButton"),
        "dangerText", actions.clearFiles, box);
    // The files cannot be cleared while they are being read or imported.
    clear->setEnabled(!state.importing && !state.parsing);
    top->addWidget(clear);
    column->addLayout(top);
    for (int i = 0; i < state.selectedFiles.size(); ++i) {
        auto *row = new QHBoxLayout;
        auto *name = label(QStringLiteral("📄 ") + state.selectedFiles[i], nullptr, box,
            QStringLiteral("selectedFileName"));
        // Without a minimum of its own the label would claim the full width of a long file name
        // and widen the box.
        name->setMinimumWidth(40);
        row->addWidget(name, 1);
        // value() gives an empty text when there is no size for this index, where operator[] would
        // read past the end of the list.
        row->addWidget(
            label(state.fileSizes.value(i), nullptr, box, QStringLiteral("selectedFileSize")));
        column->addLayout(row);
    }
    column->addStretch(1);
    return box;
}

// Draws one figure from a row with the keys title, value, credit and debit. Credit and debit
// convert to 0 when they are missing.
QWidget *previewCard(const Row &figures, QWidget *parent)
{
    const QString title = figures.value(QStringLiteral("title")).toString();
    const QVariant value = figures.value(QStringLiteral("value"));
    // Compared as text, so a number 0 and the string "0" are both marked, while a text such as
    // "0.00" is not.
    const bool red
        = value.toString() == QLatin1String("0") || value.toString() == QLatin1String("Not Found");
    auto *box = card(QStringLiteral("previewCard"), parent);
    // Title and value are also kept as properties, so they can be read from the card without going
    // through its labels.
    box->setProperty("title", title);
    box->setProperty("value", value.toString());
    auto *column = new QVBoxLayout(box);
    column->setSpacing(2);
    QLabel *shown = label(value.toString(), "title", box, QStringLiteral("previewCardValue"));
    if (red)
        shown->setProperty("ink", "negative");
    column->addWidget(shown);
    column->addWidget(label(title, "muted", box));
    // The key does two jobs: it selects the amount and completes the object name, so "credit"
    // gives "previewCard_credit". Capturing by reference is sound because the lambda is used only
    // within this function.
    const auto total = [&](const char *name, const char *key) {
        return label(QStringLiteral("%1\n%2").arg(QLatin1String(name),
                         NumberText::wholeRupees(figures.value(QLatin1String(key)).toDouble())),
            "miniCell", box, QStringLiteral("previewCard_") + QLatin1String(key));
    };
    auto *totals = new QHBoxLayout;
    totals->addWidget(total("Total Credit", "credit"));
    totals->addWidget(total("Total Debit", "debit"));
    column->addLayout(totals);
    return box;
}

} // namespace

// Without a reading a dash is shown, so that "not measured" cannot be taken for 0%. A reading of
// 12.34 becomes "CPU: 12.3%"; the last percent sign has no digit after it and is kept as it is.
QString BusyImportPanels::cpuText(const BusyImportState &state)
{
    return state.cpuUsage ? QStringLiteral("CPU: %1%").arg(*state.cpuUsage, 0, 'f', 1)
                          : QStringLiteral("CPU: –");
}

// Unlike the CPU figure this one has no "not measured" form. One decimal is always printed, so 256
// gives "Memory: 256.0 MB".
QString BusyImportPanels::memoryText(const BusyImportState &state)
{
    return QStringLiteral("Memory: %1 MB").arg(state.memoryUsage, 0, 'f', 1);
}

QWidget *BusyImportPanels::headerSection(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto *tile = label(QStringLiteral("📤"), "importTile", box);
    tile->setFixedSize(60, 60);
    tile->setAlignment(Qt::AlignCenter);
    row->addWidget(tile);
    auto *titles = new QVBoxLayout;
    titles->addWidget(label(QStringLiteral("Busy Data Import"), "displayTitle", box));
    titles->addWidget(
        label(QStringLiteral("File-based data import from Busy Solutions"), "muted", box));
    row->addLayout(titles, 1);
    return box;
}

// Puts the format and type fields above the drop zone. The file list and the format result join
// only when the state has something for them.
QWidget *BusyImportPanels::fileUpload(
    const BusyImportState &state, const Actions &actions, QWidget *parent)
{
    auto *box = card(QStringLiteral("busyUploadCard"), parent);
    auto *column = new QVBoxLayout(box);
    column->addWidget(label(QStringLiteral("Busy Solutions Import"), "sheetTitle", box));
    auto *fields = new QHBoxLayout;
    // The field is a button made to look like an input. It shows the chosen format in capitals, or
    // an invitation when none is set.
    auto *format = button(QStringLiteral("📄  %1   ▾")
                              .arg(state.selectedFormat ? state.selectedFormat->toUpper()
                                                        : QStringLiteral("Choose Format")),
        QStringLiteral("chooseFormatField"), "fieldFace", actions.chooseFormat, box);
    format->setMinimumHeight(50);
    fields->addWidget(format, 1);
    // A label and not a button, because there is just one import type and nothing to choose.
    auto *type = label({}, "fieldFace", box, QStringLiteral("importTypeField"));
    // The import type is escaped because it is placed inside markup; a "<" in it would otherwise
    // be read as the start of a tag.
    LookMarkup::set(type,
        QStringLiteral("✨  %1   <span style='color:${onFill};background:${successFill};'>"
                       "&nbsp;Only Option&nbsp;</span>")
            .arg(LookMarkup::escaped(state.importType)));
    type->setMinimumHeight(50);
    fields->addWidget(type, 1);
    column->addLayout(fields);
    auto *files = new QHBoxLayout;
    // The drop zone and the file list have equal stretch: the zone fills the row alone at first
    // and gives up half of it once files are selected.
    files->addWidget(
        FileUploadWidgets::buildFileDropZone(state.importType, actions.pickFiles, box), 1);
    if (!state.selectedFiles.isEmpty())
        files->addWidget(selectedFiles(state, actions, box), 1);
    column->addLayout(files);
    // The result of the format check is shown only after file names have been set, so an untouched
    // card carries no verdict.
    if (state.selectedFileNames)
        column->addWidget(FileUploadWidgets::buildFormatRecognition(state.formatRecognized, box));
    return box;
}

// Shows the parser's status, its resource figures and the tail of its log. The texts come from
// cpuText and memoryText, which the preview uses too, so both panels word the same reading alike.
QWidget *BusyImportPanels::engine(const BusyImportState &state, QWidget *parent)
{
    auto *box = card(QStringLiteral("busyEnginePanel"), parent);
    auto *row = new QHBoxLayout(box);
    row->addWidget(label(QStringLiteral("⚙"), "softIcon", box));
    auto *column = new QVBoxLayout;
    column->addWidget(label(QStringLiteral("Engine No. IEV1"), "strong", box));
    column->addWidget(label(state.parsingStatus, "muted", box, QStringLiteral("parsingStatus")));
    auto *figures = new QHBoxLayout;
    // The look is left out and the ink set through TextLook, which gives these small figures one
    // size and differing colours.
    const auto figure = [box](const QString &text, const char *ink, const QString &name) {
        QLabel *shown = label(text, nullptr, box, name);
        TextLook::set(shown, TypeScale::Size::Caption, ink);
        return shown;
    };
    figures->addWidget(figure(cpuText(state), "positive", QStringLiteral("engineCpu")));
    figures->addWidget(figure(memoryText(state), "brand", QStringLiteral("engineMemory")));
    figures->addWidget(figure(
        state.monitorActive ? QStringLiteral("Timer: Active") : QStringLiteral("Timer: Idle"),
        state.monitorActive ? "positive" : "muted", QStringLiteral("engineTimer")));
    figures->addStretch(1);
    column->addLayout(figures);
    if (!state.progressLog.isEmpty()) {
        QStringList lines;
        // Keeps the last five lines: a log of 8 starts at index 3. For a log of 3 the difference
        // would be -2, and qMax raises it to 0 so that the whole log is shown.
        for (const QString &line :
            state.progressLog.mid(qMax(0, int(state.progressLog.size()) - 5)))
            lines.append(QStringLiteral("• ") + line);
        column->addWidget(
            figure(lines.join(QLatin1Char('\n')), "positive", QStringLiteral("engineLog")));
    }
    row->addLayout(column, 1);
    auto *dot = label(QString(), "statusDot", box, QStringLiteral("engineDot"));
    // The dot follows the parsing flag and not the monitor, so it can be muted while the timer
    // text still says "Active".
    dot->setProperty("fill", state.parsing ? "positive" : "muted");
    dot->setFixedSize(8, 8);
    row->addWidget(dot);
    return box;
}

// Gathers the checks for the shared security widget. While files are being parsed only the format
// check is listed, and its result is left open.
QWidget *BusyImportPanels::securityCheck(const BusyImportState &state, QWidget *parent)
{
    QList<ProgressSecurityWidgets::Check> checks;
    // An empty optional means "not decided yet", which differs from false. Once parsing is over, a
    // recognition that was never set counts as failed.
    checks.append({QStringLiteral("Format Validation"),
        state.parsing ? std::nullopt : std::optional(state.formatRecognized.value_or(false)),
        state.formatRecognized.value_or(false) ? QStringLiteral("Every file ends in .dat")
                                               : QStringLiteral("A file does not end in .dat")});
    // These two checks report on the outcome of the parse, so they are added only when it is no
    // longer running.
    if (!state.parsing) {
        // The error list decides both the result and the text; several errors are joined into one
        // line with semicolons.
        checks.append({QStringLiteral("Files Read Whole"), state.records.errors.isEmpty(),
            state.records.errors.isEmpty() ? QStringLiteral("Every file was read")
                                           : state.records.errors.join(QStringLiteral("; "))});
        // This check passes whatever the count, because repeats have been left out already and do
        // not stand in the way of the import. With 3 of them the text reads "3 repeated records
        // left out".
        checks.append({QStringLiteral("In-batch Duplicates"), true,
            state.repeatsLeftOut == 0
                ? QStringLiteral("No record is repeated")
                : QStringLiteral("%1 repeated records left out").arg(state.repeatsLeftOut)});
    }
    // One file gives "1 file selected"; any other count, 0 included, takes the plural.
    const QString estimated = state.parsing
        ? QStringLiteral("Parsing data...")
        : QStringLiteral("%1 %2 selected")
              .arg(state.selectedFiles.size())
              .arg(state.selectedFiles.size() == 1 ? QStringLiteral("file")
                                                   : QStringLiteral("files"));
    // The overall verdict is held back during a parse just like the single check above, so a
    // result from earlier files is not shown for the new ones.
    return ProgressSecurityWidgets::buildSecurityCheckPhase(estimated, state.fileSizeText,
        state.parsing ? std::nullopt : state.formatRecognized, state.selectedFileNames,
        state.selectedFormat, state.importType, checks, parent);
}

// Has three forms: a progress note while parsing, the heading alone when collapsed, and otherwise
// the heading with the grid of figures.
QWidget *BusyImportPanels::preview(
    const BusyImportState &state, const Actions &actions, QWidget *parent)
{
    auto *box = card(QStringLiteral("busyPreviewPanel"), parent);
    auto *column = new QVBoxLayout(box);
    auto *head = new QHBoxLayout;
    head->addWidget(label(QStringLiteral("Data Preview"), "sheetTitle", box), 1);
    // Returns before the collapse and refresh buttons are made, so neither can be pressed during a
    // parse. The heading has to be added to the column in this branch as well, or it would be
    // missing.
    if (state.parsing) {
        column->addLayout(head);
        column->addWidget(label(QStringLiteral("⏳  Extracting and parsing data..."), nullptr, box,
            QStringLiteral("previewParsing")));
        auto *figures = new QHBoxLayout;
        figures->addWidget(label(cpuText(state), nullptr, box, QStringLiteral("previewCpu")));
        figures->addWidget(label(memoryText(state), nullptr, box, QStringLiteral("previewMemory")));
        column->addLayout(figures);
        return box;
    }
    // The arrow shows what a click will do: down to open the collapsed grid, up to close it.
    head->addWidget(button(state.previewCollapsed ? QStringLiteral("▾") : QStringLiteral("▴"),
        QStringLiteral("previewCollapse"), nullptr, actions.toggleCollapse, box));
    auto *refresh = button(
        QStringLiteral("⟳"), QStringLiteral("previewRefresh"), nullptr, actions.refresh, box);
    // The records must not be read anew while an import is using them; collapsing is harmless and
    // stays possible.
    refresh->setEnabled(!state.importing);
    head->addWidget(refresh);
    column->addLayout(head);
    // Leaves only after the heading is in place, so the button that opens the grid again is still
    // there.
    if (state.previewCollapsed)
        return box;
    auto *grid = new QGridLayout;
    // The figures are worked out from the records on every build and are not stored. The size is
    // cast because Qt's lists count in a wider type than int.
    const RowList cards = BusyReviewRows::previewCards(state.records, state.contraVoucherNumbers,
        int(state.selectedFiles.size()), state.financialYear);
    // Six cards to a row: index 7 goes to row 1, column 1.
    for (int i = 0; i < cards.size(); ++i)
        grid->addWidget(previewCard(cards[i], box), i / 6, i % 6);
    column->addLayout(grid);
    return box;
}

// Returns null when there is nothing to tell, so the caller has to test the result before adding
// it to a layout.
QWidget *BusyImportPanels::runNotes(const BusyImportState &state, QWidget *parent)
{
    QStringList kinds;
    // Collects each kind once, in the order of its first appearance. The reason is matched by its
    // exact wording, so the text here and the one stored in leftOut must be changed together, or
    // the kinds silently vanish from the panel.
    for (const BusyExport::LeftOut &left : state.records.leftOut)
        if (left.reason == QLatin1String("Read for review, not imported")
            && !kinds.contains(left.kind))
            kinds.append(left.kind);
    if (state.runNotes.isEmpty() && kinds.isEmpty())
        return nullptr;
    auto *box = card(QStringLiteral("busyRunNotes"), parent);
    auto *column = new QVBoxLayout(box);
    if (!kinds.isEmpty())
        column->addWidget(label(
            QStringLiteral("Read for review, never imported: ") + kinds.join(QStringLiteral(", ")),
            "muted", box, QStringLiteral("notImportedKinds")));
    if (!state.runNotes.isEmpty()) {
        column->addWidget(label(QStringLiteral("Not imported in the last run"), "strong", box));
        // Limits the list so that a run with many failures does not flood the panel. Of 25 notes
        // the first 20 are shown, followed by "… and 5 more"; with exactly 20 no such line is
        // added.
        constexpr int kShown = 20;
        QStringList lines = state.runNotes.mid(0, kShown);
        if (state.runNotes.size() > kShown)
            lines.append(QStringLiteral("… and %1 more").arg(state.runNotes.size() - kShown));
        auto *list
            = label(lines.join(QLatin1Char('\n')), "warning", box, QStringLiteral("runNoteLines"));
        // Notes can be longer than the panel is wide; wrapping keeps them readable without
        // widening it.
        list->setWordWrap(true);
        column->addWidget(list);
    }
    return box;
}

QWidget *BusyImportPanels::actionButtons(
    const BusyImportState &state, const Actions &actions, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Both buttons share this condition: files must be selected and neither a parse nor an import
    // may be running. This keeps a second import from being started and the data from being
    // cleared under a running one.
    const bool enabled = state.selectedFileNames && !state.importing && !state.parsing;
    auto *clear = button(QStringLiteral("✕  Clear All"), QStringLiteral("clearAllButton"),
        "greyButton", actions.clearAll, box);
    // The caption alone tells the user why the button is disabled during an import; while parsing
    // it keeps its usual text.
    auto *start = button(
        state.importing ? QStringLiteral("⏳  Importing...") : QStringLiteral("▶  Start Import"),
        QStringLiteral("startImportButton"), "goButton", actions.startImport, box);
    // Treats the two alike in one loop, so they keep the same height and width and are enabled
    // together.
    for (QPushButton *one : {clear, start}) {
        one->setFixedHeight(50);
        one->setEnabled(enabled);
        row->addWidget(one, 1);
    }
    return box;
}

} // namespace torvane
