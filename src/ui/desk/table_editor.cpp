/*
 * Shows the rows of one chosen table in a grid, with a sidebar to pick the table and a second tab
 * for its columns. Picking a label runs loadTableData, which reads at once or through runAsync and
 * hands the rows to applyLoad; that fills the model and refreshes the widgets. The tabs come from
 * builder callbacks, so the refresh methods first check that their widgets exist. m_loadSerial
 * numbers the loads, and a late result or a late cell edit is dropped when the number has moved
 * on. Presses on the grid are handled in eventFilter, not by the view.
 */
#include "ui/desk/table_editor.h"

#include "services/desk/table_catalogue.h"
#include "services/desk/table_row_search.h"
#include "ui/desk/record_detail_dialogs.h"
#include "ui/desk/table_grid_delegate.h"
#include "ui/desk/table_grid_model.h"
#include "ui/foundation/back_button.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/navigation/destination_registry.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {
namespace {

// The rows of a load with the search texts made from them, so one result of the asynchronous job
// carries both.
struct LoadedTable
{
    TableLoad load;
    QStringList texts;
};

// eventFilter measures a cell's text in this font to tell a press on the text from one beside it.
// It has to agree with the font the cells are drawn in, or the measured area and the visible text
// part.
QFont cellFont(const QWidget *grid)
{
    QFont font = grid->font();
    font.setPointSize(10);
    font.setWeight(QFont::Medium);
    return font;
}

QWidget *card(const QString &objectName, QWidget *parent = nullptr)
{
    auto *box = new QWidget(parent);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "dashboardCard");
    return box;
}

} // namespace

TableEditor::TableEditor(QWidget *parent)
    : QWidget(parent)
    , m_model(new TableGridModel(this))
    , m_delegate(new TableGridDelegate(this))
    , m_masterTables(TableCatalogue::masterLabels())
    , m_transactionTables(TableCatalogue::transactionLabels())
{
    setObjectName(QStringLiteral("TableEditor"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "page");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    QWidget *page = card(QStringLiteral("tableEditorCard"));
    outer->addWidget(page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildTopBar());
    // The builders store plain pointers to their widgets, such as m_grid and m_columnLines, and
    // later calls go on using them, so a page has to stay alive once it is built.
    m_tabs = new CentralizedTabBarView(
        {{QStringLiteral("Table View"), {}, [this] { return buildTableViewTab(); }},
            {QStringLiteral("Edit Mode"), {}, [this] { return buildEditModeTab(); }}},
        CentralizedTabBarView::Pages::Kept, page);
    m_tabs->setObjectName(QStringLiteral("tableEditorTabs"));
    column->addWidget(m_tabs, 1);
    loadTableData();
}

void TableEditor::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("TableEditor"), [](const DestinationArgs &) { return new TableEditor; });
}

const QStringList &TableEditor::columns() const
{
    return m_model->columns();
}

QString TableEditor::restrictedCell() const
{
    return m_delegate->marks().restrictedCell;
}

QWidget *TableEditor::buildTopBar()
{
    auto *bar = new QWidget;
    auto *line = new QHBoxLayout(bar);
    line->setContentsMargins(12, 8, 12, 0);
    line->addWidget(backButton(this, QStringLiteral("tableEditorBack")));
    line->addStretch(1);
    return bar;
}

