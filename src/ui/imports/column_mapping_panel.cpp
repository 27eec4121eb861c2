#include "ui/imports/column_mapping_panel.h"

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

const QString kGreen = QStringLiteral("#217346");

QLabel *panelLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(style);
    return label;
}

// Chips wrapped over as many lines as needed: a word-wrapped run of tinted spans.
QLabel *chips(
    const QStringList &texts, const QString &color, const QString &objectName, QWidget *parent)
{
    const QColor accent(color);
    // Rich text has no alpha: the tint is the accent mixed one part in eight with white.
    const QString tint = QColor(
        (accent.red() + 7 * 255) / 8, (accent.green() + 7 * 255) / 8, (accent.blue() + 7 * 255) / 8)
                             .name();
    QStringList spans;
    for (const QString &text : texts)
        spans << QStringLiteral("<span style='color:%1; background:%2;'>&nbsp;%3&nbsp;</span>")
                     .arg(color, tint, text.toHtmlEscaped());
    auto *label = new QLabel(spans.join(QStringLiteral(" ")), parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setProperty("chips", texts);
    return label;
}

QWidget *headerBar(QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setStyleSheet(QStringLiteral("background: #E8F5E9; border-radius: 8px;"));
    auto *row = new QHBoxLayout(bar);
    const QStringList titles {"Field Name", "Mapped Column", "Sample Data"};
    for (int i = 0; i < titles.size(); ++i) {
        if (i > 0)
            row->addWidget(panelLabel(QStringLiteral("→"), QString(), bar));
        row->addWidget(panelLabel(titles[i], QStringLiteral("font-weight: 600;"), bar), 1);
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
    top->addWidget(
        panelLabel(QStringLiteral("🗺"), QStringLiteral("color: %1;").arg(kGreen), this));
    top->addWidget(panelLabel(QStringLiteral("Column Mapping - Map Your Excel Columns"),
                       QStringLiteral("font-weight: bold; font-size: 16px;"), this),
        1);
    auto *autoMap = new QPushButton(QStringLiteral("🪄 Auto Map"), this);
    autoMap->setObjectName(QStringLiteral("autoMapButton"));
    autoMap->setFlat(true);
    connect(autoMap, &QPushButton::clicked, this, [actions] { actions.autoMap(); });
    top->addWidget(autoMap);
    column->addLayout(top);
    column->addWidget(panelLabel(QStringLiteral("Select which Excel columns contain your data:"),
        QStringLiteral("color: #757575;"), this));
    column->addWidget(mappingSections(state, actions));
    column->addWidget(preview(state));

    auto *summary = new QFrame(this);
    summary->setObjectName(QStringLiteral("importSummary"));
    summary->setStyleSheet(QStringLiteral("#importSummary { background: white; border: 1px solid "
                                          "#E0E0E0; border-radius: 12px; }"));
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->addWidget(panelLabel(
        QStringLiteral("Import Summary"), QStringLiteral("font-weight: bold;"), summary));
    auto *start = new QPushButton(QStringLiteral("▶ Start Import"), summary);
    start->setObjectName(QStringLiteral("startImportButton"));
    start->setMinimumHeight(44);
    start->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; "
                                        "border-radius: 10px; font-weight: 600; }")
                             .arg(kGreen));
    connect(start, &QPushButton::clicked, this, [actions] { actions.start(); });
    summaryColumn->addWidget(start);
    column->addWidget(summary);
}

