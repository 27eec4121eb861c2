/*
 * Shows opening balances and opening stock as three summary cards over three searchable tables. A
 * load fetches all the books in one asynchronous job, stores them in m_books, and then fills the
 * cards and the tables that exist by then. Searching fetches nothing: it changes m_query and
 * filters the stored books again. Tables other than the first are made when their tab first shows,
 * and they read the same books and query, so they start out in step. The widgets must be built
 * before the first load, because its result writes straight into them.
 */
#include "ui/reports/window_adjustment_center.h"

#include "core/number_text.h"
#include "ui/foundation/lazy_page.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/foundation/text_look.h"
#include "ui/ledgers/ledger_style.h"
#include "ui/navigation/destination_registry.h"
#include "ui/reports/profit_loss_look.h"
#include "ui/tables/centralized_data_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Used as indices into m_pages, so the constructor has to add the loading page first and the
// content page second.
enum CenterPage { LoadingPage, ContentPage };

// `ink` is the figure's tone in the application's sheet.
QLabel *cardValue(QVBoxLayout *column, const QString &objectName, const char *ink)
{
    // Starts out empty; the text comes from showBooks() once a load has finished.
    auto *value = LedgerStyle::label(QString(), objectName);
    TextLook::set(value, TypeScale::Size::Headline, ink, true);
    column->addWidget(value);
    return value;
}

} // namespace

WindowAdjustmentCenter::WindowAdjustmentCenter(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowAdjustmentCenter");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "adjustmentPage");
    m_pages = new QStackedWidget;
    auto *loading = new QWidget;
    auto *loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addStretch();
    auto *spinner = new QProgressBar;
    // A range from 0 to 0 makes the bar a busy indicator without a percentage, as the load reports
    // no progress.
    spinner->setRange(0, 0);
    spinner->setFixedWidth(200);
    loadingColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    loadingColumn->addWidget(LedgerStyle::label(QStringLiteral("Loading Adjustment Center..."),
                                 QStringLiteral("adjustmentLoading")),
        0, Qt::AlignHCenter);
    loadingColumn->addStretch();
    m_pages->addWidget(loading);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(headerBar());
    column->addWidget(summaryCards());
    column->addWidget(tabArea(), 1);
    m_pages->addWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    registerKeys();
    // Comes last, since the result handler uses the cards, the tables and both pages. Passing
    // false keeps a successful first load silent.
    load(false);
}

void WindowAdjustmentCenter::registerDestination()
{
    // Only a factory is registered; a screen, and with it a load, comes into being each time the
    // factory is called.
    DestinationRegistry::registerDestination(QStringLiteral("WindowAdjustmentCenter"),
        [](const DestinationArgs &args) { return new WindowAdjustmentCenter(args.organization); });
}

QWidget *WindowAdjustmentCenter::headerBar()
{
    QFrame *card = ProfitLossLook::card(QStringLiteral("adjustmentHeader"));
    auto *line = new QHBoxLayout(card);
    auto *back = new QPushButton(QStringLiteral("←"));
    back->setObjectName("adjustmentBack");
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(back->toolTip());
    connect(back, &QPushButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    line->addWidget(back);
    line->addWidget(LedgerStyle::lookLabel(
        QStringLiteral("🎛"), QStringLiteral("adjustmentIcon"), "adjustmentIcon"));
    auto *titles = new QVBoxLayout;
    QLabel *title = LedgerStyle::label(
        QStringLiteral("Adjustment Center"), QStringLiteral("adjustmentTitle"));
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    titles->addWidget(title);
    titles->addWidget(LedgerStyle::lookLabel(QStringLiteral("Opening Stock & Balance Management"),
        QStringLiteral("adjustmentSubtitle"), "muted"));
    line->addLayout(titles);
    line->addStretch();
    m_search = new QLineEdit;
    m_search->setObjectName("adjustmentSearch");
    m_search->setPlaceholderText(QStringLiteral("Search products, accounts..."));
    m_search->setClearButtonEnabled(true);
    m_search->setFixedWidth(300);
    // Fires on typing, on the clear button and on setText() alike, so each change of the field
    // passes through setSearchText().
    connect(m_search, &QLineEdit::textChanged, this, &WindowAdjustmentCenter::setSearchText);
    line->addWidget(m_search);
    auto *refresh = new QPushButton(QStringLiteral("⟳"));
    refresh->setObjectName("adjustmentRefresh");
    refresh->setToolTip(QStringLiteral("Refresh Data (F5)"));
    refresh->setAccessibleName(QStringLiteral("Refresh Data"));
    connect(refresh, &QPushButton::clicked, this, &WindowAdjustmentCenter::refresh);
    line->addWidget(refresh);
    return card;
}

QWidget *WindowAdjustmentCenter::summaryCards()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    // Builds one card and returns just its figure label, the only part that changes later. The
    // names derive from one stem: "adjustmentStockUnits" is the figure, with "Card", "Title" and
    // "Caption" appended for the rest.
    const auto card = [line](const QString &name, const QString &title, const QString &caption,
                          const char *ink) {
        QFrame *frame = ProfitLossLook::card(name + QStringLiteral("Card"));
        auto *column = new QVBoxLayout(frame);
        QLabel *value = cardValue(column, name, ink);
        column->addWidget(LedgerStyle::lookLabel(title, name + QStringLiteral("Title"), "strong"));
        column->addWidget(
            LedgerStyle::lookLabel(caption, name + QStringLiteral("Caption"), "muted"));
        line->addWidget(frame, 1);
        return value;
    };
    m_openingBalance = card(QStringLiteral("adjustmentOpeningBalance"),
        QStringLiteral("Opening Balance"), QStringLiteral("Adjustment transactions total"), "link");
    m_stockUnits = card(QStringLiteral("adjustmentStockUnits"),
        QStringLiteral("Opening Stock Units"), QStringLiteral("Opening stock units"), "positive");
    m_stockValue = card(QStringLiteral("adjustmentStockValue"),
        QStringLiteral("Opening Stock Value"), QStringLiteral("Opening stock amount"), "warning");
    return row;
}

