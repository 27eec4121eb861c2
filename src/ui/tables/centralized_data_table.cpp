/*
 * Shows rows in a QTableView whose model keeps no data but answers from the configuration last
 * given to setConfig, which either replaces everything or adds rows at the end. The delegate
 * paints text, chips, names and placeholders from that model, while action buttons and built cells
 * are real widgets, made as their rows come near the view. Scrolling, resizing and showing lead to
 * buildVisibleCells, which also asks for further rows; a fetch ends when setConfig is called
 * again. Sorting, fetching and row taps go to callbacks in the configuration, and the table does
 * not order rows itself.
 */
#include "ui/tables/centralized_data_table.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/placeholder_text.h"
#include "ui/foundation/type_scale.h"
#include "ui/foundation/widget_visibility.h"
#include "ui/tables/table_action_strip.h"
#include "ui/tables/table_cell_painter.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <random>
#include <utility>

namespace torvane {

namespace {

constexpr int kNumberWidth = 60;
constexpr int kActionsFlex = 2;
constexpr int kRowHeight = 48;
// Rows whose cell widgets are made before they scroll into view, and the rows made for a view
// not yet on screen (the rest of its screenful come as it is shown): a few, since every cell
// widget is styled as it is made.
constexpr int kCellRowsAhead = 3;
// Rows left below the view when the next ones are asked for.
constexpr int kFetchRowsAhead = 20;
constexpr int kChipRole = Qt::UserRole + 1;
// Which frame edges a cell draws: left, right and top.
constexpr int kFrameRole = Qt::UserRole + 2;
// Bits, so one cell can carry several edges: in a row that opens a frame the first cell gets 1 + 4
// = 5 and the last one 2 + 4 = 6.
constexpr int kFrameLeft = 1;
constexpr int kFrameRight = 2;
constexpr int kFrameTop = 4;
// The text a loading cell draws in place of its own, anew each frame.
constexpr int kPlaceholderRole = Qt::UserRole + 3;

QColor secondaryGrey()
{
    return AppTheme::color(AppTheme::Role::MutedText);
}

// The accent that marks state in lists: sorted column, focused row, totals.
QColor tableAccent()
{
    return AppTheme::color(AppTheme::Role::Brand);
}

} // namespace

// Answers straight from the table's configuration. Section 0 is the row number, sections 1 to n
// are the configured columns, and one more follows when there are actions. Since nothing is
// copied, a change of the configuration must be announced through reset or appended, or the view
// goes on with the old row count.
class DataTableModel : public QAbstractTableModel
{
public:
    explicit DataTableModel(CentralizedDataTable *table)
        : QAbstractTableModel(table)
        , m_table(table)
    { }

    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    // Rows `from` to `to` added at the end once `change` has run.
    void appended(int from, int to, const std::function<void()> &change)
    {
        // Qt wants the insertion announced while rowCount still gives the old number, so the
        // configuration is swapped between begin and end. Going from 20 rows to 25 comes in as 20
        // to 24; with no new rows it is 20 to 19, and the swap runs without an announcement.
        if (to >= from)
            beginInsertRows({}, from, to);
        change();
        if (to >= from)
            endInsertRows();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid())
            return 0;
        const auto &c = m_table->m_config;
        return c.isLoading ? qMax(0, c.shimmerRowCount) : m_table->rowCount();
    }

    bool canFetchMore(const QModelIndex &parent) const override
    {
        const auto &c = m_table->m_config;
        // m_fetching makes this false from the first request until the next setConfig, so the view
        // cannot ask twice for the same rows.
        return !parent.isValid() && c.onFetchMore && !c.isLoading && !m_table->m_fetching;
    }

    void fetchMore(const QModelIndex &parent) override
    {
        if (canFetchMore(parent))
            m_table->fetchMore();
    }

    int columnCount(const QModelIndex &parent = {}) const override
    {
        if (parent.isValid())
            return 0;
        const auto &c = m_table->m_config;
        // Three columns with actions make 1 + 3 + 1 = 5 sections, the buttons in section 4. The
        // number column counts even when it is not shown, because layoutColumns only hides it.
        return 1 + int(c.columns.size()) + (c.actions.isEmpty() ? 0 : 1);
    }

    // The chip or badged name a cell paints, when its column draws one for the row.
    std::optional<TableChipLook> rowChip(const QModelIndex &index) const
    {
        const TableColumnConfig *col = paintedColumn(index);
        if (!col || !col->rowChip)
            return std::nullopt;
        return col->rowChip(m_table->rowAt(index.row()));
    }
    std::optional<TableNameLook> rowName(const QModelIndex &index) const
    {
        const TableColumnConfig *col = paintedColumn(index);
        if (!col || !col->rowName)
            return std::nullopt;
        return col->rowName(m_table->rowAt(index.row()));
    }
    // Null for a row that shows placeholders, which keeps rowChip and rowName from being called
    // for it.
    const TableColumnConfig *paintedColumn(const QModelIndex &index) const
    {
        const bool placeholder = m_table->m_config.isLoading || m_table->isLoadingRow(index.row());
        return placeholder ? nullptr : column(index.column());
    }

