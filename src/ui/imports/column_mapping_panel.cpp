/*
 * Draws the column mapping step from an ExcelImportState as it stands when the panel is built. The
 * constructor stacks the title row, the mapping rows, the data preview and the start button. The
 * panel keeps no copy of the state and does not change it: clicks leave through the Actions
 * callbacks, and showing a changed state takes a new panel. The callbacks are called without a
 * check, so the caller must fill all three.
 */
#include "ui/imports/column_mapping_panel.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/imports/excel_import_state.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// A null `look` leaves the property unset, so the label keeps its default style.
QLabel *panelLabel(const QString &text, const char *look, QWidget *parent)
{
    auto *label = new GlyphLabel(text, parent);
    if (look)
        label->setProperty("look", look);
    return label;
}

// Chips wrapped over as many lines as needed: a word-wrapped run of tinted spans.
QLabel *chips(
    const QStringList &texts, AppTheme::Role role, const QString &objectName, QWidget *parent)
{
    // Both colours are read once and written into the markup, so existing chips keep them until
    // they are built again.
    const QColor accent = AppTheme::color(role, parent);
    // Worked per channel: an accent of 80 on a card of 240 gives (80 + 7 * 240) / 8 = 220, close
    // to the card with a hint of the accent.
    const QColor card = AppTheme::color(AppTheme::Role::Card, parent);
    // Rich text has no alpha: the tint is the accent mixed one part in eight with the card.
    const QString tint = QColor((accent.red() + 7 * card.red()) / 8,
        (accent.green() + 7 * card.green()) / 8, (accent.blue() + 7 * card.blue()) / 8)
                             .name();
    QStringList spans;
    // Headers come from the user's file, so they are escaped: "A<B" shows as typed instead of
    // being read as markup. Passing the three values to one arg call also keeps a "%1" inside a
    // header from being replaced.
    for (const QString &text : texts)
        spans << QStringLiteral("<span style='color:%1; background:%2;'>&nbsp;%3&nbsp;</span>")
                     .arg(accent.name(), tint, text.toHtmlEscaped());
    // The plain space between spans gives the word wrap a place to break; the non-breaking spaces
    // inside them only pad the tint.
    auto *label = new GlyphLabel(spans.join(QStringLiteral(" ")), parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // Keeps the texts as given, without markup or escaping, for code that needs to read them back
    // from the label.
    label->setProperty("chips", texts);
    return label;
}

// Titles stretch and arrows do not, the same pattern as the field rows in mappingSections, which
// is what lines the headings up with the fields below.
QWidget *headerBar(QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setProperty("look", "mappingHead");
    auto *row = new QHBoxLayout(bar);
    const QStringList titles {"Field Name", "Mapped Column", "Sample Data"};
    for (int i = 0; i < titles.size(); ++i) {
        if (i > 0)
            row->addWidget(panelLabel(QStringLiteral("→"), nullptr, bar));
        row->addWidget(panelLabel(titles[i], "strong", bar), 1);
    }
    return bar;
}

} // namespace

ColumnMappingPanel::ColumnMappingPanel(
    const ExcelImportState &state, const Actions &actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("columnMappingPanel"));
    auto *column = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(panelLabel(QStringLiteral("🗺"), "positive", this));
    top->addWidget(
        panelLabel(QStringLiteral("Column Mapping - Map Your Excel Columns"), "sheetTitle", this),
        1);
    auto *autoMap = new QPushButton(QStringLiteral("🪄 Auto Map"), this);
    autoMap->setObjectName(QStringLiteral("autoMapButton"));
    autoMap->setFlat(true);
    // The handler holds its own copy of the callbacks, because `actions` is a reference that may
    // name a temporary gone by the time of the click.
    connect(autoMap, &QPushButton::clicked, this, [actions] { actions.autoMap(); });
    top->addWidget(autoMap);
    column->addLayout(top);
    column->addWidget(
        panelLabel(QStringLiteral("Select which Excel columns contain your data:"), "muted", this));
    column->addWidget(mappingSections(state, actions));
    column->addWidget(preview(state));

    auto *summary = new QFrame(this);
    summary->setObjectName(QStringLiteral("importSummary"));
    summary->setProperty("look", "card");
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->addWidget(panelLabel(QStringLiteral("Import Summary"), "strong", summary));
    auto *start = new QPushButton(QStringLiteral("▶ Start Import"), summary);
    start->setObjectName(QStringLiteral("startImportButton"));
    start->setMinimumHeight(44);
    start->setProperty("look", "primary");
    start->setProperty("tone", "positive");
    connect(start, &QPushButton::clicked, this, [actions] { actions.start(); });
    summaryColumn->addWidget(start);
    column->addWidget(summary);
}

