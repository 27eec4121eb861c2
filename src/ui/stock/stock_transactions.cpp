/*
 * Lists stock movements as a table or a flow drawing, narrowed by search text and kind and put in
 * a chosen order. A list that fits in one page is held whole and filtered in memory; a longer one
 * (m_paged) is asked of the store page by page. The controls change the member state and then lead
 * to requery, which reads again if it must, and refresh redraws from that state. m_generation
 * numbers the loads and queries, so an answer that arrives after a newer request is not used.
 */
#include "ui/stock/stock_transactions.h"

#include "core/console.h"
#include "core/number_text.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/stock_movement_pages.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/lazy_page.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/stock/stock_dashboard_parts.h"
#include "ui/stock/stock_movement_kind.h"
#include "ui/stock/transaction_flow_view.h"
#include "ui/tables/centralized_data_table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using T = StockTransactionType;

constexpr int kErrorMs = 5000;
constexpr int kSearchPauseMs = 250;
const T kKinds[] = {T::purchase, T::sale, T::rent, T::rental_return, T::opening, T::adjustment,
    T::return_in, T::return_out};

// Each key names a field of the row made by tableRow, so the two must change together. Numbers
// arrive raw and are formatted here; a value that cannot be read as a number comes out as zero.
QList<TableColumnConfig> movementColumns()
{
    const auto money
        = [](const QVariant &v) { return NumberText::indianRupeesTwoDecimals(v.toDouble()); };
    QList<TableColumnConfig> columns {
        {QStringLiteral("Date"), QStringLiteral("transactionDate"), 2},
        {QStringLiteral("Type"), QStringLiteral("transactionType"), 2},
        {QStringLiteral("Product"), QStringLiteral("productName"), 3},
        {QStringLiteral("Qty"), QStringLiteral("quantity"), 1, true,
            [](const QVariant &v) { return NumberText::twoDecimals(v.toDouble()); }},
        {QStringLiteral("Rate"), QStringLiteral("rate"), 2, true, money},
        {QStringLiteral("Amount"), QStringLiteral("amount"), 2, true, money},
        {QStringLiteral("Reference"), QStringLiteral("referenceNumber"), 2},
    };
    // Columns are picked by position, 1 being Type and 5 Amount, so a column inserted ahead of
    // them would shift these settings. The chip's colour role travels in the row as the integer
    // kindInk, a field with no column of its own.
    columns[1].chip = true;
    columns[1].cellRole = [](const Row &row) {
        return std::optional<AppTheme::Role>(
            AppTheme::Role(row.value(QStringLiteral("kindInk")).toInt()));
    };
    columns[5].textRole = AppTheme::Role::Link;
    return columns;
}

QWidget *noFlow()
{
    auto *box = StockDashboardParts::emptyState(
        QStringLiteral("🌳"), QStringLiteral("No transactions to visualize"));
    box->setObjectName(QStringLiteral("noFlow"));
    return box;
}

QWidget *noTransactions()
{
    return StockDashboardParts::emptyState(
        QStringLiteral("🧾"), QStringLiteral("No transactions found"));
}

// The diagnostic lines of a load.
void describe(const QList<StockTransactionModel> &movements)
{
    Console::print(QStringLiteral("📦 Loaded %1 stock transactions").arg(movements.size()));
    if (movements.isEmpty()) {
        Console::warning(QStringLiteral("No transactions found"));
        return;
    }
    QSet<QString> types;
    int sales = 0, purchases = 0;
    for (const StockTransactionModel &m : movements) {
        types.insert(StockTransactionModel::valueName(m.transactionType));
        // Each comparison adds 0 or 1. The counts go by the stored transactionType, whereas the
        // table's label goes by StockMovementKind::of.
        sales += m.transactionType == T::sale;
        purchases += m.transactionType == T::purchase;
    }
    Console::print(QStringLiteral("📊 Types found: %1")
                       .arg(QStringList(types.begin(), types.end()).join(", ")));
    for (qsizetype i = 0; i < std::min<qsizetype>(3, movements.size()); ++i) {
        const StockTransactionModel &m = movements.at(i);
        Console::print(QStringLiteral("  %1 | %2 | Qty: %3 | Rate: %4 | Amount: %5 | %6 | %7")
                           .arg(m.productName, StockTransactionModel::valueName(m.transactionType))
                           .arg(m.quantity)
                           .arg(m.rate)
                           .arg(m.amount)
                           .arg(m.transactionDate.toString(Qt::ISODate),
                               m.referenceNumber.value_or(QStringLiteral("-"))));
    }
    Console::print(QStringLiteral("🛒 Sales: %1, Purchases: %2").arg(sales).arg(purchases));
}

} // namespace