    // Null stands for the number column and the actions column, so callers tell those two apart by
    // the section. The pointer leads into m_config and is good only until the next configuration
    // is set.
    const TableColumnConfig *column(int section) const
    {
        const auto &cols = m_table->m_config.columns;
        return section >= 1 && section <= cols.size() ? &cols[section - 1] : nullptr;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto &c = m_table->m_config;
        const int row = index.row();
        const TableColumnConfig *col = column(index.column());
        const bool placeholder = c.isLoading || m_table->isLoadingRow(row);
        switch (role) {
        case Qt::DisplayRole:
            if (placeholder)
                return {};
            if (index.column() == 0)
                return QString::number(row + 1);
            // The delegate paints chips and names from the look itself; their words are still
            // given here so that text() finds them.
            if (col && col->rowChip)
                return col->rowChip(m_table->rowAt(row)).text;
            if (col && col->rowName)
                return col->rowName(m_table->rowAt(row)).name;
            if (col && !col->cellBuilder) {
                const QString text
                    = CentralizedDataTable::cellText(*col, m_table->cellValue(row, index.column()));
                const auto mark = index.column() == 1 ? m_table->markOf(row) : std::nullopt;
                return mark && !mark->sign.isEmpty() ? mark->sign + QStringLiteral("  ") + text
                                                     : text;
            }
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == 0 || (col && col->isNumeric))
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case kPlaceholderRole:
            return placeholder ? m_table->placeholderText(row, index.column()) : QVariant();
        case Qt::ForegroundRole:
            // The first match wins: placeholder ink, the number column's grey, the chip's ink, the
            // role chosen for this row, the column's own role, then the normal text colour.
            if (placeholder)
                return m_table->placeholderInk(index.column());
            if (index.column() == 0)
                return secondaryGrey();
            if (col && col->rowChip)
                return AppTheme::color(col->rowChip(m_table->rowAt(row)).ink, m_table);
            if (col && col->cellRole && !placeholder)
                if (const auto role = col->cellRole(m_table->rowAt(row)))
                    return AppTheme::color(*role, m_table);
            if (col && col->textRole)
                return AppTheme::color(*col->textRole, m_table);
            return AppTheme::getTextColor(m_table);
        case Qt::FontRole: {
            QFont font = m_table->font();
            if (placeholder && !m_table->isActionsColumn(index.column())) {
                font.setPixelSize(TypeScale::pixels(TypeScale::Size::Body));
                font.setWeight(QFont::DemiBold);
                return font;
            }
            font.setWeight(col && col->fontWeight ? *col->fontWeight : QFont::Medium);
            if (!placeholder && m_table->lookOf(row).smaller)
                font.setPointSizeF(font.pointSizeF() - 1);
            return font;
        }
        case kFrameRole: {
            const auto look = placeholder ? CentralizedDataTable::RowLook {} : m_table->lookOf(row);
            if (!look.framed)
                return 0;
            // The left edge belongs to the first column in sight, which is section 1 when the
            // number column is hidden.
            const int first = c.showIndexColumn ? 0 : 1;
            return (index.column() == first ? kFrameLeft : 0)
                | (index.column() + 1 == columnCount() ? kFrameRight : 0)
                | (look.opensFrame ? kFrameTop : 0);
        }
        case kChipRole:
            return col && col->chip && !placeholder;
        case Qt::BackgroundRole:
            // The order decides which tint shows when several apply: focus, then the row's mark,
            // then the mouse. Alpha 26 of 255 is about a tenth.
            if (!c.isLoading && row == m_table->m_focused) {
                QColor tint = tableAccent();
                tint.setAlpha(26);
                return tint;
            }
            if (const auto mark = c.isLoading ? std::nullopt : m_table->markOf(row))
                return mark->tint;
            if (!c.isLoading && row == m_table->m_hovered)
                return QColor(0, 0, 0, 12);
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        const TableColumnConfig *col = column(section);
        const bool sorted = col && m_table->m_config.sortable && !m_table->m_sortColumn.isEmpty()
            && col->key == m_table->m_sortColumn;
        switch (role) {
        case Qt::DisplayRole:
            // A column's own header view is laid over the section instead.
            return col && col->customWidget ? QString() : m_table->headerText(section);
        case Qt::TextAlignmentRole:
            if (section == 0 || (col && col->isNumeric))
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            return sorted ? tableAccent() : AppTheme::getTextColor(m_table);
        default:
            return {};
        }
    }

private:
    CentralizedDataTable *m_table;
};