QWidget *ColumnMappingPanel::mappingSections(const ExcelImportState &state, const Actions &actions)
{
    auto *area = new QWidget(this);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    if (!state.importType) {
        column->addWidget(panelLabel(QStringLiteral("Please select an import data type first"),
            QStringLiteral("color: #757575;"), area));
        return area;
    }
    for (const SpreadsheetColumnMapping::Section &section :
        SpreadsheetColumnMapping::sections(*state.importType)) {
        column->addWidget(panelLabel(section.title, QStringLiteral("font-weight: 600;"), area));
        column->addWidget(headerBar(area));
        for (const QString &field : section.fields) {
            auto *row = new QHBoxLayout;
            row->addWidget(panelLabel(field, QString(), area), 1);
            row->addWidget(panelLabel(QStringLiteral("→"), QString(), area));
            const std::optional<QString> mapped = state.mapping.column(field);
            auto *box = new QPushButton(
                mapped.value_or(QStringLiteral("Select Column")) + QStringLiteral("  ⌄"), area);
            box->setObjectName(QStringLiteral("mappedColumn:") + field);
            box->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px 10px; "
                                              "border: 1px solid #E0E0E0; border-radius: 8px; "
                                              "color: %1; }")
                                   .arg(mapped ? "#212121" : "#9E9E9E"));
            connect(box, &QPushButton::clicked, this,
                [actions, field] { actions.chooseColumn(field); });
            row->addWidget(box, 1);
            row->addWidget(panelLabel(QStringLiteral("→"), QString(), area));
            const std::optional<QString> sample
                = state.mapping.sampleValue(field, state.columnHeaders, state.sampleRows);
            auto *sampleBox = panelLabel(sample.value_or(QStringLiteral("Sample Data")),
                QStringLiteral("padding: 6px 10px; border-radius: 8px; background: %1; color: %2;")
                    .arg(sample ? "#E3F2FD" : "#F5F5F5", sample ? "#212121" : "#9E9E9E"),
                area);
            sampleBox->setObjectName(QStringLiteral("sampleValue:") + field);
            row->addWidget(sampleBox, 1);
            column->addLayout(row);
        }
    }
    return area;
}

QWidget *ColumnMappingPanel::preview(const ExcelImportState &state)
{
    auto *box = new QFrame(this);
    box->setObjectName(QStringLiteral("dataPreview"));
    box->setStyleSheet(
        QStringLiteral("#dataPreview { background: #F5F5F5; border-radius: 12px; }"));
    auto *column = new QVBoxLayout(box);
    column->addWidget(
        panelLabel(QStringLiteral("👁 Data Preview"), QStringLiteral("font-weight: 600;"), box));
    if (!state.sheetNames.isEmpty()) {
        column->addWidget(panelLabel(
            QStringLiteral("Found Sheets (%1):").arg(state.sheetNames.size()), QString(), box));
        column->addWidget(chips(state.sheetNames, QStringLiteral("#3B82F6"), "sheetChips", box));
    }
    if (!state.columnHeaders.isEmpty()) {
        auto *count = panelLabel(
            QStringLiteral("Columns (%1):").arg(state.columnHeaders.size()), QString(), box);
        count->setObjectName(QStringLiteral("columnCount"));
        column->addWidget(count);
        column->addWidget(chips(state.columnHeaders, kGreen, "columnChips", box));
    }
    if (state.sampleRows.isEmpty()) {
        column->addWidget(
            panelLabel(QStringLiteral("No preview data available. Please select a file first."),
                QStringLiteral("color: #757575;"), box));
        return box;
    }
    column->addWidget(panelLabel(QStringLiteral("Found Data:"), QString(), box));
    const int columns = int(std::min<qsizetype>(state.columnHeaders.size(), kPreviewColumns));
    const int rows = int(std::min<qsizetype>(state.sampleRows.size(), 5));
    auto *table = new QTableWidget(rows, columns, box);
    table->setObjectName(QStringLiteral("previewTable"));
    table->setHorizontalHeaderLabels(state.columnHeaders.mid(0, columns));
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #E8F5E9; color: %1; font-weight: 600; }")
            .arg(kGreen));
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(40);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTextElideMode(Qt::ElideRight);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            table->setItem(r, c, new QTableWidgetItem(state.sampleRows[r].value(c)));
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + rows * 40 + 4);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(table);
    return box;
}

} // namespace torvane
