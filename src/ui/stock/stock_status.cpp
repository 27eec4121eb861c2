/*
 * Shows the analysed products in a table under summary cards and filters. loadStockData hands the
 * fetch to runAsync, stores the rows and the unit sums in m_rows and m_stock, and passes the rows
 * on to the filter panel. Everything visible is then worked out again by refresh, which runs when
 * a load starts or ends, when a filter changes and when the sort changes. Filtering and sorting
 * therefore use rows already in memory and fetch nothing. The cards count all loaded rows, while
 * the table and its totals row follow the filters.
 */
#include "ui/stock/stock_status.h"

#include "cloud/client/supabase_service.h"
#include "services/stock/centralized_stock_service.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/stock/product_movement_sheet.h"
#include "ui/stock/stock_dashboard_parts.h"
#include "ui/stock/stock_status_filters.h"
#include "ui/stock/stock_status_rows.h"
#include "ui/tables/centralized_data_table.h"

#include <QLabel>
#include <QVBoxLayout>

#include <stdexcept>

namespace torvane {

namespace {

// The 'f' format keeps large amounts free of exponents: 1234567 with 0 decimals reads "1234567",
// where QString::number's default format gives "1.23457e+06".
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Rows hold numbers; the totals row holds texts where no one number is right.
QString fixedOrText(const QVariant &value, int decimals, const QString &prefix = {})
{
    return value.typeId() == QMetaType::QString ? value.toString()
                                                : prefix + fixed(value.toDouble(), decimals);
}

// Both members come from one analytics reply and travel together, so the rows and the unit sums
// that the screen stores belong to the same fetch.
struct LoadedStock
{
    RowList rows;
    UnitQuantities stock;
};

QList<TableColumnConfig> stockColumns()
{
    QList<TableColumnConfig> columns {
        {QStringLiteral("Image"), QStringLiteral("image"), 1, false,
            [](const QVariant &v) {
                // Rows carry no pictures; the totals row reads "TOTAL" here.
                return v.toString().isEmpty() ? QStringLiteral("▧") : v.toString();
            }},
        {QStringLiteral("Product Name"), QStringLiteral("name"), 3},
        {QStringLiteral("Current Stock"), QStringLiteral("openingStockBalance"), 2, true,
            [](const QVariant &v) { return fixedOrText(v, 2); }},
        {QStringLiteral("Status"), QStringLiteral("stockStatus"), 2},
        {QStringLiteral("Avg Price"), QStringLiteral("shownPrice"), 2, true,
            [](const QVariant &v) { return fixedOrText(v, 2, QStringLiteral("₹")); }},
        {QStringLiteral("Product Value"), QStringLiteral("stockValue"), 2, true,
            [](const QVariant &v) { return QStringLiteral("₹") + fixed(v.toDouble(), 0); }},
    };
    // These indexes follow the order of the list above: 2 is Current Stock, 3 is Status and 5 is
    // Product Value. Inserting or moving a column means changing them too.
    columns[2].cellRole = [](const Row &row) {
        return StockStatusRows::stockColor(
            row.value(QStringLiteral("openingStockBalance")).toDouble());
    };
    // statusColor returns a plain role where stockColor returns an optional one, so the return
    // type is written out to give both lambdas the same result.
    columns[3].cellRole = [](const Row &row) -> std::optional<AppTheme::Role> {
        return StockStatusRows::statusColor(row.value(QStringLiteral("stockStatus")).toString());
    };
    columns[5].textRole = AppTheme::Role::Link;
    return columns;
}

} // namespace

// Builds the cards, table and empty widget before the first refresh, which uses them all.
// m_loading starts as true, so that first pass hides the cards and gives the table a loading state
// with no rows.
StockStatus::StockStatus(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("stockStatus"));
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("stockStatusBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setProperty("look", "page");
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(24, 0, 24, 16);
    m_cards = new QWidget;
    m_cards->setObjectName(QStringLiteral("stockStatusCards"));
    m_cardRow = new QHBoxLayout(m_cards);
    m_cardRow->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_cards);
    m_filters = new StockStatusFilters;
    connect(m_filters, &StockStatusFilters::changed, this, [this] { refresh(); });
    column->addWidget(m_filters);
    m_table = new CentralizedDataTable;
    m_table->setObjectName(QStringLiteral("stockStatusTable"));
    // Tells the table which sort visibleRows applies from the start, by name ascending; later
    // changes come back through onSort.
    m_table->setSortState(m_sortColumn, m_sortAscending);
    // Not placed in the column: refresh hands this same widget to the table with every config, to
    // be used when there are no rows.
    m_empty = StockDashboardParts::emptyState(
        QStringLiteral("📦"), QStringLiteral("No stock data found"));
    m_empty->setObjectName(QStringLiteral("stockStatusEmpty"));
    column->addWidget(m_table, 1);
    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Dud - Stock Status"),
            .collapsibleSidebar = true,
            .narrowLayout = false},
        body, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    refresh();
    MasterScreenLifecycle::attach(
        this, {.onOpen = {[this] { loadStockData(); }}, .claimsBack = true});
    // A screen that is hidden when the shortcut fires skips the fetch.
    ShortcutActionManager::registerHandler(ShortcutIntent::Refresh, this, [this] {
        if (isVisible())
            loadStockData();
    });
}