namespace {

// Draws the focused row's accent border and the separators over the standard cell.
class RowDelegate : public QStyledItemDelegate
{
public:
    // Takes the address of the table's m_focused, so a move of the focus needs a repaint but no
    // call to the delegate.
    RowDelegate(const int *focused, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_focused(focused)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        const QVariant bg = index.data(Qt::BackgroundRole);
        if (bg.isValid())
            painter->fillRect(opt.rect, bg.value<QColor>());
        opt.textElideMode = Qt::ElideRight;
        if (const QVariant shimmer = index.data(kPlaceholderRole); shimmer.isValid())
            paintPlaceholder(painter, opt, index, shimmer.toString());
        else if (const auto chip = model(index)->rowChip(index))
            TableCellPainter::chip(painter, opt.rect, opt.font, *chip, opt.widget);
        else if (const auto name = model(index)->rowName(index))
            TableCellPainter::badgedName(painter, opt.rect, opt.font, *name,
                index.data(Qt::ForegroundRole).value<QColor>(), opt.widget);
        else if (index.data(kChipRole).toBool())
            paintChip(painter, opt, index);
        else
            paintText(painter, opt, index);
        // Lines go on after the content so that it cannot cover them, in the order separator,
        // frame, focus: where they meet, the focus colour is on top.
        painter->save();
        painter->setPen(QColor(0, 0, 0, 30));
        painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
        if (index.column() + 1 < index.model()->columnCount())
            painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
        paintFrame(painter, opt.rect, index.data(kFrameRole).toInt());
        if (index.row() == *m_focused) {
            painter->setPen(QPen(tableAccent(), 2));
            // A pen 2 wide lies half on each side of its line; one pixel down keeps the upper
            // border out of the row above.
            painter->drawLine(
                opt.rect.topLeft() + QPoint(0, 1), opt.rect.topRight() + QPoint(0, 1));
            painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
        }
        painter->restore();
    }

private:
    static const DataTableModel *model(const QModelIndex &index)
    {
        // The cast holds because the view is given a DataTableModel directly; with a proxy model
        // in between, index.model() would be another class.
        return static_cast<const DataTableModel *>(index.model());
    }

    // plainText gets the first try with a filled-in option; when it returns false, the standard
    // delegate paints the cell and fills in its own copy from the untouched option.
    void paintText(
        QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        if (!TableCellPainter::plainText(painter, item))
            QStyledItemDelegate::paint(painter, option, index);
    }

    static void paintPlaceholder(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index, const QString &text)
    {
        painter->save();
        painter->setFont(index.data(Qt::FontRole).value<QFont>());
        painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        painter->drawText(option.rect, index.data(Qt::TextAlignmentRole).toInt(), text);
        painter->restore();
    }

    static void paintFrame(QPainter *painter, const QRect &rect, int edges)
    {
        if (!edges)
            return;
        painter->setPen(QColor(0, 0, 0, 110));
        if (edges & kFrameLeft)
            painter->drawLine(rect.topLeft(), rect.bottomLeft());
        if (edges & kFrameRight)
            painter->drawLine(rect.topRight(), rect.bottomRight());
        if (edges & kFrameTop)
            painter->drawLine(rect.topLeft(), rect.topRight());
    }

    // The text in its colour on a 10 % tint with a 30 % edge, sized to the text.
    static void paintChip(
        QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index)
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QColor color = index.data(Qt::ForegroundRole).value<QColor>();
        QFont font = option.font;
        font.setPixelSize(TypeScale::pixels(TypeScale::Size::Small));
        const QFontMetrics metrics(font);
        // Text 60 pixels wide in a cell of 100 gives min(92, 76) = 76, the text with 8 on each
        // side. A text of 120 is held to 92, which leaves 4 free at either end of the cell, and is
        // elided to 84.
        const int width = qMin(option.rect.width() - 8, metrics.horizontalAdvance(text) + 16);
        const QRect box(option.rect.left() + 4, option.rect.center().y() - metrics.height() / 2 - 3,
            width, metrics.height() + 6);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QColor fill = color;
        fill.setAlphaF(0.1);
        QColor edge = color;
        edge.setAlphaF(0.3);
        painter->setPen(edge);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter->setFont(font);
        painter->setPen(color);
        painter->drawText(
            box, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, box.width() - 8));
        painter->restore();
    }

    const int *m_focused;
};

} // namespace

CentralizedDataTable::CentralizedDataTable(const Config &config, QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
    , m_tablePage(new QWidget(this))
    , m_view(new QTableView(m_tablePage))
    , m_model(new DataTableModel(this))
    , m_totals(new QWidget(m_tablePage))
    , m_loadMore(new QPushButton(QStringLiteral("Load more"), m_tablePage))
{
    setObjectName("centralizedDataTable");
    m_dark = AppTheme::isDark(this);
    m_view->setObjectName("dataTableView");
    m_totals->setObjectName("dataTableTotals");
    auto *column = new QVBoxLayout(m_tablePage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_view, 1);
    column->addWidget(m_totals);
    m_loadMore->setObjectName("dataTableLoadMore");
    m_loadMore->hide();
    column->addWidget(m_loadMore, 0, Qt::AlignHCenter);
    connect(m_loadMore, &QPushButton::clicked, this, [this] {
        // A copy: the call may hand the table a new configuration.
        if (const auto loadMore = m_config.onLoadMore)
            loadMore();
    });
    new QHBoxLayout(m_totals);
    m_totals->layout()->setContentsMargins(0, 0, 0, 0);
    m_totals->layout()->setSpacing(0);
    m_totals->setAutoFillBackground(true);
    m_totals->setProperty("look", "dataTableTotals");
    m_stack->addWidget(m_tablePage);

    m_view->setModel(m_model);
    m_view->setItemDelegate(new RowDelegate(&m_focused, this));
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(kRowHeight);
    // Widths are set by layoutColumns, so the user cannot drag them; they are made to fill the
    // viewport, which is why the horizontal scroll bar can stay off.
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setSectionsClickable(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, the entered signal would come only while a button is held, and the hover
    // tint would not follow the mouse.
    m_view->setMouseTracking(true);
    // Focus comes only from a click or Tab, never by itself on show.
    m_view->setFocusPolicy(Qt::StrongFocus);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    // A long list makes the cell widgets of its rows as they come into view.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this] { buildVisibleCells(); });
    setFocusProxy(m_view);

    connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this](int section) { sortData(section); });
    connect(m_view, &QTableView::clicked, this, [this](const QModelIndex &i) { onClicked(i); });
    connect(m_view, &QTableView::entered, this, [this](const QModelIndex &i) {
        if (m_hovered != i.row()) {
            m_hovered = i.row();
            m_view->viewport()->update();
        }
    });
    setConfig(config);
}