QWidget *TableEditor::buildSidebar()
{
    auto *side = new QWidget;
    side->setObjectName(QStringLiteral("tablesSidebar"));
    side->setFixedWidth(250);
    side->setAttribute(Qt::WA_StyledBackground);
    side->setProperty("look", "tablesSidebar");
    auto *column = new QVBoxLayout(side);
    auto *newTable = new QPushButton(QStringLiteral("New table"));
    newTable->setObjectName(QStringLiteral("newTableButton"));
    newTable->setFixedHeight(36);
    connect(newTable, &QPushButton::clicked, this, &TableEditor::createNewTable);
    column->addWidget(newTable);

    auto *switchBox = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Data Tables"));
    TextLook::set(title, "text", true);
    texts->addWidget(title);
    texts->addWidget(new GlyphLabel(QStringLiteral("Show transaction tables")));
    switchBox->addLayout(texts, 1);
    m_switch = new QCheckBox;
    m_switch->setObjectName(QStringLiteral("transactionTablesSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Show transaction tables"));
    // The switch changes which labels are listed, not the open table: m_selected stays, even when
    // its label is no longer in the list.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        m_showTransactionTables = on;
        refreshSidebar();
    });
    switchBox->addWidget(m_switch);
    column->addLayout(switchBox);

    m_tableSearch = new QLineEdit;
    m_tableSearch->setObjectName(QStringLiteral("tableSearchField"));
    m_tableSearch->setPlaceholderText(QStringLiteral("Search tables..."));
    connect(m_tableSearch, &QLineEdit::textChanged, this, &TableEditor::refreshSidebar);
    column->addWidget(m_tableSearch);

    m_tableList = new QListWidget;
    m_tableList->setObjectName(QStringLiteral("tableList"));
    m_tableList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableList->setFocusPolicy(Qt::NoFocus);
    m_tableList->setProperty("look", "tableList");
    // selectTable clears the list and so deletes the clicked item; text() returns a copy, so the
    // label lasts through the call.
    connect(m_tableList, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { selectTable(item->text()); });
    column->addWidget(m_tableList, 1);
    refreshSidebar();
    return side;
}

// m_area holds the progress page at index 0 and the grid at index 1, and showTableState picks by
// these numbers, so the order of the two addWidget calls matters. The closing showTableState
// brings the new page up to date with a load that may have started or ended before it was built.
QWidget *TableEditor::buildTableViewTab()
{
    auto *tab = new QWidget;
    auto *line = new QHBoxLayout(tab);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(buildSidebar());

    auto *right = new QVBoxLayout;
    auto *titleLine = new QHBoxLayout;
    m_title = new GlyphLabel;
    m_title->setObjectName(QStringLiteral("tableTitle"));
    TextLook::set(m_title, TypeScale::Size::Headline, "text", true);
    titleLine->addWidget(m_title, 1);
    auto *addRow = new QToolButton;
    addRow->setObjectName(QStringLiteral("addRowButton"));
    addRow->setText(QStringLiteral("+"));
    addRow->setToolTip(QStringLiteral("Add Row"));
    connect(addRow, &QToolButton::clicked, this, &TableEditor::addNewRow);
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setText(QStringLiteral("⟳"));
    refresh->setToolTip(QStringLiteral("Refresh"));
    connect(refresh, &QToolButton::clicked, this, &TableEditor::loadTableData);
    titleLine->addWidget(addRow);
    titleLine->addWidget(refresh);
    right->addLayout(titleLine);

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("tableDataSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search table data..."));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &query) {
        m_model->setQuery(query);
        showTableState();
    });
    right->addWidget(m_search);

    m_area = new QStackedWidget;
    auto *progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("tableLoadingIndicator"));
    progress->setRange(0, 0);
    progress->setMaximumWidth(200);
    auto *progressPage = new QWidget;
    auto *progressLine = new QHBoxLayout(progressPage);
    progressLine->addWidget(progress);
    m_area->addWidget(progressPage);

    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("tableGrid"));
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(m_delegate);
    // Without tracking, the viewport gets move events only while a button is held, and the hover
    // marks would not follow the mouse.
    m_grid->setMouseTracking(true);
    m_grid->setShowGrid(false);
    // The view neither selects nor edits on its own; presses go through eventFilter to tapCell.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(TableGridDelegate::kRowHeight);
    QHeaderView *header = m_grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultSectionSize(TableGridDelegate::kColumnWidth);
    header->setSectionsClickable(false);
    header->setTextElideMode(Qt::ElideRight);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setProperty("look", "tableHeader");
    m_grid->horizontalScrollBar()->setProperty("look", "tableScroll");
    m_grid->viewport()->installEventFilter(this);
    // A child of the viewport outside any layout, so its size is set by hand in showTableState and
    // on each viewport resize.
    m_emptyNote = new GlyphLabel(QStringLiteral("▦\nNo data available"), m_grid->viewport());
    m_emptyNote->setObjectName(QStringLiteral("emptyTableNote"));
    m_emptyNote->setAlignment(Qt::AlignCenter);
    TextLook::set(m_emptyNote, TypeScale::Size::Title, "muted");
    auto *gridBox = card(QStringLiteral("tableGridBox"));
    auto *gridLine = new QVBoxLayout(gridBox);
    gridLine->addWidget(m_grid);
    m_area->addWidget(gridBox);
    right->addWidget(m_area, 1);
    line->addLayout(right, 1);
    showTableState();
    return tab;
}

