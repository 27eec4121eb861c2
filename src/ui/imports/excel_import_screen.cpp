/*
 * Runs the Excel import page, from choosing a format and data type through picking files to
 * mapping their columns. The choices live in m_state: handlers change it and call redraw, which
 * builds the whole body anew, so no widget is updated in place. Picking files leads to
 * readHeaders, which reads a sample of the first file through runAsync, then maps the columns and
 * emits pickFinished. Bottom sheets hand back their answers through their finished signal, and
 * notices go to a message stack that redraws leave alone.
 */
#include "ui/imports/excel_import_screen.h"

#include "core/console.h"
#include "core/context_store.h"
#include "services/imports/spreadsheet_error.h"
#include "services/imports/spreadsheet_sample_reader.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/run_async.h"
#include "ui/imports/column_mapping_panel.h"
#include "ui/imports/column_selection_sheet.h"
#include "ui/imports/file_upload_widgets.h"
#include "ui/imports/floating_message_stack.h"
#include "ui/imports/import_choice_sheet.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Gives the picker a type of its own, by which ContextStore finds it.
struct FilePickerSeam
{
    ExcelImportScreen::FilePicker picker;
};

// Returns a reference into the current context, so setFilePicker writes and pickFiles reads the
// same function. It is empty until one is set.
ExcelImportScreen::FilePicker &filePicker()
{
    return ContextStore::current().get<FilePickerSeam>().picker;
}

// The extension comes without a dot: "xlsx" gives the filter "XLSX files (*.xlsx)". A cancelled
// dialog returns an empty list.
QStringList systemFilePicker(QWidget *parent, const QString &extension)
{
    return QFileDialog::getOpenFileNames(parent, QStringLiteral("Select files"), QString(),
        QStringLiteral("%1 files (*.%2)").arg(extension.toUpper(), extension));
}

struct FormatChoice
{
    // Lower case and without a dot, because pickFiles compares it with the result of extensionOf.
    QString extension;
    ImportChoiceSheet::Option option;
};

// The position in this list is what the format sheet returns as its answer, so options must be
// offered in this same order.
const QList<FormatChoice> &formats()
{
    static const QList<FormatChoice> list {
        {"xlsx", {"Excel (.xlsx)", "Extension: .xlsx", "▦", "positive"}},
        {"xls", {"Excel Legacy (.xls)", "Extension: .xls", "▦", "link"}},
        {"csv", {"CSV (.csv)", "Extension: .csv", "📄", "brand"}},
    };
    return list;
}

// The names are more than captions: the chosen one is stored as the import type, selects the
// mapping sections and is compared in startImport. Renaming one here means changing those places
// too.
QList<ImportChoiceSheet::Option> importTypeOptions()
{
    return {{"Accounts", {}, "🏦", "positive"}, {"Products", {}, "📦", "link"},
        {"Sales", {}, "🛒", "warning"}, {"Purchases", {}, "🛍", "brand"},
        {"Sales (Enhanced)", {}, "🖩", "indigo"}};
}

// Counts 1048576 bytes to the megabyte, with one decimal: 2621440 bytes read "2.5 MB", and a file
// of 10240 bytes reads "0.0 MB".
QString sizeText(qint64 bytes)
{
    return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

// Takes what follows the last dot, in lower case: "Report.2.XLSX" gives "xlsx". A name without a
// dot comes back whole, in lower case.
QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? name : name.mid(dot + 1)).toLower();
}

// A sample read, or why it failed with the sheet names read before the failure.
struct SampleRead
{
    SpreadsheetSample sample;
    std::optional<QString> error;
};

} // namespace

// The scroll area is made first because the frame takes it as its content. The first redraw comes
// last, as it fills that scroll area.
ExcelImportScreen::ExcelImportScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("excelImportScreen"));
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_frame = new WorkingScreenFrame(organization,
        {.headerTitle = QStringLiteral("Dud - Excel Import"),
            .shortTitle = QStringLiteral("Excel Import"),
            .collapsibleSidebar = true},
        m_scroll, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    // A child of the screen and not of the body, so a notice survives the redraw that often comes
    // right before or after it.
    m_messages = new FloatingMessageStack(this);
    redraw();
}

void ExcelImportScreen::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("ExcelImportScreen"),
        [](const DestinationArgs &args) { return new ExcelImportScreen(args.organization); });
}

// The picker replaces the system dialog for the current context. Setting an empty one brings the
// dialog back, since pickFiles falls back to it.
void ExcelImportScreen::setFilePicker(FilePicker picker)
{
    filePicker() = std::move(picker);
}