StockTransactions::StockTransactions(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("stockTransactions"));
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 16, 16);
    column->addWidget(buildFilters());
    m_views = new QStackedWidget;
    m_table = new CentralizedDataTable;
    m_table->setObjectName(QStringLiteral("stockTransactionsTable"));
    m_table->setSortState(m_sortKey, m_ascending);
    m_noTransactions = noTransactions();
    m_views->addWidget(m_table);
    // m_flowCard and m_flow are assigned only when LazyPage runs this function, so code that uses
    // them asks for content() first. refresh relies on the order of the card's pages: 0 busy, 1
    // empty, 2 drawing.
    m_flowPage = new LazyPage([this] {
        m_flowCard = new QStackedWidget;
        m_flowCard->setObjectName(QStringLiteral("flowCard"));
        m_flowCard->addWidget(StockDashboardParts::busy());
        m_flowCard->addWidget(noFlow());
        m_flow = new TransactionFlowView;
        m_flowCard->addWidget(m_flow);
        return m_flowCard;
    });
    m_views->addWidget(m_flowPage);
    column->addWidget(m_views, 1);
    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Dud - Stock Transaction"),
            .collapsibleSidebar = true,
            .narrowLayout = false},
        body, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    refresh();
    MasterScreenLifecycle::attach(
        this, {.afterFirstFrame = {[this] { loadTransactions(); }}, .claimsBack = true});
}

void StockTransactions::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("StockTransactions"),
        [](const DestinationArgs &args) { return new StockTransactions(args.organization); });
}

// The two buttons get no text here; refresh writes it, as it depends on the count and the view.
// The menus are tied to activated, which QComboBox emits only for the user's choice, so refresh
// can set the order menu without starting another query.
QWidget *StockTransactions::buildFilters()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("transactionFilters"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty("look", "dashboardCard");
    auto *column = new QVBoxLayout(panel);
    auto *heading = new GlyphLabel(QStringLiteral("Filter Transactions"));
    TextLook::set(heading, TypeScale::Size::Subtitle, "text", true);
    column->addWidget(heading);
    auto *row = new QHBoxLayout;
    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("transactionSearch"));
    m_searchField->setPlaceholderText(QStringLiteral("🔍 Search by product or reference"));
    // A long list asks the store once the typing pauses, not at every key.
    m_searchPause = new QTimer(this);
    m_searchPause->setSingleShot(true);
    m_searchPause->setInterval(kSearchPauseMs);
    connect(m_searchPause, &QTimer::timeout, this, [this] { requery(); });
    // Starting the timer again restarts its 250 ms, so "bolt" typed quickly costs one query, not
    // four. A list held whole is filtered at once. During a load nothing is asked: the load's end
    // compares the queries and asks if they differ.
    connect(m_searchField, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_search = text;
        if (m_paged && !m_loading)
            m_searchPause->start();
        else
            refresh();
    });
    row->addWidget(m_searchField, 1);
    m_kindChoice = new QComboBox;
    m_kindChoice->setObjectName(QStringLiteral("transactionType"));
    m_kindChoice->setToolTip(QStringLiteral("Transaction Type"));
    // -1 marks the entry that sets no kind; the handler turns a negative value into an empty
    // optional.
    m_kindChoice->addItem(QStringLiteral("All Types"), -1);
    for (T kind : kKinds)
        m_kindChoice->addItem(StockMovementKind::label(kind), int(kind));
    connect(m_kindChoice, &QComboBox::activated, this, [this](int index) {
        const int kind = m_kindChoice->itemData(index).toInt();
        m_kind = kind < 0 ? std::nullopt : std::optional<T>(T(kind));
        requery();
    });
    row->addWidget(m_kindChoice);
    m_orderChoice = new QComboBox;
    m_orderChoice->setObjectName(QStringLiteral("transactionOrder"));
    m_orderChoice->setToolTip(QStringLiteral("Sort Order"));
    m_orderChoice->addItem(QStringLiteral("Oldest First"), QStringLiteral("oldest"));
    m_orderChoice->addItem(QStringLiteral("Newest First"), QStringLiteral("newest"));
    connect(m_orderChoice, &QComboBox::activated, this, [this](int index) {
        // The menu changes the direction and leaves the sort key as it is. The table is told here
        // because requery on a long list does not refresh until the answer arrives.
        m_ascending = m_orderChoice->itemData(index).toString() == u"oldest";
        m_table->setSortState(m_sortKey, m_ascending);
        requery();
    });
    row->addWidget(m_orderChoice);
    m_refresh = new QPushButton;
    m_refresh->setObjectName(QStringLiteral("transactionRefresh"));
    m_refresh->setProperty("look", "stockButton");
    connect(m_refresh, &QPushButton::clicked, this, [this] { loadTransactions(); });
    row->addWidget(m_refresh);
    m_viewSwitch = new QPushButton;
    m_viewSwitch->setObjectName(QStringLiteral("transactionViewSwitch"));
    m_viewSwitch->setProperty("look", "stockButton");
    m_viewSwitch->setProperty("fill", "brand");
    connect(m_viewSwitch, &QPushButton::clicked, this, [this] { setFlowView(!m_flowView); });
    row->addWidget(m_viewSwitch);
    column->addLayout(row);
    return panel;
}