QWidget *TableEditor::buildEditModeTab()
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);

    QWidget *structure = card(QStringLiteral("tableStructureCard"));
    auto *structureColumn = new QVBoxLayout(structure);
    structureColumn->addWidget(new GlyphLabel(QStringLiteral("✎ Table Structure Editor")));
    auto *nameLine = new QHBoxLayout;
    nameLine->addWidget(new GlyphLabel(QStringLiteral("Table Name")), 1);
    auto *name = new QLineEdit;
    name->setObjectName(QStringLiteral("tableNameField"));
    name->setPlaceholderText(QStringLiteral("Enter table name"));
    nameLine->addWidget(name, 2);
    structureColumn->addLayout(nameLine);
    column->addWidget(structure);

    QWidget *columnsCard = card(QStringLiteral("columnConfigurationCard"));
    auto *columnsColumn = new QVBoxLayout(columnsCard);
    columnsColumn->addWidget(new GlyphLabel(QStringLiteral("▥ Column Configuration")));
    m_columnLines = new QVBoxLayout;
    columnsColumn->addLayout(m_columnLines);
    auto *add = new QPushButton(QStringLiteral("+ Add Column"));
    add->setObjectName(QStringLiteral("addColumnButton"));
    connect(add, &QPushButton::clicked, this, &TableEditor::addColumn);
    columnsColumn->addWidget(add, 0, Qt::AlignLeft);
    column->addWidget(columnsCard);
    column->addStretch(1);
    scroll->setWidget(inner);
    rebuildColumnLines();
    return scroll;
}

// Makes one line for each column of the model, from nothing every time. Calls before the Edit Mode
// tab is built do nothing, as that tab fills itself when it is made.
void TableEditor::rebuildColumnLines()
{
    if (!m_columnLines)
        return;
    // A line's own delete button may be what asked for this, so lines go once it has returned.
    while (QLayoutItem *item = m_columnLines->takeAt(0)) {
        if (QWidget *line = item->widget()) {
            // Hidden and detached at once, so old lines do not stand beside the new ones until
            // deleteLater takes effect.
            line->hide();
            line->setParent(nullptr);
            line->deleteLater();
        }
        delete item;
    }
    const QStringList names = m_model->columns();
    for (int i = 0; i < names.size(); ++i) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("columnLine"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setProperty("look", "docInfo");
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(16, 16, 16, 16);
        auto *name = new QLineEdit(names.at(i));
        name->setObjectName(QStringLiteral("columnNameField"));
        name->setPlaceholderText(QStringLiteral("Column Name"));
        name->setToolTip(QStringLiteral("Column Name"));
        auto *type = new QComboBox;
        type->addItems({"TEXT", "INTEGER", "REAL", "BLOB"});
        auto *remove = new QToolButton;
        remove->setObjectName(QStringLiteral("removeColumnButton"));
        remove->setText(QStringLiteral("🗑"));
        remove->setToolTip(QStringLiteral("Remove column"));
        remove->setAccessibleName(remove->toolTip());
        TextLook::set(remove, "negative");
        // The index is fixed when the line is made. It stays right because a removal rebuilds all
        // lines: once column 0 of 3 is gone, the former column 1 gets a button with index 0.
        connect(remove, &QToolButton::clicked, this, [this, i] { removeColumn(i); });
        line->addWidget(name, 1);
        line->addWidget(type);
        line->addWidget(remove);
        m_columnLines->addWidget(box);
    }
}