// Rebuilds the body from m_state. Handlers must store their change first and call this afterwards,
// or the page shows the previous values.
void ExcelImportScreen::redraw()
{
    // Read before the body is swapped and put back at the end, so a small change does not send the
    // user to the top.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 24);
    column->setSpacing(16);
    auto *heading = new QHBoxLayout;
    auto *tile = new GlyphLabel(QStringLiteral("📤"), body);
    tile->setFixedSize(52, 52);
    tile->setAlignment(Qt::AlignCenter);
    tile->setProperty("look", "importTile");
    heading->addWidget(tile);
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Excel Data Import"), body);
    title->setProperty("look", "headline");
    titles->addWidget(title);
    auto *subtitle
        = new GlyphLabel(QStringLiteral("File-based data import from Excel files"), body);
    subtitle->setProperty("look", "muted");
    titles->addWidget(subtitle);
    heading->addLayout(titles, 1);
    column->addLayout(heading);
    column->addWidget(buildUploadCard(body));
    // The file label doubles as the sign that files are picked: the mapping panel exists only
    // while it is set.
    if (m_state.fileLabel) {
        column->addWidget(new ColumnMappingPanel(m_state,
            {.autoMap = [this] { autoMapColumns(); },
                .chooseColumn = [this](const QString &field) { showColumnSheet(field); },
                .start = [this] { startImport(); }},
            body));
    }
    column->addStretch(1);
    // The old body may hold the button whose click brought us here: it goes once that returns.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    // setWidget deletes a widget the area still holds at once, so the old body has to be taken out
    // before this call.
    m_scroll->setWidget(body);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget *ExcelImportScreen::buildUploadCard(QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("excelUploadCard"));
    card->setProperty("look", "card");
    auto *column = new QVBoxLayout(card);
    auto *title = new GlyphLabel(QStringLiteral("Excel Import"), card);
    title->setProperty("look", "sheetTitle");
    column->addWidget(title);
    auto *fields = new QHBoxLayout;
    fields->addWidget(
        buildChoiceField(QStringLiteral("fileFormatField"), QStringLiteral("📄"),
            QStringLiteral("File Format"),
            m_state.format ? m_state.format->toUpper() : QStringLiteral("Auto Detect"), card),
        1);
    fields->addWidget(
        buildChoiceField(QStringLiteral("importTypeField"), QStringLiteral("🗂"),
            QStringLiteral("Import Data Type"),
            m_state.importType.value_or(QStringLiteral("Select Import Data Type")), card),
        1);
    column->addLayout(fields);
    auto *files = new QHBoxLayout;
    files->addWidget(FileUploadWidgets::buildFileDropZone(
                         m_state.importType, [this] { pickFiles(); }, card),
        1);
    // The list takes half the row once there are files; until then the drop zone has the full
    // width.
    if (!m_state.fileNames.isEmpty())
        files->addWidget(buildSelectedFiles(card), 1);
    column->addLayout(files);
    if (m_state.fileLabel)
        column->addWidget(
            FileUploadWidgets::buildFormatRecognition(m_state.formatRecognized, card));
    return card;
}

// One builder serves both choice buttons. `objectName` is also the switch that decides which sheet
// a click opens, so the name in buildUploadCard and the one compared below must match.
QWidget *ExcelImportScreen::buildChoiceField(const QString &objectName, const QString &icon,
    const QString &caption, const QString &value, QWidget *parent)
{
    auto *field
        = new QPushButton(QStringLiteral("%1  %2\n%3   ▾").arg(icon, caption, value), parent);
    field->setObjectName(objectName);
    // Holds the bare value, which the button's text mixes with the icon and caption.
    field->setProperty("value", value);
    field->setMinimumHeight(60);
    field->setCursor(Qt::PointingHandCursor);
    field->setProperty("look", "fieldFace");
    connect(field, &QPushButton::clicked, this, [this, objectName] {
        if (objectName == u"fileFormatField")
            showFormatSheet();
        else
            showImportTypeSheet();
    });
    return field;
}