QList<StockTransactionModel> StockTransactions::filteredAndSorted(
    const QList<StockTransactionModel> &movements, const QString &search,
    std::optional<StockTransactionType> kind, const QString &sortKey, bool ascending)
{
    return StockMovementList::filteredAndSorted(
        movements, listQuery(search, kind, sortKey, ascending));
}

// Both the in-memory filter and the store reads take their query from here, so short and long
// lists are searched and ordered on the same terms.
StockMovementList::Query StockTransactions::listQuery(const QString &search,
    std::optional<StockTransactionType> kind, const QString &sortKey, bool ascending)
{
    return {search, kind, sortKey, ascending, &StockMovementKind::labelRank};
}

// Sorting works on the movements, not on these rows, so the date can be plain day-first text. A
// missing reference and an empty one both show as "-".
Row StockTransactions::tableRow(const StockTransactionModel &m)
{
    const T kind = StockMovementKind::of(m);
    const QString reference = m.referenceNumber.value_or(QString());
    return {
        {QStringLiteral("id"), m.id},
        {QStringLiteral("transactionDate"),
            m.transactionDate.toString(QStringLiteral("dd/MM/yyyy"))},
        {QStringLiteral("transactionType"), StockMovementKind::label(kind)},
        {QStringLiteral("kindInk"), int(StockMovementKind::ink(kind))},
        {QStringLiteral("productName"), m.productName},
        {QStringLiteral("quantity"), m.quantity},
        {QStringLiteral("rate"), m.rate},
        {QStringLiteral("amount"), m.amount},
        {QStringLiteral("referenceNumber"), reference.isEmpty() ? QStringLiteral("-") : reference},
    };
}

TransactionFlowView *StockTransactions::flowView() const
{
    m_flowPage->content();
    return m_flow;
}

// Rows of a long list come from the store already filtered and sorted, so only a list held whole
// goes through the filter here.
QList<StockTransactionModel> StockTransactions::visibleMovements() const
{
    if (m_paged)
        return m_movements;
    return filteredAndSorted(m_movements, m_search, m_kind, m_sortKey, m_ascending);
}