CentralizedDataTable::CentralizedDataTable(QWidget *parent)
    : CentralizedDataTable(Config(), parent)
{ }

CentralizedDataTable::~CentralizedDataTable() = default;

// A rowTable takes the place of rows when both are set; rowAt, cellValue and isLoadingRow choose
// the same way.
int CentralizedDataTable::rowsOf(const Config &config)
{
    return int(config.rowTable ? config.rowTable->size() : config.rows.size());
}

void CentralizedDataTable::setConfig(const Config &config)
{
    // A new configuration of either kind ends the pending fetch, so the next one may be asked for.
    m_fetching = false;
    // Appending keeps the cells already made. It is taken only between two configurations that are
    // not loading and when the row count has not shrunk; otherwise all is rebuilt. This path
    // announces new rows and nothing else, so the columns must be the ones already shown, and a
    // new height is not applied.
    if (config.rowsAppended && !config.isLoading && !m_config.isLoading
        && rowsOf(config) >= rowCount()) {
        appendRows(config);
        m_showsPlaceholders = placeholdersShown();
        return;
    }
    m_focusAfterFetch = -1;
    if (m_empty && m_empty != config.emptyWidget)
        m_empty->deleteLater();
    m_config = config;
    // Column positions in the rowTable are looked up by key once here, in the order of the
    // configured columns, so cellValue needs no search for each cell. The list must be remade with
    // each configuration, as only its order ties it to the columns.
    m_tableColumns.clear();
    if (m_config.rowTable) {
        for (const TableColumnConfig &column : m_config.columns)
            m_tableColumns.push_back(m_config.rowTable->column(column.key));
        m_tableIdColumn = m_config.rowTable->column(QStringLiteral("id"));
    }
    if (m_config.height)
        setFixedHeight(*m_config.height);
    rebuild();
    m_showsPlaceholders = placeholdersShown();
    animatePlaceholders();
}

bool CentralizedDataTable::showsPlaceholders() const
{
    return m_showsPlaceholders;
}

// Worked out once for the rows handed in, not at every frame of the placeholders.
bool CentralizedDataTable::placeholdersShown() const
{
    if (m_config.isLoading)
        return m_config.shimmerRowCount > 0;
    if (!m_config.loadingRowId)
        return false;
    for (int r = 0; r < rowCount(); ++r)
        if (isLoadingRow(r))
            return true;
    return false;
}

bool CentralizedDataTable::isActionsColumn(int section) const
{
    return !m_config.actions.isEmpty() && section == m_model->columnCount() - 1;
}

// The generator is seeded from frame, row and section, so no text has to be stored: frame 1, row
// 2, section 3 gives 7919 + 262 + 3 = 8184, and frame 2 moves it to 16103.
QString CentralizedDataTable::placeholderText(int row, int section) const
{
    if (isActionsColumn(section))
        return QStringLiteral("■ ■ ■");
    // The same text for a cell all through one frame, however often it is drawn.
    std::mt19937 random(m_placeholderFrame * 7919u + quint32(row) * 131u + quint32(section));
    const TableColumnConfig *col = m_model->column(section);
    return PlaceholderText::of(section == 0 || (col && col->isNumeric), random);
}

QColor CentralizedDataTable::placeholderInk(int section) const
{
    if (isActionsColumn(section))
        return AppTheme::color(AppTheme::Role::Outline, this);
    const TableColumnConfig *col = m_model->column(section);
    QColor ink
        = AppTheme::color(col && col->textRole ? *col->textRole : AppTheme::Role::Outline, this);
    ink.setAlphaF(0.7);
    return ink;
}

// A frame at a time while loading rows are on screen: one repaint of the view, not a widget
// of each cell redrawn.
void CentralizedDataTable::animatePlaceholders()
{
    // A running timer, a table out of sight or the lack of placeholders ends the call at once, so
    // it may be made freely and at most one timer waits. Once stopped, the animation starts again
    // from setConfig's rebuild or from showEvent.
    if (m_placeholderTimer || !isVisible() || !showsPlaceholders())
        return;
    m_placeholderTimer = Clock::orSystem(nullptr)->after(ClockAnimation::kFrameMs, this, [this] {
        // Cleared first, or the call at the end would take this finished timer for a running one
        // and the animation would stop after a frame.
        m_placeholderTimer = 0;
        if (!isVisible() || !showsPlaceholders())
            return;
        ++m_placeholderFrame;
        m_view->viewport()->update();
        animatePlaceholders();
    });
}

void CentralizedDataTable::refreshMarks()
{
    m_view->viewport()->update();
}

std::optional<CentralizedDataTable::RowMark> CentralizedDataTable::markOf(int position) const
{
    return m_config.rowMark ? m_config.rowMark(position) : std::nullopt;
}

CentralizedDataTable::RowLook CentralizedDataTable::lookOf(int position) const
{
    return m_config.rowLook ? m_config.rowLook(position) : RowLook {};
}