// Builds a new box on each call, so each table gets a placeholder of its own with the message for
// its tab.
QWidget *WindowAdjustmentCenter::emptyState(AdjustmentCenterTables::Tab tab)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->addStretch();
    for (const auto &[text, look] :
        {std::pair<QString, const char *> {QStringLiteral("🗂"), "mutedGlyph"},
            {AdjustmentCenterTables::emptyMessage(tab), "mutedTitle"},
            {QStringLiteral("Try adjusting your search or refresh the data"), "muted"}})
        column->addWidget(LedgerStyle::lookLabel(text, QString(), look), 0, Qt::AlignHCenter);
    column->addStretch();
    return box;
}

QWidget *WindowAdjustmentCenter::tabArea()
{
    m_tabs = new QTabWidget;
    m_tabs->setObjectName("adjustmentTabs");
    m_tabs->setProperty("look", "adjustmentTabs");
    // The tab values serve as indices into both m_tables and m_tabs, so this list has to follow
    // the order of the enum.
    const QList<std::pair<AdjustmentCenterTables::Tab, QString>> tabs {
        {AdjustmentCenterTables::Adjustments, QStringLiteral("⚖ Adjustment Transaction")},
        {AdjustmentCenterTables::Stock, QStringLiteral("📦 Opening Stock Transaction")},
        {AdjustmentCenterTables::Accounts, QStringLiteral("👛 Account Balances")},
    };
    // The shown tab's table is made now, the others' when their tabs first show.
    for (const auto &[tab, label] : tabs) {
        // The empty slot has to exist before makeTable() runs, because that assigns m_tables[tab]
        // by index. It stays null for a lazy tab until its table is made, and the other methods
        // read null as "not made yet".
        m_tables.append(nullptr);
        // The cast gives both branches of the conditional the common type QWidget. The lambda
        // copies `tab` into `kind`, since it runs long after the loop variable is gone.
        m_tabs->addTab(tab == AdjustmentCenterTables::Adjustments
                ? static_cast<QWidget *>(makeTable(tab))
                : new LazyPage([this, kind = tab] { return makeTable(kind); }),
            label);
    }
    return m_tabs;
}

CentralizedDataTable *WindowAdjustmentCenter::makeTable(AdjustmentCenterTables::Tab tab)
{
    auto *table = new CentralizedDataTable;
    table->setObjectName(QStringLiteral("adjustmentTable%1").arg(int(tab)));
    auto config = AdjustmentCenterTables::config(tab, emptyState(tab));
    // Takes the books and the query as they stand now, so a table made after a load or during a
    // search opens with the right rows. The first tab's table is made before any load and starts
    // from the default books.
    config.rows = shownRows(tab);
    table->setConfig(config);
    m_tables[tab] = table;
    return table;
}

