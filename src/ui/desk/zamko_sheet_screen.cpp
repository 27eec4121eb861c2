/*
 * Builds the spreadsheet page and keeps one sheet document, m_sheet, in step with the widgets
 * around it. Edits arrive from the grid or the formula field and go through updateCell into
 * m_sheet, after which refreshStatus renews the zoom, cell count and size labels. Saving, loading
 * and PDF export ask for a path, hand copies of the data to runAsync and report in a message
 * before emitting fileWorkFinished. The bars have to be built before refreshStatus runs, because
 * they create the labels it writes to.
 */
#include "ui/desk/zamko_sheet_screen.h"

#include "core/organization_map.h"
#include "services/desk/sheet_file.h"
#include "services/desk/sheet_pdf_ffi.h"
#include "ui/desk/sheet_grid.h"
#include "ui/foundation/back_button.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"

#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

QString askSavePath(
    QWidget *parent, const QString &title, const QString &name, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, title, name, filter);
}

// The suggested name goes unused when opening; the parameter stays so that both functions fit the
// same dialog type.
QString askOpenPath(QWidget *parent, const QString &title, const QString &, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, {}, filter);
}

// The tool tip doubles as the accessible name, because a glyph such as ⎙ tells a screen reader
// little. The button has no parent until a layout adds it to a bar.
QToolButton *barButton(const QString &glyph, const QString &toolTip, const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->setAutoRaise(true);
    return button;
}

// Fills `widget` with the sheet's `look`, which follows a switch between light and dark.
void fillWithLook(QWidget *widget, const char *look)
{
    // A QWidget subclass draws a style sheet background only with this attribute set.
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setProperty("look", look);
}

// Hands back two things: the bar as the result and its layout through `row`, for the caller to
// fill. The layout belongs to the bar, so widgets added to it become the bar's children.
QWidget *band(const QString &name, int height, const char *look, QHBoxLayout *&row)
{
    auto *bar = new QWidget;
    bar->setObjectName(name);
    bar->setFixedHeight(height);
    fillWithLook(bar, look);
    row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 12, 0);
    return bar;
}

} // namespace

ZamkoSheetScreen::ZamkoSheetScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_saveDialog(askSavePath)
    , m_openDialog(askOpenPath)
{
    setObjectName(QStringLiteral("zamkoSheetScreen"));
    fillWithLook(this, "pageBase");
    m_grid = new SheetGrid(m_sheet);
    connect(m_grid, &SheetGrid::cellEdited, this, &ZamkoSheetScreen::updateCell);
    connect(m_grid, &SheetGrid::cellSelected, this, &ZamkoSheetScreen::selectCell);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());
    column->addWidget(buildToolbar());
    column->addWidget(buildFormulaBar());
    // The stretch of 1 gives the grid the height that the fixed bars leave.
    column->addWidget(m_grid, 1);
    column->addWidget(buildStatusBar());
    refreshStatus();
}

// Registers a factory, not a screen: each call builds a new one, without a parent, from the
// organization in its arguments.
void ZamkoSheetScreen::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("ZamkoSheetScreen"),
        [](const DestinationArgs &args) { return new ZamkoSheetScreen(args.organization); });
}

// Replaces both path dialogs, so the file work can run without QFileDialog. A replacement gets the
// parent, title, suggested name and filter, and returns an empty path to cancel.
void ZamkoSheetScreen::setFileDialogs(PathDialog save, PathDialog open)
{
    m_saveDialog = std::move(save);
    m_openDialog = std::move(open);
}

QWidget *ZamkoSheetScreen::buildAppBar()
{
    QHBoxLayout *row = nullptr;
    QWidget *bar = band(QStringLiteral("sheetAppBar"), 56, "sheetAppBar", row);
    auto *title = new GlyphLabel(QStringLiteral("ZamkoSheet Pro"));
    title->setObjectName(QStringLiteral("sheetTitle"));
    m_nameField = new QLineEdit(m_sheet.sheetName);
    m_nameField->setObjectName(QStringLiteral("sheetNameField"));
    m_nameField->setMaximumWidth(260);
    // Keeps the sheet's name current with each keystroke, so the file names suggested for saving
    // and export follow the field.
    connect(m_nameField, &QLineEdit::textChanged, this,
        [this](const QString &name) { m_sheet.sheetName = name; });
    QToolButton *pdf = barButton(
        QStringLiteral("⎙"), QStringLiteral("Export to PDF"), QStringLiteral("sheetPdfButton"));
    QToolButton *save
        = barButton(QStringLiteral("💾"), QStringLiteral("Save"), QStringLiteral("sheetSaveButton"));
    QToolButton *open
        = barButton(QStringLiteral("📂"), QStringLiteral("Open"), QStringLiteral("sheetOpenButton"));
    connect(pdf, &QToolButton::clicked, this, &ZamkoSheetScreen::exportToPdf);
    connect(save, &QToolButton::clicked, this, &ZamkoSheetScreen::saveSheet);
    connect(open, &QToolButton::clicked, this, &ZamkoSheetScreen::loadSheet);
    QToolButton *back = backButton(this, QStringLiteral("sheetBack"));
    // Flat like the bar's other buttons, white on the bar's blue.
    back->setAutoRaise(true);
    row->addWidget(back);
    row->addWidget(new GlyphLabel(QStringLiteral("▦")));
    row->addWidget(title);
    row->addSpacing(16);
    row->addWidget(m_nameField);
    row->addStretch(1);
    for (QToolButton *button : {pdf, save, open})
        row->addWidget(button);
    return bar;
}