// Reads from the start and decides afresh whether the list is paged. The choices are copied into
// asked beforehand, so the task works on fixed values while the user goes on changing the members.
void StockTransactions::loadTransactions()
{
    m_loading = true;
    // If load 4 is still out when Refresh is pressed, this becomes 5, and the answer that carries
    // 4 is ignored.
    const int generation = ++m_generation;
    refresh();
    struct Loaded
    {
        QList<StockTransactionModel> movements;
        bool paged = false;
        bool more = false;
        qsizetype total = 0;
    };
    const StockMovementList::Query asked = listQuery(m_search, m_kind, m_sortKey, m_ascending);
    runAsync(
        this,
        [asked] {
            // A list that fits in a page is read whole, and searched and sorted here.
            const qsizetype total = StockMovementPages::count();
            // The limit is inclusive: exactly kPage movements are still read whole. The total is
            // then the number actually read, while a long list keeps the count, which is taken
            // without regard to the query.
            if (total <= StockMovementPages::kPage) {
                const QList<StockTransactionModel> movements
                    = CentralizedStockService::loadStockTransactions();
                describe(movements);
                return Loaded {movements, false, false, movements.size()};
            }
            const StockMovementPages::Page first = StockMovementPages::page(asked, 0);
            Console::print(QStringLiteral("📦 Loaded the first %1 of %2 stock transactions")
                               .arg(first.movements.size())
                               .arg(total));
            return Loaded {first.movements, true, first.more, total};
        },
        [this, generation, asked](const AsyncResult<Loaded> &result) {
            // m_loading is left set: while a load runs, only a newer load can raise the number,
            // and that one clears the flag itself.
            if (generation != m_generation)
                return;
            if (result.ok()) {
                m_movements = result.value().movements;
                m_paged = result.value().paged;
                m_morePages = result.value().more;
                m_total = result.value().total;
                m_flowMovements.reset();
            } else {
                Console::failure(
                    QStringLiteral("Error loading transactions: %1").arg(result.error()));
                QWidget *message = MessageComponent::error(this,
                    QStringLiteral("Error loading transactions: %1").arg(result.error()), kErrorMs);
                // The action holds a QPointer, which turns null when the screen is deleted, so a
                // Retry pressed after that does nothing.
                MessageComponent::addAction(
                    message, QStringLiteral("Retry"), [self = QPointer(this)] {
                        if (self)
                            self->loadTransactions();
                    });
            }
            // The flag must drop before the comparison, since requery merely refreshes while it is
            // set. If "bolt" was typed during a load asked with an empty search, a paged list is
            // queried again; a list held whole only needs a refresh, which filters by the present
            // choices.
            m_loading = false;
            const StockMovementList::Query now
                = listQuery(m_search, m_kind, m_sortKey, m_ascending);
            // What was chosen while the list loaded is asked for now.
            if (m_paged
                && (now.search != asked.search || now.kind != asked.kind
                    || now.sortKey != asked.sortKey || now.ascending != asked.ascending))
                requery();
            else
                refresh();
            emit loaded();
        });
}

// Applies a changed search, kind or order. A list held whole, or one still loading, is just
// redrawn; a long one is read again from its first page, and the old rows stay until the answer
// comes.
void StockTransactions::requery()
{
    if (!m_paged || m_loading) {
        refresh();
        return;
    }
    // The new number also retires pages and drawings still being read for the former query.
    const int generation = ++m_generation;
    m_readingPage = true;
    m_flowMovements.reset();
    const StockMovementList::Query asked = listQuery(m_search, m_kind, m_sortKey, m_ascending);
    runAsync(
        this, [asked] { return StockMovementPages::page(asked, 0); },
        [this, generation](const AsyncResult<StockMovementPages::Page> &result) {
            if (generation != m_generation)
                return;
            m_readingPage = false;
            if (!result.ok())
                Console::failure(
                    QStringLiteral("Error loading transactions: %1").arg(result.error()));
            // A failed query leaves an empty list with no further pages, instead of rows that do
            // not match the choices shown.
            m_movements = result.valueOr({}).movements;
            m_morePages = result.ok() && result.value().more;
            refresh();
        });
    // The order shown follows the choice at once; the rows follow with the store's answer.
    m_orderChoice->setCurrentIndex(m_ascending ? 0 : 1);
}