// Matches the typed text anywhere in a label without regard to case, so "tax" finds "Tax Account".
// An empty field, or none built yet, gives the whole list.
QStringList TableEditor::filteredTables() const
{
    const QStringList &base = m_showTransactionTables ? m_transactionTables : m_masterTables;
    const QString query = m_tableSearch ? m_tableSearch->text().toLower() : QString();
    if (query.isEmpty())
        return base;
    QStringList out;
    for (const QString &label : base)
        if (label.toLower().contains(query))
            out << label;
    return out;
}

void TableEditor::refreshSidebar()
{
    if (!m_tableList)
        return;
    m_tableList->clear();
    for (const QString &label : filteredTables()) {
        auto *item = new QListWidgetItem(label, m_tableList);
        item->setSelected(label == m_selected);
    }
}

void TableEditor::selectTable(const QString &label)
{
    m_selected = label;
    refreshSidebar();
    loadTableData();
}

void TableEditor::loadTableData()
{
    // A label the catalogue does not know starts no load and sends no loaded(); only the title and
    // the page are refreshed.
    if (!TableCatalogue::contains(m_selected)) {
        showTableState();
        return;
    }
    // Counted up for an immediate load too. If load 4 is still reading when the user picks another
    // table, that one is 5, and the result of 4 is dropped on arrival.
    const int serial = ++m_loadSerial;
    const QString label = m_selected;
    if (!TableCatalogue::readsStore(label)) {
        const TableLoad load = TableCatalogue::load(label);
        applyLoad(load.columns, load.rows, TableRowSearch::texts(load.rows));
        return;
    }
    m_loading = true;
    // While the rows are read, the new table's columns are already in place, so the Edit Mode
    // lines do not show those of the table before.
    m_model->setColumns(TableCatalogue::columnsOf(label));
    rebuildColumnLines();
    showTableState();
    runAsync(
        this,
        [label] {
            // The search texts are made in the job as well, which keeps that work out of the
            // result handler. The job uses only its own copy of the label and no member of the
            // widget.
            LoadedTable out {TableCatalogue::load(label), {}};
            out.texts = TableRowSearch::texts(out.load.rows);
            return out;
        },
        [this, serial, label](const AsyncResult<LoadedTable> &result) {
            // A later load has the screen now; this one's rows are for a table left behind.
            if (serial != m_loadSerial)
                return;
            // A failed load ends like an empty one: the table's columns without rows, the progress
            // page gone and loaded() sent.
            if (result.ok())
                applyLoad(
                    result.value().load.columns, result.value().load.rows, result.value().texts);
            else
                applyLoad(TableCatalogue::columnsOf(label), {}, {});
        });
}

// Both kinds of load end here. m_loading is cleared before showTableState, which chooses the page
// by it; this also ends the wait for a store read that an immediate load has overtaken. loaded()
// goes out last, when model and widgets agree.
void TableEditor::applyLoad(
    const QStringList &columns, const RowTable &rows, const QStringList &texts)
{
    m_model->setTable(columns, rows, texts);
    m_loading = false;
    rebuildColumnLines();
    showTableState();
    emit loaded();
}