// Walks a dotted path one map at a time: customer.name takes the map under customer and then its
// name. A missing key, a step into something that is not a map, and a null at the end all give an
// empty string, so a formatter gets a valid value in each case.
QVariant CentralizedDataTable::nestedValue(const Row &row, const QString &path)
{
    const QStringList parts = path.split('.');
    QVariant current = row;
    for (const QString &part : parts) {
        if (current.typeId() != QMetaType::QVariantMap)
            return QString();
        const QVariantMap map = current.toMap();
        if (!map.contains(part))
            return QString();
        current = map.value(part);
    }
    if (!current.isValid() || current.isNull())
        return QString();
    return current;
}

QString CentralizedDataTable::cellText(const TableColumnConfig &column, const QVariant &value)
{
    if (column.formatter)
        return column.formatter(value);
    return value.toString();
}

QString CentralizedDataTable::headerText(int section) const
{
    if (section == 0)
        return QStringLiteral("#");
    const TableColumnConfig *col = m_model->column(section);
    if (!col)
        return QStringLiteral("Actions");
    if (col->customWidget || !m_config.sortable)
        return col->label;
    QString arrow = QStringLiteral("↕");
    if (!m_sortColumn.isEmpty() && col->key == m_sortColumn)
        arrow = m_sortAscending ? QStringLiteral("↑") : QStringLiteral("↓");
    return col->label + QStringLiteral(" ") + arrow;
}

// Reads what a cell shows whichever way it is drawn: a label placed in the cell, or one inside the
// placed widget, goes before the model's text. Without a widget, or with one that holds no label,
// the model answers.
QString CentralizedDataTable::text(int row, int section) const
{
    if (QWidget *w = m_view->indexWidget(m_model->index(row, section))) {
        if (auto *label = qobject_cast<QLabel *>(w))
            return label->text();
        if (auto *label = w->findChild<QLabel *>())
            return label->text();
    }
    return m_model->index(row, section).data().toString();
}

QString CentralizedDataTable::totalText(int section) const
{
    if (m_totals->isHidden() || section < 0 || section >= m_totalCells.size())
        return {};
    auto *label = qobject_cast<QLabel *>(m_totalCells[section]);
    return label ? label->text() : QString();
}

// Changes the arrow and accent only; unlike sortData it does not call onSort, so the rows stay as
// they are.
void CentralizedDataTable::setSortState(const QString &key, bool ascending)
{
    m_sortColumn = key;
    m_sortAscending = ascending;
    emit m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
}

void CentralizedDataTable::clickHeader(int section)
{
    sortData(section);
}

bool CentralizedDataTable::isLoadingRow(int position) const
{
    if (!m_config.loadingRowId || position < 0 || position >= rowCount())
        return false;
    const QVariant id = m_config.rowTable ? m_config.rowTable->value(position, m_tableIdColumn)
                                          : m_config.rows[position].value("id");
    return id.toString() == *m_config.loadingRowId;
}

int CentralizedDataTable::rowCount() const
{
    return rowsOf(m_config);
}

void CentralizedDataTable::appendRows(const Config &config)
{
    // Taken before the swap below, because rowCount reads m_config.
    const int before = rowCount();
    const int after = rowsOf(config);
    QWidget *empty = m_config.emptyWidget;
    m_model->appended(before, after - 1, [&] {
        m_config = config;
        m_config.emptyWidget = empty; // the one on the stack already
        m_tableColumns.clear();
        if (m_config.rowTable) {
            for (const TableColumnConfig &column : m_config.columns)
                m_tableColumns.push_back(m_config.rowTable->column(column.key));
            m_tableIdColumn = m_config.rowTable->column(QStringLiteral("id"));
        }
    });
    if (config.emptyWidget && config.emptyWidget != empty)
        config.emptyWidget->deleteLater();
    // Down on the last row left its wish in m_focusAfterFetch. With 20 rows it is 20, and it takes
    // effect if at least one row came; if none did, the focus stays where it was.
    if (m_focusAfterFetch >= 0 && m_focusAfterFetch < after) {
        m_focused = m_focusAfterFetch;
        m_view->scrollTo(m_model->index(m_focused, 0));
    }
    m_focusAfterFetch = -1;
    buildVisibleCells();
    applyHidden();
    fillTotals();
    m_loadMore->setVisible(m_config.onLoadMore && !m_config.isLoading);
    layoutColumns();
    m_view->viewport()->update();
}

void CentralizedDataTable::fetchMore()
{
    if (!m_config.onFetchMore || m_config.isLoading || m_fetching)
        return;
    // Set at once though the call comes later, so further requests in between are dropped. If
    // setConfig arrives first it clears the flag, and the queued call does nothing unless a new
    // request has been made since.
    m_fetching = true;
    // After the view's own layout pass, which may be what asked.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A copy, since fetch may call setConfig and so replace m_config.onFetchMore while it
            // runs.
            if (const auto fetch = m_config.onFetchMore; fetch && m_fetching)
                fetch();
        },
        Qt::QueuedConnection);
}

// The position is not checked here; callers keep it between 0 and rowCount() - 1.
Row CentralizedDataTable::rowAt(int position) const
{
    return m_config.rowTable ? (*m_config.rowTable)[position].toRow() : m_config.rows[position];
}