QWidget *ExcelImportScreen::buildSelectedFiles(QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("selectedFiles"));
    box->setFixedHeight(120);
    box->setProperty("look", "outlineBox");
    auto *column = new QVBoxLayout(box);
    column->setSpacing(2);
    auto *top = new QHBoxLayout;
    auto *count = new GlyphLabel(
        QStringLiteral("Selected Files (%1/%2)").arg(m_state.fileNames.size()).arg(kMaxFiles), box);
    count->setObjectName(QStringLiteral("selectedFilesCount"));
    count->setProperty("look", "strong");
    top->addWidget(count, 1);
    auto *clear = new QPushButton(QStringLiteral("Clear All"), box);
    clear->setObjectName(QStringLiteral("clearFilesButton"));
    clear->setFlat(true);
    clear->setProperty("look", "dangerText");
    connect(clear, &QPushButton::clicked, this, [this] { clearFiles(); });
    top->addWidget(clear);
    column->addLayout(top);
    // Names and sizes are parallel lists: pickFiles fills them together, so one index serves both.
    for (int i = 0; i < m_state.fileNames.size(); ++i) {
        auto *row = new QHBoxLayout;
        auto *name = new GlyphLabel(QStringLiteral("📄 ") + m_state.fileNames[i], box);
        name->setObjectName(QStringLiteral("selectedFileName"));
        name->setMinimumWidth(40);
        row->addWidget(name, 1);
        auto *size = new GlyphLabel(m_state.fileSizes[i], box);
        size->setObjectName(QStringLiteral("selectedFileSize"));
        row->addWidget(size);
        column->addLayout(row);
    }
    column->addStretch(1);
    return box;
}

void ExcelImportScreen::showFormatSheet()
{
    QList<ImportChoiceSheet::Option> options;
    // Stays -1 when no format is chosen yet, as an empty optional equals none of the extensions.
    int current = -1;
    for (int i = 0; i < formats().size(); ++i) {
        options.append(formats()[i].option);
        if (m_state.format == formats()[i].extension)
            current = i;
    }
    BottomSheet *sheet
        = ImportChoiceSheet::open(this, QStringLiteral("Choose Format"), options, current, 50);
    if (!sheet)
        return;
    // The screen is the connection's context, so an answer arriving after the screen is destroyed
    // is dropped.
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &answer) {
        // Only a valid answer is an index into formats(); any other leaves the present format
        // alone.
        if (answer.isValid())
            chooseFormat(formats()[answer.toInt()].extension);
    });
}

void ExcelImportScreen::showImportTypeSheet()
{
    const QList<ImportChoiceSheet::Option> options = importTypeOptions();
    int current = -1;
    for (int i = 0; i < options.size(); ++i)
        if (m_state.importType == options[i].name)
            current = i;
    BottomSheet *sheet
        = ImportChoiceSheet::open(this, QStringLiteral("Import Type"), options, current, 60);
    if (!sheet)
        return;
    // The options are captured by copy, so the index is resolved against the very list the sheet
    // was given.
    connect(sheet, &BottomSheet::finished, this, [this, options](const QVariant &answer) {
        if (answer.isValid())
            chooseImportType(options[answer.toInt()].name);
    });
}

// Opens the column choice for one field and applies the answer, since the sheet itself does not
// touch the mapping.
void ExcelImportScreen::showColumnSheet(const QString &fieldLabel)
{
    BottomSheet *sheet = ColumnSelectionSheet::open(this, fieldLabel,
        m_state.mapping.column(fieldLabel), m_state.columnHeaders, m_state.mapping);
    if (!sheet)
        return;
    connect(sheet, &BottomSheet::finished, this, [this, fieldLabel](const QVariant &answer) {
        // Two kinds of empty must be kept apart: an invalid answer changes nothing, while a map
        // whose column is null is the "None" choice and is passed on as nullopt to unmap the
        // field.
        if (!answer.isValid())
            return;
        const QVariant column = answer.toMap().value(QStringLiteral("column"));
        m_state.mapping.update(
            fieldLabel, column.isNull() ? std::nullopt : std::optional(column.toString()));
        redraw();
    });
}

void ExcelImportScreen::chooseFormat(const QString &extension)
{
    m_state.format = extension;
    redraw();
}

// The redraw swaps the mapping rows for those of the new type's sections.
void ExcelImportScreen::chooseImportType(const QString &type)
{
    m_state.importType = type;
    redraw();
}