// Copies the selected table, the loading flag and the model's count of shown rows to the widgets
// of the Table View tab, so it has to run after a change to any of them. m_title stands for the
// whole tab: while it is null, the others are not built either.
void TableEditor::showTableState()
{
    if (!m_title)
        return;
    m_title->setText(QStringLiteral("Table: ") + m_selected);
    m_area->setCurrentIndex(m_loading ? 0 : 1);
    m_emptyNote->setVisible(m_model->shownCount() == 0);
    m_emptyNote->setGeometry(m_grid->viewport()->rect());
}

// The number follows from the size of the list: with 6 labels the new one is new_table_7. It joins
// the master list, so it is not listed while the transaction tables are shown.
void TableEditor::createNewTable()
{
    m_masterTables << QStringLiteral("new_table_%1").arg(m_masterTables.size() + 1);
    refreshSidebar();
}

void TableEditor::addNewRow()
{
    const Row row {{QStringLiteral("ID"), QString::number(m_model->size() + 1)},
        {QStringLiteral("Name"), QStringLiteral("New User")},
        {QStringLiteral("Email"), QStringLiteral("new.user@example.com")},
        {QStringLiteral("Status"), QStringLiteral("Active")},
        {QStringLiteral("Created At"), QDate::currentDate().toString(Qt::ISODate)}};
    m_model->appendRow(row);
    showTableState();
}

// Opens the editor only when the press hit the text, the column takes edits and the model allows
// them for this row; otherwise the row is selected. Positions count the shown rows, from 0.
void TableEditor::tapCell(int position, int column, bool onText)
{
    const QString name = m_model->columns().value(column);
    if (onText && TableGridDelegate::takesEdits(name) && m_model->canEditShown(position))
        editCell(position, name);
    else
        selectRow(position);
}

void TableEditor::selectRow(int position)
{
    if (!RecordDetailDialogs::open(this, m_selected, m_model->shownRow(position)))
        MessageComponent::info(this, QStringLiteral("Selected row %1").arg(position + 1));
}

// Offers one cell's text in a centred sheet, where Save writes to the model and Cancel closes with
// an empty value. Group Account in Accounts and Parent Group in Group Accounts are locked: they
// get the shake instead, before any widget is made.
void TableEditor::editCell(int position, const QString &column)
{
    const bool locked
        = (m_selected == QLatin1String("Accounts") && column == QLatin1String("Group Account"))
        || (m_selected == QLatin1String("Group Accounts")
            && column == QLatin1String("Parent Group"));
    if (locked) {
        showRestrictedCellEffect(TableGridDelegate::cellKey(position, column));
        return;
    }
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("cellEditor"));
    content->setMinimumWidth(360);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 24, 24, 24);
    auto *title = new GlyphLabel(QStringLiteral("Edit ") + column);
    title->setObjectName(QStringLiteral("cellEditorTitle"));
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    layout->addWidget(title);
    layout->addWidget(new GlyphLabel(column));
    auto *field = new QLineEdit(m_model->shownText(position, column));
    field->setObjectName(QStringLiteral("cellEditorField"));
    layout->addWidget(field);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cellEditorCancel"));
    auto *save = new QPushButton(QStringLiteral("Save"));
    save->setObjectName(QStringLiteral("cellEditorSave"));
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, content,
        [content] { BottomSheet::of(content)->finish(QVariant()); });
    const int serial = m_loadSerial;
    connect(save, &QPushButton::clicked, this, [this, content, field, position, column, serial] {
        // A load that ended while the editor was open has replaced the row it was opened on.
        if (serial == m_loadSerial && position < m_model->shownCount()) {
            m_model->setCell(position, column, field->text());
            showTableState();
            MessageComponent::success(this, column + QStringLiteral(" updated successfully"));
        }
        // The sheet closes in either case; when another load has begun since it opened, the typed
        // text is dropped without a message.
        BottomSheet::of(content)->finish(true);
    });
    if (BottomSheet::open(this, content, {.placement = BottomSheet::Placement::Center}))
        field->setFocus();
}