// Extends a long list by one page when the table asks for more. The guard keeps repeated requests
// from fetching the same rows twice while a page is being read.
void StockTransactions::readNextPage()
{
    if (!m_paged || !m_morePages || m_readingPage)
        return;
    // The number is taken, not raised: the page adds to the present rows and is dropped if a newer
    // query replaces them.
    const int generation = m_generation;
    m_readingPage = true;
    const StockMovementList::Query asked = listQuery(m_search, m_kind, m_sortKey, m_ascending);
    // With 200 rows held, the next page starts at offset 200, the first row not yet read.
    const int offset = int(m_movements.size());
    runAsync(
        this, [asked, offset] { return StockMovementPages::page(asked, offset); },
        [this, generation](const AsyncResult<StockMovementPages::Page> &result) {
            if (generation != m_generation)
                return;
            m_readingPage = false;
            if (!result.ok())
                Console::failure(
                    QStringLiteral("Error loading transactions: %1").arg(result.error()));
            // A failed read ends the paging rather than asking again and again.
            m_morePages = result.ok() && result.value().more;
            m_movements.append(result.valueOr({}).movements);
            // The flag covers this one refresh and reaches the table as rowsAppended. It must be
            // cleared straight after, or a later refresh with other rows would be announced as an
            // addition too.
            m_appending = true;
            refresh();
            m_appending = false;
        });
}

// Reads all the movements the query matches, as m_movements holds only the pages fetched so far.
// One such read runs at a time.
void StockTransactions::readFlow()
{
    if (m_readingFlow)
        return;
    m_readingFlow = true;
    const int generation = m_generation;
    const StockMovementList::Query asked = listQuery(m_search, m_kind, m_sortKey, m_ascending);
    runAsync(
        this, [asked] { return StockMovementPages::all(asked); },
        [this, generation](const AsyncResult<QList<StockTransactionModel>> &result) {
            // Cleared before the numbers are compared, because the refresh below may call readFlow
            // again and would be turned away if it were still set.
            m_readingFlow = false;
            if (generation != m_generation) {
                refresh(); // a drawing of what is chosen now
                return;
            }
            if (!result.ok())
                Console::failure(
                    QStringLiteral("Error loading transactions: %1").arg(result.error()));
            // After a failure this holds an empty list, which is not the same as no list: refresh
            // then shows the empty notice instead of starting another read.
            m_flowMovements = result.valueOr({});
            refresh();
        });
}

void StockTransactions::setFlowView(bool flow)
{
    m_flowView = flow;
    refresh();
}

void StockTransactions::refresh()
{
    // The number counts the whole list, not the rows left by the filters.
    m_refresh->setText(
        QStringLiteral("⟳ Refresh (%1)").arg(m_paged ? m_total : m_movements.size()));
    m_viewSwitch->setText(
        m_flowView ? QStringLiteral("▦ Table View") : QStringLiteral("🌳 Flow View"));
    m_orderChoice->setCurrentIndex(m_ascending ? 0 : 1);
    m_views->setCurrentIndex(m_flowView ? 1 : 0);
    if (m_flowView) {
        // A card made just now shows with its page, not at the event loop's next turn.
        m_flowPage->content()->show();
        // A long list's flow is of every movement its query keeps, read for the drawing.
        if (m_paged && !m_loading && !m_flowMovements) {
            // The busy page stays up until the answer calls this method again. If a read is
            // already running, readFlow does nothing and that read's answer brings the redraw.
            m_flowCard->setCurrentIndex(0);
            readFlow();
            return;
        }
        const QList<StockTransactionModel> shown = m_paged
            ? m_flowMovements.value_or(QList<StockTransactionModel>())
            : visibleMovements();
        // Loading wins over an empty list. The drawing is handed the empty list too, so it does
        // not keep the former movements.
        m_flowCard->setCurrentIndex(m_loading ? 0 : (shown.isEmpty() ? 1 : 2));
        m_flow->setMovements(shown);
        return;
    }
    CentralizedDataTable::Config config;
    config.columns = movementColumns();
    if (!m_loading)
        for (const StockTransactionModel &m : visibleMovements())
            config.rows.append(tableRow(m));
    config.isLoading = m_loading;
    config.sortable = true;
    config.emptyWidget = m_noTransactions;
    // The table reports both key and direction; requery then moves the order menu to match.
    config.onSort = [this](const QString &key, bool ascending) {
        m_sortKey = key;
        m_ascending = ascending;
        requery();
    };
    // The handler is set only while pages remain, so a fully read list gives the table nothing to
    // call for more.
    if (m_paged && m_morePages)
        config.onFetchMore = [this] { readNextPage(); };
    config.rowsAppended = m_appending;
    m_table->setConfig(config);
}

} // namespace torvane