// Needs both choices first: the format sets the dialog's filter and is what the picked names are
// checked against. Files picked earlier are replaced only once the new pick is known to be
// non-empty, so cancelling keeps them.
void ExcelImportScreen::pickFiles()
{
    if (!m_state.format)
        return m_messages->show(QStringLiteral("Please select a format first"), false);
    if (!m_state.importType)
        return m_messages->show(QStringLiteral("Please select an import data type first"), false);
    const FilePicker picker = filePicker() ? filePicker() : FilePicker(systemFilePicker);
    // Files beyond kMaxFiles are dropped, keeping the first ones in the picker's order.
    const QStringList picked = picker(this, *m_state.format).mid(0, kMaxFiles);
    if (picked.isEmpty())
        return;
    // The three lists are cleared and filled together, so that the same index means the same file
    // in each.
    m_state.fileNames.clear();
    m_state.fileSizes.clear();
    m_state.filePaths.clear();
    bool recognized = true;
    for (const QString &path : picked) {
        const QFileInfo file(path);
        m_state.fileNames.append(file.fileName());
        m_state.fileSizes.append(sizeText(file.size()));
        m_state.filePaths.append(path);
        // One mismatch is enough: with "xlsx" chosen, a.xlsx and b.csv give false. The result is
        // shown on the upload card and does not stop the pick.
        recognized = recognized && extensionOf(file.fileName()) == *m_state.format;
    }
    m_state.fileLabel = m_state.fileNames.join(QStringLiteral(" | "));
    m_state.formatRecognized = recognized;
    // Drawn before the headers are read, so the picked files appear without waiting for the
    // sample.
    redraw();
    m_messages->show(QStringLiteral("Selected %1 files successfully").arg(picked.size()), true);
    // Only the first file supplies the headers and sample rows, however many are picked.
    readHeaders(picked.first());
}

// The first function does the reading and captures just the path, with no access to the screen;
// the second takes the result and is the one that changes m_state.
void ExcelImportScreen::readHeaders(const QString &path)
{
    runAsync(
        this,
        [path] {
            SampleRead read;
            // SpreadsheetError is caught here rather than left to runAsync, because it carries the
            // sheet names found before the failure, which the preview can still list.
            try {
                read.sample = SpreadsheetSampleReader::read(path);
            } catch (const SpreadsheetError &error) {
                read.error = QString::fromUtf8(error.what());
                read.sample.sheetNames = error.sheetNames;
            }
            return read;
        },
        [this](const AsyncResult<SampleRead> &result) {
            // An error can come from two places: a caught SpreadsheetError travels inside a
            // successful result, any other failure in the result itself. If this stays empty the
            // result is ok, which the else branch below relies on when it calls value().
            const std::optional<QString> error
                = result.ok() ? result.value().error : result.error();
            // Done before the error check, so that a failed read can still update the sheet names.
            if (result.ok() && result.value().sample.sheetNames)
                m_state.sheetNames = *result.value().sample.sheetNames;
            if (error) {
                Console::print(QStringLiteral("Error extracting column headers: ") + *error);
                m_messages->show(QStringLiteral("Error reading file headers: ") + *error, false);
            } else {
                m_state.columnHeaders = result.value().sample.headers;
                m_state.sampleRows = result.value().sample.rows;
            }
            // Also redraws, which brings the new headers, samples and sheet names onto the page.
            autoMapColumns();
            // Emitted after a failed read as well as a good one, and after the redraw, so a
            // listener finds the page up to date.
            emit pickFinished();
        });
}

void ExcelImportScreen::clearFiles()
{
    m_state.fileNames.clear();
    m_state.fileSizes.clear();
    m_state.filePaths.clear();
    // Without the label, the next redraw leaves out the mapping panel and the format notice.
    m_state.fileLabel.reset();
    m_state.formatRecognized.reset();
    redraw();
}

// Runs both from the panel's button and after each header read, matching the fields against the
// headers now in m_state.
void ExcelImportScreen::autoMapColumns()
{
    m_state.mapping.autoMap(m_state.columnHeaders);
    redraw();
}

void ExcelImportScreen::startImport()
{
    if (!m_state.fileLabel)
        return m_messages->show(QStringLiteral("Please select a file first"), false);
    if (!m_state.importType)
        return m_messages->show(QStringLiteral("Please select import type first"), false);
    const QString type = *m_state.importType;
    // Both sales types share one path, which reads the type again from m_state for its message.
    if (type == u"Sales" || type == u"Sales (Enhanced)")
        return importSales();
    m_messages->show(QStringLiteral("Import type %1 not yet implemented").arg(type), false);
}

void ExcelImportScreen::importSales()
{
    if (m_state.filePaths.isEmpty())
        return m_messages->show(
            QStringLiteral("Sales import failed: Exception: No file selected"), false);
    // Taken from the file's own name and not from the chosen format, since pickFiles accepts files
    // whose extension differs from it.
    const QString extension = extensionOf(m_state.filePaths.first());
    if (extension != u"csv" && extension != u"xlsx" && extension != u"xls")
        return m_messages->show(
            QStringLiteral("Sales import failed: Exception: Unsupported file type: ") + extension,
            false);
    // Nothing is written yet: say so rather than announce an import that never happens.
    m_messages->show(
        QStringLiteral("Import type %1 not yet implemented").arg(*m_state.importType), false);
}

} // namespace torvane