// For configured columns only: col is used unchecked, so section must not be the number or actions
// column. m_tableColumns starts at the first configured column, hence section - 1. A null from the
// rowTable becomes an empty string, as in nestedValue.
QVariant CentralizedDataTable::cellValue(int position, int section) const
{
    const TableColumnConfig *col = m_model->column(section);
    if (!m_config.rowTable)
        return nestedValue(m_config.rows[position], col->key);
    const QVariant value = m_config.rowTable->value(position, m_tableColumns[section - 1]);
    return value.isValid() && !value.isNull() ? value : QVariant(QString());
}

void CentralizedDataTable::rebuild()
{
    // While older rows can be read, the empty view waits: they may hold what is looked for.
    const bool showEmpty
        = rowCount() == 0 && m_config.emptyWidget && !m_config.isLoading && !m_config.onLoadMore;
    // The view may lay out its cell widgets while the stack switches; it must see the new rows.
    m_model->reset();
    // The stack below may resize the view, which makes the cells of the rows now in view.
    dropCellWidgets();
    // Must be zero before the stack switches: a resize during the switch calls buildVisibleCells,
    // which would otherwise count the dropped cells as made.
    m_builtRows = 0;
    if (m_config.emptyWidget && m_empty != m_config.emptyWidget) {
        m_empty = m_config.emptyWidget;
        m_stack->addWidget(m_empty);
    }
    if (showEmpty) {
        m_stack->setCurrentWidget(m_empty);
    } else {
        m_stack->setCurrentWidget(m_tablePage);
    }

    buildVisibleCells();
    applyHidden();
    fillTotals();
    WidgetVisibility::set(m_loadMore, m_config.onLoadMore && !m_config.isLoading);
    // Header views and total labels have to exist before layoutColumns, which gives them their
    // places and widths.
    buildHeaderViews();
    layoutColumns();
    // The view would lay its rows and cell widgets out again on a timer of its own, after the
    // next frame, and draw them all once more: laid out now, they are drawn once.
    if (m_view->isVisible())
        m_view->doItemsLayout();
}

// Makes the cells for the rows in view and a few more, then looks whether rows are running out.
// With 50 rows the next are asked for once row 30 is the last in view, as 30 + 20 reaches 50.
void CentralizedDataTable::buildVisibleCells()
{
    const int shownRows = m_model->rowCount();
    int wanted = 0;
    int lastInView = -1;
    if (m_view->isVisible()) {
        // rowAt gives -1 when the rows end above the bottom edge, and then every row is wanted.
        // With 100 rows and row 9 at the bottom, 10 are wanted and 13 made; a view out of sight
        // wants 0 and gets 3. m_builtRows keeps the number from going back when the user scrolls
        // up.
        lastInView = m_view->rowAt(m_view->viewport()->height() - 1);
        wanted = lastInView < 0 ? shownRows : lastInView + 1;
    }
    buildCellWidgets(std::min(shownRows, std::max(wanted + kCellRowsAhead, m_builtRows)));
    // Rows that do not fill the view, or end soon below it, call for the next ones; a list
    // out of sight reads none.
    if (m_config.onFetchMore && m_view->isVisible()
        && (lastInView < 0 || lastInView + kFetchRowsAhead >= shownRows))
        fetchMore();
}

// Rows are built from the top down, so m_builtRows alone says how far the work has come; a call
// with a smaller upTo makes nothing. To build rows anew it must first be set back to 0.
void CentralizedDataTable::buildCellWidgets(int upTo)
{
    const int sections = m_model->columnCount();
    const QColor tableText = AppTheme::getTextColor(this);
    const auto place = [this](const QModelIndex &index, QWidget *cell) {
        AppStyleSheet::polishApart(cell);
        m_view->setIndexWidget(index, cell);
        m_cells.append(cell);
    };
    for (int r = m_builtRows; r < upTo; ++r) {
        // A loading row draws its placeholders (kPlaceholderRole): no widget of its own.
        if (m_config.isLoading || isLoadingRow(r))
            continue;
        for (int s = 0; s < sections; ++s) {
            const TableColumnConfig *col = m_model->column(s);
            const QModelIndex index = m_model->index(r, s);
            const bool actions = s == sections - 1 && !m_config.actions.isEmpty();
            if (actions) {
                // The column always keeps the buttons' room (layoutColumns), so a plain row
                // holds them.
                place(index,
                    new TableActionStrip(m_config.actions, [this, r](const TableAction &action) {
                        // The strip keeps the position, not the record: the row is read when the
                        // button is pressed, and the test covers a list that has become shorter
                        // since.
                        if (action.onPressed && r < rowCount())
                            action.onPressed(rowAt(r));
                    }));
            } else if (col && col->cellBuilder) {
                QWidget *cell = col->cellBuilder(rowAt(r));
                if (cell && col->useTableTextColor) {
                    QPalette palette = cell->palette();
                    palette.setColor(QPalette::WindowText, tableText);
                    palette.setColor(QPalette::Text, tableText);
                    cell->setPalette(palette);
                    // Over any tone of the cell's own look: the tones come last in the sheet.
                    cell->setProperty("ink", "text");
                }
                if (cell)
                    place(index, cell);
            }
        }
    }
    m_builtRows = std::max(m_builtRows, upTo);
}