CentralizedDataTable *WindowAdjustmentCenter::table(AdjustmentCenterTables::Tab tab)
{
    // Asking the lazy page for its content runs makeTable(), which fills the slot read below. The
    // cast holds because a slot is null only for a tab that was added as a LazyPage; the
    // adjustments table is made at once and never gets here.
    if (!m_tables.at(tab))
        static_cast<LazyPage *>(m_tabs->widget(tab))->content();
    return m_tables.at(tab);
}

void WindowAdjustmentCenter::registerKeys()
{
    // Wraps each handler in the same guard: while the navigator has a sheet open, the key does
    // nothing to the page beneath it. Without a navigator the handler still runs.
    const auto on = [this](ShortcutIntent intent, std::function<void()> handler) {
        ShortcutActionManager::registerHandler(intent, this, [this, handler] {
            if (Navigator *navigator = Navigator::of(this);
                navigator && !navigator->openSheets().isEmpty())
                return;
            handler();
        });
    };
    on(ShortcutIntent::Refresh, [this] { refresh(); });
    on(ShortcutIntent::Back, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
}

void WindowAdjustmentCenter::refresh()
{
    load(true);
}

void WindowAdjustmentCenter::load(bool announce)
{
    m_loading = true;
    m_pages->setCurrentIndex(LoadingPage);
    // Numbers the loads so that only the latest one counts. If a second refresh starts while load
    // 1 is running, the serial becomes 2; the result of load 1 then finds 1 != 2 and is dropped,
    // and the loading page stays until load 2 reports.
    const int serial = ++m_loadSerial;
    runAsync(
        this,
        [] {
            // The job captures nothing from the screen and hands its results back by value, so the
            // widgets and m_books are touched only in the handler below. The order of the three
            // calls must match the members of Books.
            return Books {AdjustmentCenterService::adjustments(),
                AdjustmentCenterService::openingStock(),
                AdjustmentCenterService::openingBalanceAccounts()};
        },
        [this, serial, announce](const AsyncResult<Books> &result) {
            if (serial != m_loadSerial)
                return;
            m_loading = false;
            // A failed load leaves m_books as it was, so the previous figures come back next to
            // the error message; after a failed first load these are the defaults.
            if (result.ok())
                m_books = result.value();
            showBooks();
            m_pages->setCurrentIndex(ContentPage);
            // Success is announced only for a refresh the user asked for, an error after any load.
            if (announce && result.ok())
                MessageComponent::success(this, QStringLiteral("Data refreshed successfully"));
            else if (!result.ok())
                MessageComponent::error(
                    this, QStringLiteral("Error loading the adjustment centre: ") + result.error());
            // Sent after success and failure alike, but not for a load that a later one has
            // replaced.
            emit loaded();
        });
}

void WindowAdjustmentCenter::showBooks()
{
    m_openingBalance->setText(LedgerStyle::plain(m_books.adjustments.openingBalance));
    m_stockUnits->setText(NumberText::twoDecimals(m_books.stock.units) + QStringLiteral(" Units"));
    m_stockValue->setText(LedgerStyle::plain(m_books.stock.value));
    showRows();
}

void WindowAdjustmentCenter::setSearchText(const QString &text)
{
    // setText() emits textChanged, which calls this method again; by then the texts are equal, so
    // it goes no deeper. When the call comes from typing they already match, and skipping
    // setText() keeps the cursor where the user left it.
    if (m_search->text() != text)
        m_search->setText(text);
    // Only the query is lowercased, so typing "Rent" filters by "rent" while the field keeps its
    // capital.
    m_query = text.toLower();
    showRows();
}

RowList WindowAdjustmentCenter::shownRows(AdjustmentCenterTables::Tab tab) const
{
    // Indexed by the tab value, so the order must be adjustments, stock, accounts. The pointers
    // avoid copying the lists that are not asked for.
    const RowList *lists[] = {&m_books.adjustments.rows, &m_books.stock.rows, &m_books.accounts};
    return AdjustmentCenterTables::shown(tab, *lists[tab], m_query);
}

void WindowAdjustmentCenter::showRows()
{
    for (int tab = 0; tab < m_tables.size(); ++tab) {
        CentralizedDataTable *table = m_tables.at(tab);
        if (!table)
            continue; // made with the rows when its tab shows
        // Starts from the table's present configuration and replaces the rows alone, so the rest
        // of what makeTable() set up, such as the empty state, is not built again for each
        // keystroke.
        auto config = table->config();
        config.rows = shownRows(AdjustmentCenterTables::Tab(tab));
        table->setConfig(config);
    }
}

} // namespace torvane