QWidget *ZamkoSheetScreen::buildToolbar()
{
    QHBoxLayout *row = nullptr;
    QWidget *bar = band(QStringLiteral("sheetToolbar"), 48, "page", row);
    // The sheet keeps the styles a file brings but does not set them.
    const auto style = [this](const QString &glyph, const QString &what, const QString &name) {
        QToolButton *button = barButton(glyph, what, name);
        connect(button, &QToolButton::clicked, this, [this, what] {
            MessageComponent::nothingDone(this, what + QStringLiteral(" styling"));
        });
        return button;
    };
    row->addWidget(style(QStringLiteral("B"), QStringLiteral("Bold"), QStringLiteral("sheetBold")));
    row->addWidget(
        style(QStringLiteral("I"), QStringLiteral("Italic"), QStringLiteral("sheetItalic")));
    row->addWidget(
        style(QStringLiteral("U"), QStringLiteral("Underline"), QStringLiteral("sheetUnderline")));
    auto *divider = new QFrame;
    divider->setObjectName(QStringLiteral("sheetToolbarDivider"));
    divider->setFrameShape(QFrame::VLine);
    divider->setProperty("look", "rule");
    divider->setFixedHeight(24);
    row->addWidget(divider);
    QToolButton *zoomOut = barButton(
        QStringLiteral("−"), QStringLiteral("Zoom out"), QStringLiteral("sheetZoomOut"));
    QToolButton *zoomIn
        = barButton(QStringLiteral("+"), QStringLiteral("Zoom in"), QStringLiteral("sheetZoomIn"));
    m_zoomLabel = new GlyphLabel;
    m_zoomLabel->setObjectName(QStringLiteral("sheetZoomLabel"));
    connect(zoomOut, &QToolButton::clicked, this, [this] { setZoom(m_sheet.zoom - 0.1); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { setZoom(m_sheet.zoom + 0.1); });
    row->addWidget(zoomOut);
    row->addWidget(m_zoomLabel);
    row->addWidget(zoomIn);
    row->addStretch(1);
    return bar;
}

QWidget *ZamkoSheetScreen::buildFormulaBar()
{
    QHBoxLayout *row = nullptr;
    QWidget *bar = band(QStringLiteral("sheetFormulaBar"), 40, "page", row);
    m_address = new GlyphLabel(QStringLiteral("A1"));
    m_address->setObjectName(QStringLiteral("sheetAddressLabel"));
    m_address->setFixedWidth(80);
    TextLook::set(m_address, "text", true);
    m_formula = new QLineEdit;
    m_formula->setObjectName(QStringLiteral("sheetFormulaField"));
    m_formula->setPlaceholderText(QStringLiteral("Enter formula or value"));
    // Only Enter writes the field into the sheet; typing alone changes nothing there.
    connect(m_formula, &QLineEdit::returnPressed, this, &ZamkoSheetScreen::submitFormula);
    row->addWidget(m_address);
    row->addWidget(new GlyphLabel(QStringLiteral("ƒx")));
    row->addWidget(m_formula, 1);
    return bar;
}

QWidget *ZamkoSheetScreen::buildStatusBar()
{
    QHBoxLayout *row = nullptr;
    QWidget *bar = band(QStringLiteral("sheetStatusBar"), 24, "page", row);
    auto *tick = new GlyphLabel(QStringLiteral("✔"));
    TextLook::set(tick, "positive");
    auto *ready = new GlyphLabel(QStringLiteral("Ready"));
    m_cellCount = new GlyphLabel;
    m_cellCount->setObjectName(QStringLiteral("sheetCellCount"));
    m_size = new GlyphLabel;
    m_size->setObjectName(QStringLiteral("sheetSize"));
    row->addWidget(tick);
    row->addWidget(ready);
    row->addStretch(1);
    row->addWidget(m_cellCount);
    row->addSpacing(16);
    row->addWidget(m_size);
    return bar;
}

// Writes the sheet but does not tell the grid: an edit made in the grid arrives here through
// cellEdited, while submitFormula adds the cellChanged call itself.
void ZamkoSheetScreen::updateCell(const QString &address, const QString &text)
{
    m_sheet.setCell(address, text);
    refreshStatus();
}

// m_selected is the target submitFormula writes to, so it is set together with the address label
// and the formula text; the three have to describe the same cell.
void ZamkoSheetScreen::selectCell(const QString &address)
{
    m_selected = address;
    m_address->setText(address);
    m_formula->setText(m_sheet.cell(address));
    m_grid->setSelectedCell(address);
}

void ZamkoSheetScreen::submitFormula()
{
    // Without a selected cell there is no address to write to, so Enter does nothing.
    if (m_selected.isEmpty())
        return;
    updateCell(m_selected, m_formula->text());
    m_grid->cellChanged(m_selected);
}

void ZamkoSheetScreen::setZoom(double zoom)
{
    // Holds the zoom between 50% and 200%: a step up from 2.0 asks for 2.1 and gets 2.0.
    m_sheet.zoom = std::clamp(zoom, 0.5, 2.0);
    m_grid->sheetChanged();
    refreshStatus();
}

void ZamkoSheetScreen::refreshStatus()
{
    // Rounds because steps of 0.1 are not exact in binary: a zoom a hair above or below 0.7 still
    // reads 70%.
    m_zoomLabel->setText(QString::number(std::lround(m_sheet.zoom * 100)) + QStringLiteral("%"));
    m_cellCount->setText(QStringLiteral("Cells: ") + QString::number(m_sheet.cells.size()));
    m_size->setText(QStringLiteral("%1R × %2C").arg(m_sheet.rows).arg(m_sheet.columns));
}

// Saving and export each replace an empty name with their own: "Unknown" for a saved sheet,
// "ZamkoSheet" for a PDF.
QString ZamkoSheetScreen::organizationName() const
{
    return OrganizationMap::text(m_organization, OrganizationMap::kName);
}

void ZamkoSheetScreen::saveSheet()
{
    const QString path = m_saveDialog(this, QStringLiteral("Save ZamkoSheet"),
        m_sheet.sheetName + QStringLiteral(".kbz"), QStringLiteral("ZamkoSheet (*.kbz)"));
    // An empty path means the dialog was cancelled; nothing is written and fileWorkFinished is not
    // emitted.
    if (path.isEmpty())
        return;
    const QString name = organizationName();
    // The job captures copies and not `this`, so edits made while it runs do not reach the file
    // being written.
    runAsync(
        this,
        [path, sheet = m_sheet, company = name.isEmpty() ? QStringLiteral("Unknown") : name] {
            SheetFile::save(path, sheet, company);
        },
        [this](const AsyncResult<void> &result) {
            if (result.ok())
                MessageComponent::success(this, QStringLiteral("Sheet saved successfully"));
            else
                MessageComponent::error(this, QStringLiteral("Error: ") + result.error());
            // Emitted after success and failure alike, once the message has been raised.
            emit fileWorkFinished();
        });
}

void ZamkoSheetScreen::loadSheet()
{
    const QString path = m_openDialog(
        this, QStringLiteral("Open ZamkoSheet"), {}, QStringLiteral("ZamkoSheet (*.kbz)"));
    if (path.isEmpty())
        return;
    runAsync(
        this, [path, current = m_sheet] { return SheetFile::load(path, current); },
        [this](const AsyncResult<SheetDocument> &result) {
            // The sheet on screen is replaced only when the load succeeds; after an error it stays
            // as it was.
            if (result.ok()) {
                applyLoaded(result.value());
                MessageComponent::success(this, QStringLiteral("Sheet loaded successfully"));
            } else {
                MessageComponent::error(this, QStringLiteral("Error: ") + result.error());
            }
            emit fileWorkFinished();
        });
}

// Takes the loaded document as a whole in place of the current one, then brings the name field,
// the grid and the status labels into line with it.
void ZamkoSheetScreen::applyLoaded(const SheetDocument &sheet)
{
    m_sheet = sheet;
    // Without the blocker, setText would fire textChanged and send the name back into m_sheet,
    // which already holds it. It lasts to the end of the function.
    const QSignalBlocker quiet(m_nameField);
    m_nameField->setText(m_sheet.sheetName);
    m_grid->sheetChanged();
    refreshStatus();
}

void ZamkoSheetScreen::exportToPdf()
{
    const QString path = m_saveDialog(this, QStringLiteral("Export to PDF"),
        m_sheet.sheetName + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    MessageComponent::info(this, QStringLiteral("Generating PDF via C++..."));
    const QString name = organizationName();
    runAsync(
        this,
        [path, cells = m_sheet.cells, rows = m_sheet.rows, columns = m_sheet.columns,
            sheetName = m_sheet.sheetName,
            company = name.isEmpty() ? QStringLiteral("ZamkoSheet") : name] {
            return SheetPdfFFI::exportSheetToPdf(cells, columns, company, path, rows, sheetName);
        },
        [this](const AsyncResult<std::optional<QString>> &result) {
            // Three outcomes: the job itself failed, the exporter returned an error text, or it
            // returned an empty optional, which means success. An optional holding an empty string
            // would still count as a failure, since only its presence is tested.
            if (!result.ok())
                MessageComponent::error(this, QStringLiteral("Error: ") + result.error());
            else if (result.value())
                MessageComponent::error(
                    this, QStringLiteral("PDF export failed: ") + *result.value());
            else
                MessageComponent::success(this, QStringLiteral("PDF exported successfully"));
            emit fileWorkFinished();
        });
}

} // namespace torvane