void CentralizedDataTable::dropCellWidgets()
{
    // Later: a cell's own button may be what asked for the new rows.
    for (const QPointer<QWidget> &cell : std::exchange(m_cells, {}))
        if (cell) {
            // Deletion waits for the event loop, so until then the old cell is hidden and loses
            // its name, and a search by name cannot find it.
            cell->hide();
            cell->setObjectName(QString());
            cell->deleteLater();
        }
}

void CentralizedDataTable::buildHeaderViews()
{
    // Later: a header view's own button may be what asked for this rebuild.
    for (QWidget *old : std::as_const(m_headerViews))
        if (old) {
            old->hide();
            old->deleteLater();
        }
    m_headerViews.clear();
    QWidget *header = m_view->horizontalHeader()->viewport();
    for (int s = 0; s < m_model->columnCount(); ++s) {
        const TableColumnConfig *col = m_model->column(s);
        QWidget *view = col && col->customWidget ? col->customWidget() : nullptr;
        if (view) {
            // A child of the header's viewport, so that it shares the coordinates layoutColumns
            // gets from the header. setParent hides a widget, so show has to follow.
            view->setParent(header);
            view->show();
        }
        // Null entries are kept, so that the index in m_headerViews is the section number.
        m_headerViews << view;
    }
}

void CentralizedDataTable::fillTotals()
{
    // The labels are made again at each call, one for every section, so that m_totalCells can be
    // read by section number.
    qDeleteAll(m_totalCells);
    m_totalCells.clear();
    const bool show = m_config.showTotalRow && m_config.totalRowData && !m_config.isLoading;
    WidgetVisibility::set(m_totals, show);
    if (!show)
        return;
    const int sections = m_model->columnCount();
    for (int s = 0; s < sections; ++s) {
        const TableColumnConfig *col = m_model->column(s);
        QString value;
        if (col)
            value = cellText(*col, nestedValue(*m_config.totalRowData, col->key));
        else if (s > 0)
            value = nestedValue(*m_config.totalRowData, QStringLiteral("actions")).toString();
        auto *label = new GlyphLabel(value, m_totals);
        label->setObjectName(QStringLiteral("totalCell%1").arg(s));
        label->setFixedHeight(kRowHeight);
        label->setContentsMargins(4, 0, 4, 0);
        label->setAlignment((s == 0 || (col && col->isNumeric) ? Qt::AlignRight : Qt::AlignLeft)
            | Qt::AlignVCenter);
        if (col && col->textRole) {
            // The column's own colour, through the palette: the sheet gives these labels none.
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, AppTheme::color(*col->textRole, this));
            label->setPalette(palette);
        } else {
            label->setProperty("ink", "brand");
        }
        label->setProperty("bold", true);
        m_totals->layout()->addWidget(label);
        m_totalCells << label;
    }
}

// A viewport of 860 with the number column leaves 800. For columns of flex 1, 2 and 1 the actions
// get 800 * 2 / 6 = 266, if that holds the buttons, and the columns share 534 as 133, 267 and 133.
void CentralizedDataTable::layoutColumns()
{
    const int sections = m_model->columnCount();
    int flexSum = 0;
    // A flex of 0 or less counts as 1, here and at the division below, so each column keeps a
    // share and the shares fit the sum.
    for (const auto &col : m_config.columns)
        flexSum += qMax(1, col.flex);
    const int numberWidth = m_config.showIndexColumn ? kNumberWidth : 0;
    const int available = qMax(0, m_view->viewport()->width() - numberWidth);
    // The action buttons keep their room on a narrow window; the columns share the rest.
    int actionsWidth = 0;
    if (!m_config.actions.isEmpty()) {
        actionsWidth = qMax(available * kActionsFlex / (flexSum + kActionsFlex),
            int(m_config.actions.size())
                    * (TableActionStrip::kButtonSize + TableActionStrip::kSpacing)
                + 12);
        actionsWidth = qMin(actionsWidth, available);
    }
    const int shared = available - actionsWidth;
    QList<int> widths {numberWidth};
    int used = numberWidth;
    for (int s = 1; s < sections; ++s) {
        const TableColumnConfig *col = m_model->column(s);
        int w = col ? (flexSum ? shared * qMax(1, col->flex) / flexSum : 0) : actionsWidth;
        // Integer division loses pixels, so the last section takes what is left: in the example
        // above used is 60 + 133 + 267 + 133 = 593, and 860 - 593 = 267 instead of 266.
        if (s == sections - 1)
            w = qMax(0, numberWidth + available - used);
        widths << w;
        used += w;
    }
    m_view->setColumnHidden(0, !m_config.showIndexColumn);
    if (!m_totalCells.isEmpty())
        WidgetVisibility::set(m_totalCells[0], m_config.showIndexColumn);
    bool resized = false;
    {
        // The view hears of a column resized on a timer of its own, which comes after the next
        // frame and has every row drawn again; told here at once, the rows are drawn once.
        const QSignalBlocker quiet(m_view->horizontalHeader());
        for (int s = 0; s < sections; ++s) {
            resized = resized || m_view->columnWidth(s) != widths[s];
            m_view->setColumnWidth(s, widths[s]);
            if (s < m_totalCells.size())
                m_totalCells[s]->setFixedWidth(widths[s]);
        }
    }
    if (resized)
        m_view->doItemsLayout();
    // The header does not lay these views out itself: they are put over their sections by hand
    // once the widths are set, 4 pixels narrower than the section.
    const QHeaderView *header = m_view->horizontalHeader();
    for (int s = 0; s < m_headerViews.size(); ++s)
        if (QWidget *view = m_headerViews[s])
            view->setGeometry(header->sectionViewportPosition(s), 0, header->sectionSize(s) - 4,
                header->height());
}