// The factory returns a widget without a parent, so whoever opens the destination has to take
// ownership of it.
void StockStatus::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("StockStatus"),
        [](const DestinationArgs &args) { return new StockStatus(args.organization); });
}

// The former rows stay in m_rows while loading; refresh leaves them out only because m_loading is
// set. After a failed load the previous table therefore comes back together with the error
// message.
void StockStatus::loadStockData()
{
    m_loading = true;
    // Each load remembers its own number. If load 2 starts while load 1 is running, m_generation
    // is 2, so the reply of load 1 is dropped and the screen stays in its loading state until
    // reply 2 arrives.
    const int generation = ++m_generation;
    refresh();
    // The first lambda captures nothing, so no member of the screen is touched until the second
    // one stores the result.
    runAsync(
        this,
        [] {
            if (!SupabaseService::isAuthenticated())
                throw std::runtime_error("Exception: No authenticated user");
            const Row analytics = CentralizedStockService::getStockAnalytics();
            return LoadedStock {StockStatusRows::fromAnalytics(analytics),
                UnitQuantities::fromList(
                    analytics.value(QStringLiteral("summary")).toMap().value("stockByUnit"))};
        },
        [this, generation](const AsyncResult<LoadedStock> &result) {
            // Only the newest load speaks: an older one ending late would undo a newer one.
            if (generation != m_generation)
                return;
            if (result.ok()) {
                m_rows = result.value().rows;
                m_stock = result.value().stock;
            } else
                MessageComponent::error(
                    this, QStringLiteral("Error loading stock data: %1").arg(result.error()));
            // This runs after success and failure alike. The flag must be cleared before refresh,
            // or the table would be drawn as loading again, and the filter panel emits nothing on
            // setRows, so the redraw has to be asked for here.
            m_loading = false;
            m_filters->setRows(m_rows);
            refresh();
            emit loaded();
        });
}

// Filters and sorts a fresh copy at each call and leaves m_rows in the order of the analytics.
// During a reload it still answers from the former rows, although the table shows none.
RowList StockStatus::visibleRows() const
{
    return StockStatusRows::visible(m_rows, m_filters->filters(), m_sortColumn, m_sortAscending);
}

void StockStatus::refresh()
{
    refreshCards();
    CentralizedDataTable::Config config;
    config.columns = stockColumns();
    config.rows = m_loading ? RowList() : visibleRows();
    config.isLoading = m_loading;
    config.sortable = true;
    config.emptyWidget = m_empty;
    // Without this condition an empty result would still carry a totals row reading "0 Products".
    config.showTotalRow = !config.rows.isEmpty();
    config.totalRowData = StockStatusRows::totals(config.rows);
    config.onRowTap = [this](const Row &row) { ProductMovementSheet::show(this, row); };
    // The choice is stored and applied by visibleRows, so it also holds for later filter changes
    // and reloads.
    config.onSort = [this](const QString &key, bool ascending) {
        m_sortColumn = key;
        m_sortAscending = ascending;
        refresh();
    };
    m_table->setConfig(config);
}

void StockStatus::refreshCards()
{
    // takeAt gives up the layout item but leaves its widget a child of m_cards, so both are
    // deleted here; otherwise old cards would remain next to the new ones.
    while (QLayoutItem *item = m_cardRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_cards->setVisible(!m_loading);
    if (m_loading)
        return;
    const StockStatusRows::Summary s = StockStatusRows::summarize(m_rows, m_stock);
    m_cardRow->addWidget(StockDashboardParts::figureCard(QStringLiteral("Total Products"),
        QString::number(s.products), QStringLiteral("📦"), AppTheme::Role::Accent,
        QStringLiteral("totalProductsCard")));
    m_cardRow->addWidget(StockDashboardParts::figureCard(QStringLiteral("Total Stock"),
        StockStatusRows::stockText(s.stock), QStringLiteral("📊"), AppTheme::Role::SuccessFill,
        QStringLiteral("totalStockCard")));
    m_cardRow->addWidget(StockDashboardParts::figureCard(QStringLiteral("Total Value"),
        QStringLiteral("₹") + fixed(s.value, 0), QStringLiteral("💰"), AppTheme::Role::WarningFill,
        QStringLiteral("totalValueCard")));
    m_cardRow->addWidget(StockDashboardParts::figureCard(QStringLiteral("Categories"),
        QString::number(s.categories), QStringLiteral("🏷"), AppTheme::Role::AnalysisPurple,
        QStringLiteral("categoriesCard")));
    m_cardRow->addWidget(
        StockDashboardParts::figureCard(QStringLiteral("Low Stock"), QString::number(s.lowStock),
            QStringLiteral("⚠"), AppTheme::Role::NegativeFill, QStringLiteral("lowStockCard")));
}

} // namespace torvane