void TableEditor::showRestrictedCellEffect(const QString &key)
{
    m_delegate->marks().restrictedCell = key;
    m_grid->viewport()->update();
    // Made at the first locked press: the constructor of a registered screen runs before it has a
    // parent, so no navigator, and no clock from one, could be found then. Later presses reuse it.
    if (!m_shake) {
        Navigator *navigator = Navigator::of(this);
        m_shake = new ClockAnimation(600, QEasingCurve::OutElastic,
            Clock::orSystem(navigator ? navigator->clock() : nullptr), this);
        connect(m_shake, &ClockAnimation::valueChanged, this, [this](qreal value) {
            m_delegate->marks().shake = value;
            m_grid->viewport()->update();
        });
        connect(m_shake, &ClockAnimation::finished, this, [this] {
            m_shake->setValue(0);
            m_delegate->marks().shake = 0;
            m_delegate->marks().restrictedCell.clear();
            m_grid->viewport()->update();
        });
    }
    // A press on another locked cell during a shake moves the mark to that cell and lets the
    // running animation go on; it is not started again.
    if (!m_shake->isRunning()) {
        m_shake->setValue(0);
        m_shake->forward();
    }
}

void TableEditor::addColumn()
{
    m_model->setColumns(m_model->columns() + QStringList {QStringLiteral("New Column")});
    rebuildColumnLines();
    showTableState();
}

void TableEditor::removeColumn(int position)
{
    QStringList names = m_model->columns();
    // The last column cannot be removed: from ID and Name the first removal leaves one, and the
    // next does nothing.
    if (names.size() <= 1)
        return;
    names.removeAt(position);
    m_model->setColumns(names);
    rebuildColumnLines();
    showTableState();
}

void TableEditor::setHover(const QString &cell, int row)
{
    TableGridDelegate::Marks &marks = m_delegate->marks();
    // The mouse sends many moves within one cell; only a change of cell or row repaints the
    // viewport. An empty key with row -1 means no hover.
    if (marks.hoveredCell == cell && marks.hoveredRow == row)
        return;
    marks.hoveredCell = cell;
    marks.hoveredRow = row;
    m_grid->viewport()->update();
}

// Turns the viewport's mouse events into hover marks and taps. A left press on a cell returns
// true, so the view does not handle it a second time; moves and presses of other buttons go on to
// the view.
bool TableEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_grid || watched != m_grid->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Leave)
        setHover({}, -1);
    if (event->type() == QEvent::Resize)
        m_emptyNote->setGeometry(m_grid->viewport()->rect());
    if (event->type() != QEvent::MouseMove && event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = m_grid->indexAt(at);
    if (!index.isValid()) {
        setHover({}, -1);
        return QWidget::eventFilter(watched, event);
    }
    const QString column = m_model->columns().value(index.column());
    if (event->type() == QEvent::MouseMove) {
        setHover(TableGridDelegate::cellKey(index.row(), column), index.row());
        return false;
    }
    if (mouse->button() != Qt::LeftButton)
        return false;
    // The cell's text (at least a small target, so an empty cell can be edited) takes the tap;
    // the space around it and the pencil select the row.
    const QRect cell = m_grid->visualRect(index);
    // The area takes the text's own width, but at least 40: a text 12 px wide can be pressed up to
    // 40 px from its left edge. The right end stops before the pencil, so a long text does not
    // cover it.
    const int textWidth = QFontMetrics(cellFont(m_grid)).horizontalAdvance(index.data().toString());
    const int textLeft = cell.left() + TableGridDelegate::kPadding;
    const int textRight = qMin(textLeft + qMax(textWidth, 40),
        cell.right() - TableGridDelegate::kPadding - TableGridDelegate::kPencilWidth);
    tapCell(index.row(), index.column(), at.x() >= textLeft && at.x() <= textRight);
    return true;
}

} // namespace torvane