void CentralizedDataTable::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The totals hold their columns' roles in their palettes: a new look paints them again.
    if (event->type() == QEvent::PaletteChange && AppTheme::isDark(this) != m_dark) {
        m_dark = AppTheme::isDark(this);
        fillTotals();
    }
}

void CentralizedDataTable::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Before it was shown the table made cells for a few rows only; now the view can be measured.
    buildVisibleCells();
    animatePlaceholders();
}

void CentralizedDataTable::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutColumns();
    buildVisibleCells();
}

void CentralizedDataTable::sortData(int section)
{
    const TableColumnConfig *col = m_model->column(section);
    if (!m_config.sortable || !col || col->customWidget)
        return;
    // A second click on the same column turns the order round, a click on another starts
    // ascending. The rows are not moved here; bringing them into the new order is left to onSort.
    if (col->key == m_sortColumn) {
        m_sortAscending = !m_sortAscending;
    } else {
        m_sortColumn = col->key;
        m_sortAscending = true;
    }
    emit m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
    if (m_config.onSort)
        m_config.onSort(m_sortColumn, m_sortAscending);
}

void CentralizedDataTable::moveFocus(int delta)
{
    // The focus goes round at both ends: with 5 rows, Down from 4 leads to 0 and Up from 0 to 4.
    // From -1, Down gives 0 and Up gives -2, which also becomes 4. With onFetchMore set, Down at
    // the end waits for new rows instead of going round.
    const int count = rowCount();
    int next = m_focused + delta;
    if (next >= count && delta > 0 && m_config.onFetchMore && !m_config.isLoading) {
        // The rows after the last are on their way: Down goes on into them.
        m_focusAfterFetch = count;
        fetchMore();
        return;
    }
    if (next < 0)
        next = count - 1;
    else if (next >= count)
        next = 0;
    m_focused = next;
    // The model may be showing placeholder rows, whose number can differ from rowCount(), so its
    // own count is tested before scrolling.
    if (m_focused >= 0 && m_focused < m_model->rowCount())
        m_view->scrollTo(m_model->index(m_focused, 0));
    m_view->viewport()->update();
}

void CentralizedDataTable::applyHidden()
{
    const int count = m_model->rowCount();
    // Each row is set both ways, so after m_hidden is cleared the same loop brings the rows back.
    // Placeholder rows are shown whatever the set holds.
    for (int r = 0; r < count; ++r)
        m_view->setRowHidden(r, !m_config.isLoading && m_hidden.contains(r));
}

void CentralizedDataTable::onClicked(const QModelIndex &index)
{
    if (m_config.isLoading)
        return;
    const int row = index.row();
    m_focused = row;
    m_view->setFocus(Qt::MouseFocusReason);
    m_view->viewport()->update();
    if (!isLoadingRow(row) && m_config.onRowTap && row < rowCount())
        m_config.onRowTap(rowAt(row));
}

bool CentralizedDataTable::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport can change size while the table does not, as when the scroll bar comes or goes,
    // so resizeEvent alone would miss it. False lets the view handle the event as well.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize) {
        layoutColumns();
        buildVisibleCells();
        return false;
    }
    if (watched == m_view->viewport() && event->type() == QEvent::Leave) {
        m_hovered = -1;
        m_view->viewport()->update();
        return false;
    }
    if (watched != m_view)
        return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool alt = key->modifiers().testFlag(Qt::AltModifier);
    const int k = key->key();
    const bool ours = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Return
        || k == Qt::Key_Enter || k == Qt::Key_H || k == Qt::Key_Escape;
    if (!ours)
        return false;
    // Qt sends this before it tries shortcuts; accepting it makes the key come as a KeyPress to
    // the view, so a window shortcut on H or Escape does not take it.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Repeats of a held key are swallowed, so one press is one step or one tap.
    if (key->isAutoRepeat())
        return true;
    // m_focused can lie outside the rows, for instance after a shorter list came in, so Return and
    // H test it first.
    const bool inList = m_focused >= 0 && m_focused < rowCount();
    switch (k) {
    case Qt::Key_Down:
        moveFocus(1);
        break;
    case Qt::Key_Up:
        moveFocus(-1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (inList && m_config.onRowTap)
            m_config.onRowTap(rowAt(m_focused));
        break;
    case Qt::Key_H:
        if (alt) {
            m_hidden.clear();
        } else if (inList) {
            m_hidden.insert(m_focused);
        }
        applyHidden();
        break;
    case Qt::Key_Escape:
        m_hidden.clear();
        applyHidden();
        break;
    }
    return true;
}

std::optional<Row> CentralizedDataTable::focusedRow() const
{
    // No row is given while the table loads, when the focus lies outside the rows, or when the
    // focused row is itself loading.
    if (m_config.isLoading || m_focused < 0 || m_focused >= rowCount() || isLoadingRow(m_focused))
        return std::nullopt;
    return rowAt(m_focused);
}

} // namespace torvane