// Lays out one block per section of the chosen import type, and in it one row per field: name,
// mapped column, sample value. Without an import type there are no fields to list, so a hint takes
// their place, while the preview and start button are still drawn by the constructor.
QWidget *ColumnMappingPanel::mappingSections(const ExcelImportState &state, const Actions &actions)
{
    auto *area = new QWidget(this);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    if (!state.importType) {
        column->addWidget(
            panelLabel(QStringLiteral("Please select an import data type first"), "muted", area));
        return area;
    }
    for (const SpreadsheetColumnMapping::Section &section :
        SpreadsheetColumnMapping::sections(*state.importType)) {
        column->addWidget(panelLabel(section.title, "strong", area));
        column->addWidget(headerBar(area));
        for (const QString &field : section.fields) {
            auto *row = new QHBoxLayout;
            row->addWidget(panelLabel(field, nullptr, area), 1);
            row->addWidget(panelLabel(QStringLiteral("→"), nullptr, area));
            // An unmapped field has no value here: the button reads "Select Column" and its
            // "blank" property is true.
            const std::optional<QString> mapped = state.mapping.column(field);
            auto *box = new QPushButton(
                mapped.value_or(QStringLiteral("Select Column")) + QStringLiteral("  ⌄"), area);
            // The field label is part of the name, which tells the otherwise alike buttons of the
            // rows apart.
            box->setObjectName(QStringLiteral("mappedColumn:") + field);
            box->setProperty("look", "mappingBox");
            box->setProperty("blank", !mapped);
            // The field is captured by value, since the loop variable refers to another field by
            // the time of a click.
            connect(box, &QPushButton::clicked, this,
                [actions, field] { actions.chooseColumn(field); });
            row->addWidget(box, 1);
            row->addWidget(panelLabel(QStringLiteral("→"), nullptr, area));
            // The value is looked up afresh from the mapping, headers and sample rows, so it
            // follows the mapping at each rebuild. Without one, the words "Sample Data" stand in
            // and the box is marked blank.
            const std::optional<QString> sample
                = state.mapping.sampleValue(field, state.columnHeaders, state.sampleRows);
            auto *sampleBox
                = panelLabel(sample.value_or(QStringLiteral("Sample Data")), "sampleBox", area);
            sampleBox->setProperty("blank", !sample);
            sampleBox->setObjectName(QStringLiteral("sampleValue:") + field);
            row->addWidget(sampleBox, 1);
            column->addLayout(row);
        }
    }
    return area;
}

// Each part depends on its own data: sheet names, headers and sample rows are tested separately,
// so the sheet names of a file whose headers could not be read are still listed.
QWidget *ColumnMappingPanel::preview(const ExcelImportState &state)
{
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("dataPreview"));
    box->setProperty("look", "previewBox");
    auto *column = new QVBoxLayout(box);
    column->addWidget(panelLabel(QStringLiteral("👁 Data Preview"), "strong", box));
    if (!state.sheetNames.isEmpty()) {
        column->addWidget(panelLabel(
            QStringLiteral("Found Sheets (%1):").arg(state.sheetNames.size()), nullptr, box));
        column->addWidget(chips(state.sheetNames, AppTheme::Role::Link, "sheetChips", box));
    }
    if (!state.columnHeaders.isEmpty()) {
        auto *count = panelLabel(
            QStringLiteral("Columns (%1):").arg(state.columnHeaders.size()), nullptr, box);
        count->setObjectName(QStringLiteral("columnCount"));
        column->addWidget(count);
        column->addWidget(chips(state.columnHeaders, AppTheme::Role::Positive, "columnChips", box));
    }
    // Without sample rows the box ends with this hint and no table is made.
    if (state.sampleRows.isEmpty()) {
        column->addWidget(
            panelLabel(QStringLiteral("No preview data available. Please select a file first."),
                "muted", box));
        return box;
    }
    column->addWidget(panelLabel(QStringLiteral("Found Data:"), nullptr, box));
    // The table is cut to what fits the card: 14 headers and 30 sample rows give 10 columns and 5
    // rows, while 3 headers and 2 rows are shown whole. The counts above still give the full
    // number of columns.
    const int columns = int(std::min<qsizetype>(state.columnHeaders.size(), kPreviewColumns));
    const int rows = int(std::min<qsizetype>(state.sampleRows.size(), 5));
    auto *table = new QTableWidget(rows, columns, box);
    table->setObjectName(QStringLiteral("previewTable"));
    table->setHorizontalHeaderLabels(state.columnHeaders.mid(0, columns));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setProperty("look", "mappingHeader");
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(40);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTextElideMode(Qt::ElideRight);
    // A sample row shorter than the header row is allowed: value() returns an empty default past
    // its end, where indexing would not be valid. The table owns the items.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            table->setItem(r, c, new QTableWidgetItem(state.sampleRows[r].value(c)));
    // The vertical scroll bar is off, so the height has to hold all rows: the header plus, for 5
    // rows, 5 * 40 + 4 = 204 pixels. The 40 must stay equal to the default section size set above.
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + rows * 40 + 4);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(table);
    return box;
}

} // namespace torvane
