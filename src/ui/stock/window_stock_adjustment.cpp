/*
 * Builds the screen on which a stock transfer is put together from clicked rows and a form, then
 * stored through the stock service. A click sets one entry of m_selected, and refreshLists
 * rebuilds the lists from the loaded rows, the search text and those selections, so a change to
 * any of them shows only after refreshLists has run. saveTransfer checks the selections the
 * current type needs and hands names and notes to record, which runs the write and then reloads.
 * Loads and writes share the m_busy count, which blocks saving while it is above zero; the history
 * has a loading flag of its own.
 */
#include "ui/stock/window_stock_adjustment.h"

#include "core/console.h"
#include "core/number_text.h"
#include "core/row_values.h"
#include "services/masters/category_service.h"
#include "services/masters/material_center_service.h"
#include "services/stock/centralized_stock_service.h"
#include "services/stock/product_service.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/stock/stock_movement_kind.h"
#include "ui/stock/stock_transfer_form.h"
#include "ui/stock/stock_transfer_list.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>

namespace torvane {

namespace {

// Width from which the three cards stand side by side: 1200 gives a row, 1199 a column. The frame
// gets the same value as its own wide limit.
constexpr int kWideFrom = 1200;
constexpr int kMessageMs = 4000;

// The result of one readLists job. The three lists travel together, so a load replaces all of them
// or, when it fails, none.
struct TransferLists
{
    RowList products;
    RowList centers;
    RowList categories;
};

// Used for the list rows and for the transfer notes, so both name a centre alike: center_name,
// with name handed in as the fallback.
QString centerName(const Row &row)
{
    return RowValues::filledText(row, "center_name", RowValues::text(row, "name"));
}

QString categoryName(const Row &row)
{
    return RowValues::filledText(row, "category_name", RowValues::text(row, "name"));
}

// Finds the chosen row by the text under `key`, because a reload brings new rows and the selection
// is only a copy of an old one. Without a choice nothing matches; two rows with equal text are
// both marked.
bool sameName(const std::optional<Row> &chosen, const Row &row, const char *key)
{
    return chosen
        && chosen->value(QString::fromLatin1(key)).toString()
        == row.value(QString::fromLatin1(key)).toString();
}

// Runs as the job of loadData, so it touches no member of the screen and returns everything by
// value.
TransferLists readLists()
{
    TransferLists lists;
    for (Row product :
        CentralizedStockService::getCurrentStockStatus(ProductService::getAllProducts())) {
        // Filtering, marking and saving all read a product's name under `name`, so a filled
        // product_name is written over it: product_name "Bolt" with name "B-1" gives "Bolt", while
        // an empty product_name leaves "B-1".
        QString name = product.value(QStringLiteral("product_name")).toString();
        if (name.isEmpty())
            name = product.value(QStringLiteral("name")).toString();
        product.insert(QStringLiteral("name"), name);
        lists.products.append(product);
    }
    lists.centers = MaterialCenterService::getAllMaterialCenters();
    lists.categories = CategoryService::getAllCategories();
    return lists;
}

// An absent or null value turns into an empty string and so gives the fallback; a stored number 0
// becomes "0" and is kept.
QString orText(const QVariant &value, const QString &fallback)
{
    const QString text = value.toString();
    return text.isEmpty() ? fallback : text;
}

} // namespace

// Order matters here: the form must exist before its signals are connected, and every list and
// page before refreshLists, which uses them without null checks. The screen counts as busy from
// the start, because m_busy begins at 1.
WindowStockAdjustment::WindowStockAdjustment(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName(QStringLiteral("windowStockAdjustment"));
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("stockAdjustmentBody"));
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 16, 16);
    column->addWidget(buildTypeCard());
    m_cards = new QBoxLayout(QBoxLayout::LeftToRight);
    m_form = new StockTransferForm;
    connect(m_form, &StockTransferForm::completeRequested, this, [this] { saveTransfer(); });
    connect(m_form, &StockTransferForm::clearRequested, this, [this] { clearTransfer(); });
    m_cards->addWidget(
        card(QStringLiteral("Source Selection"), buildSourceCard(), QStringLiteral("sourceCard")),
        1);
    m_cards->addWidget(card(QStringLiteral("Destination Selection"), buildDestinationCard(),
                           QStringLiteral("destinationCard")),
        1);
    // Matches the minimum height that card() gives the source and destination boxes beside it.
    m_form->setMinimumHeight(420);
    m_cards->addWidget(m_form, 1);
    column->addLayout(m_cards, 1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(inner);
    m_frame = new WorkingScreenFrame(m_organization,
        {.headerTitle = QStringLiteral("Dud - Stock Adjustment"),
            .shortTitle = QStringLiteral("Stock Transfer & Adjustment"),
            .wideFrom = kWideFrom},
        scroll, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // setBusy has not run yet although m_busy is already 1, so the form is told directly.
    // refreshLists then passes the busy state on to the still empty product lists.
    m_form->setBusy(true);
    refreshLists();
    // The load started on opening adds nothing to m_busy; its closing setBusy(-1) takes the
    // initial 1 down to 0 and frees the form.
    MasterScreenLifecycle::attach(this, {.onOpen = {[this] { loadData(); }}, .claimsBack = true});
}

void WindowStockAdjustment::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowStockAdjustment"),
        [](const DestinationArgs &args) { return new WindowStockAdjustment(args.organization); });
}

// Puts `content` under a heading and lets it take all the spare height. The box has no parent yet;
// it gets one from the layout it is added to.
QWidget *WindowStockAdjustment::card(
    const QString &title, QWidget *content, const QString &objectName)
{
    auto *box = new QWidget;
    box->setObjectName(objectName);
    // Lets a style sheet paint the background of this plain QWidget.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("look", "dashboardCard");
    box->setMinimumHeight(420);
    auto *column = new QVBoxLayout(box);
    auto *heading = new GlyphLabel(title);
    TextLook::set(heading, TypeScale::Size::Subtitle, "text", true);
    column->addWidget(heading);
    column->addWidget(content, 1);
    return box;
}

QWidget *WindowStockAdjustment::buildTypeCard()
{
    m_typeBar = new QTabBar;
    m_typeBar->setObjectName(QStringLiteral("transferTypeBar"));
    // The labels stand in the order of the TransferType enumerators, because the tab index is cast
    // straight to that type: index 3, "History", becomes transferHistory. A new type needs its tab
    // and its two stacked pages at the same position.
    for (const char *label :
        {"Material Center Transfer", "Product Transfer", "Category Transfer", "History"})
        m_typeBar->addTab(QString::fromLatin1(label));
    m_typeBar->setExpanding(true);
    // Connected after the tabs are added: the first addTab makes that tab current and emits
    // currentChanged, which would call setTransferType before the stacked pages exist.
    connect(m_typeBar, &QTabBar::currentChanged, this,
        [this](int index) { setTransferType(TransferType(index)); });
    auto *box = card(
        QStringLiteral("Transfer Type Selection"), m_typeBar, QStringLiteral("transferTypeCard"));
    // Undoes the tall minimum set by card(), as this box holds only a tab bar.
    box->setMinimumHeight(0);
    return box;
}

// Builds a search field above a list and registers the pair in m_productLists, through which
// setSearchText and refreshLists reach it. `destination` decides which selection the list marks
// and which one a click sets.
QWidget *WindowStockAdjustment::productList(const QString &objectName, bool destination)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *search = new QLineEdit;
    search->setObjectName(objectName + QStringLiteral("Search"));
    search->setPlaceholderText(QStringLiteral("Search products..."));
    search->setClearButtonEnabled(true);
    // textEdited fires for the user's edits but not for setText, so the copying in setSearchText
    // does not come back here.
    connect(
        search, &QLineEdit::textEdited, this, [this](const QString &text) { setSearchText(text); });
    column->addWidget(search);
    auto *list = new StockTransferList(objectName);
    column->addWidget(list, 1);
    m_productLists.append({search, list, destination});
    return box;
}

// Adds one page per TransferType in enumerator order, since setTransferType uses the type as the
// page index. The centre page needs both a product and a centre, so it holds two lists, with the
// products getting twice the stretch.
QWidget *WindowStockAdjustment::buildSourceCard()
{
    m_sourcePages = new QStackedWidget;
    auto *centerPage = new QWidget;
    auto *centerColumn = new QVBoxLayout(centerPage);
    centerColumn->setContentsMargins(0, 0, 0, 0);
    centerColumn->addWidget(productList(QStringLiteral("sourceCenterProducts"), false), 2);
    auto *heading = new GlyphLabel(QStringLiteral("Select Source Material Center"));
    TextLook::set(heading, "text");
    heading->setProperty("textWeight", "600");
    centerColumn->addWidget(heading);
    m_sourceCenters = new StockTransferList(QStringLiteral("sourceCenters"));
    centerColumn->addWidget(m_sourceCenters, 1);
    m_sourcePages->addWidget(centerPage);
    m_sourcePages->addWidget(productList(QStringLiteral("sourceProducts"), false));
    m_sourceCategories = new StockTransferList(QStringLiteral("sourceCategories"));
    m_sourcePages->addWidget(m_sourceCategories);
    m_historyList = new StockTransferList(QStringLiteral("transferHistory"));
    m_sourcePages->addWidget(m_historyList);
    return m_sourcePages;
}

// Follows the same page order as the source card. The history has nothing to pick as a
// destination, so its page is only a note that keeps index 3 filled.
QWidget *WindowStockAdjustment::buildDestinationCard()
{
    m_destinationPages = new QStackedWidget;
    m_destinationCenters = new StockTransferList(QStringLiteral("destinationCenters"));
    m_destinationPages->addWidget(m_destinationCenters);
    m_destinationPages->addWidget(productList(QStringLiteral("destinationProducts"), true));
    m_destinationCategories = new StockTransferList(QStringLiteral("destinationCategories"));
    m_destinationPages->addWidget(m_destinationCategories);
    auto *note = new GlyphLabel(QStringLiteral("View transfer history"));
    note->setAlignment(Qt::AlignCenter);
    note->setProperty("look", "muted");
    m_destinationPages->addWidget(note);
    return m_destinationPages;
}

// Decides by the width of the whole screen, not that of the cards, and only turns the layout's
// direction; the cards themselves stay as they are.
void WindowStockAdjustment::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_cards->setDirection(
        event->size().width() >= kWideFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void WindowStockAdjustment::setTransferType(TransferType type)
{
    m_type = type;
    const int index = int(type);
    // A call from code moves the tab bar, whose currentChanged calls this method again with the
    // same type; the bar is then already at the index, so the calls end there. A click on a tab
    // arrives with the index already set.
    if (m_typeBar->currentIndex() != index)
        m_typeBar->setCurrentIndex(index);
    m_sourcePages->setCurrentIndex(index);
    m_destinationPages->setCurrentIndex(index);
    // The history is read again at each switch to its tab, so it includes transfers recorded since
    // the last visit.
    if (type == TransferType::transferHistory)
        loadHistory();
}

// Matches the search text anywhere in the name, ignoring case: "OLT" finds "Bolt M8". An empty
// search returns the full list.
RowList WindowStockAdjustment::filteredProducts() const
{
    if (m_search.isEmpty())
        return m_products;
    RowList out;
    for (const Row &product : m_products)
        if (product.value(QStringLiteral("name")).toString().toLower().contains(m_search.toLower()))
            out.append(product);
    return out;
}

void WindowStockAdjustment::setSearchText(const QString &text)
{
    // One search text serves all product lists, so the other fields are brought in line. The field
    // being typed in already has the text and is skipped, because setText would move its cursor to
    // the end.
    m_search = text;
    for (const ProductList &p : m_productLists)
        if (p.search->text() != text)
            p.search->setText(text);
    refreshLists();
}

// Rebuilds the items of every list, the hidden pages included, so switching the type needs no
// refresh of its own. Call it after any change to the rows, the selections, the search text or a
// loading state.
void WindowStockAdjustment::refreshLists()
{
    const RowList shown = filteredProducts();
    for (const ProductList &p : m_productLists) {
        const std::optional<Row> &chosen
            = p.destination ? m_selected.destinationProduct : m_selected.sourceProduct;
        // Absent numbers read as 0. A stock of 12.34 and a price of 99.6 show as "Stock: 12.3" and
        // "₹100"; only the display is rounded, the row keeps its values.
        QList<StockTransferList::Item> items;
        for (const Row &product : shown)
            items.append({orText(product.value(QStringLiteral("name")),
                              QStringLiteral("Unknown Product")),
                QStringLiteral("Stock: %1 • %2")
                    .arg(QString::number(
                             product.value(QStringLiteral("currentStock")).toDouble(), 'f', 1),
                        orText(product.value(QStringLiteral("category")), QStringLiteral("N/A"))),
                QStringLiteral("₹")
                    + QString::number(product.value(QStringLiteral("avgPrice")).toDouble(), 'f', 0),
                sameName(chosen, product, "name")});
        const bool destination = p.destination;
        // The handler holds its own copy of `shown`, so index i refers to the filtered rows that
        // were displayed. With the search "bolt", row 0 is the first match and not
        // m_products.at(0).
        p.list->setItems(
            items,
            [this, shown, destination](int i) {
                destination ? selectDestinationProduct(shown.at(i))
                            : selectSourceProduct(shown.at(i));
            },
            QStringLiteral("No products found"), isBusy());
    }
    const auto centers = [this](const std::optional<Row> &chosen) {
        QList<StockTransferList::Item> items;
        for (const Row &c : m_centers)
            items.append({orText(centerName(c), QStringLiteral("Unknown Center")),
                QStringLiteral("Location: %1 | Products: %2")
                    .arg(orText(c.value(QStringLiteral("location")), QStringLiteral("N/A")),
                        orText(c.value(QStringLiteral("product_count")), QStringLiteral("0"))),
                {}, sameName(chosen, c, "center_name")});
        return items;
    };
    // Centres and categories are not filtered, so a row index is also an index into the member
    // list. This holds because whoever replaces those lists calls refreshLists afterwards.
    m_sourceCenters->setItems(
        centers(m_selected.sourceCenter), [this](int i) { selectSourceCenter(m_centers.at(i)); });
    m_destinationCenters->setItems(centers(m_selected.destinationCenter),
        [this](int i) { selectDestinationCenter(m_centers.at(i)); });
    const auto categories = [this](const std::optional<Row> &chosen) {
        QList<StockTransferList::Item> items;
        for (const Row &c : m_categories)
            items.append({orText(categoryName(c), QStringLiteral("Unknown Category")),
                orText(c.value(QStringLiteral("description")), QStringLiteral("No description")),
                {}, sameName(chosen, c, "category_name")});
        return items;
    };
    m_sourceCategories->setItems(categories(m_selected.sourceCategory),
        [this](int i) { selectSourceCategory(m_categories.at(i)); });
    m_destinationCategories->setItems(categories(m_selected.destinationCategory),
        [this](int i) { selectDestinationCategory(m_categories.at(i)); });
    QList<StockTransferList::Item> history;
    for (const StockTransactionModel &m : m_history)
        history.append({m.productName,
            QStringLiteral("%1 - Qty: %2")
                .arg(StockTransactionModel::valueName(StockMovementKind::of(m)),
                    StockTransferForm::decimalText(m.quantity)),
            NumberText::rupees(m.amount)});
    // History rows get an empty click handler: they are for reading only.
    m_historyList->setItems(
        history, {}, QStringLiteral("No transfer history found"), m_historyLoading);
}

// Picking a source also puts its average price into the form as the rate, replacing the rate
// there; a product without avgPrice gives 0. The row is read before refreshLists, because it
// belongs to the click handler that refreshLists replaces.
void WindowStockAdjustment::selectSourceProduct(const Row &product)
{
    m_selected.sourceProduct = product;
    m_form->setRate(product.value(QStringLiteral("avgPrice")).toDouble());
    refreshLists();
}

void WindowStockAdjustment::selectSourceCenter(const Row &center)
{
    m_selected.sourceCenter = center;
    refreshLists();
}

void WindowStockAdjustment::selectSourceCategory(const Row &category)
{
    m_selected.sourceCategory = category;
    refreshLists();
}

// Leaves the form's rate alone: a transfer between products is valued at the rate set from the
// source.
void WindowStockAdjustment::selectDestinationProduct(const Row &product)
{
    m_selected.destinationProduct = product;
    refreshLists();
}

void WindowStockAdjustment::selectDestinationCenter(const Row &center)
{
    m_selected.destinationCenter = center;
    refreshLists();
}

void WindowStockAdjustment::selectDestinationCategory(const Row &category)
{
    m_selected.destinationCategory = category;
    refreshLists();
}

// Adds +1 when work starts and -1 when it ends. A count rather than a flag lets a write pass its
// busy state on to the reload that follows. The lists are refreshed too, as the product lists show
// the busy state.
void WindowStockAdjustment::setBusy(int change)
{
    m_busy += change;
    m_form->setBusy(isBusy());
    refreshLists();
}

void WindowStockAdjustment::loadData()
{
    // Takes a count only when none is held. The first load uses the initial 1, and the reload
    // after a transfer uses the 1 that record() added, so in both cases the single -1 below ends
    // at 0.
    if (m_busy == 0)
        setBusy(+1);
    runAsync(
        this, [] { return readLists(); },
        [this](const AsyncResult<TransferLists> &result) {
            // On failure the rows of the previous load stay in place and the error is shown.
            if (result.ok()) {
                m_products = result.value().products;
                m_centers = result.value().centers;
                m_categories = result.value().categories;
            } else {
                MessageComponent::error(
                    this, QStringLiteral("Error loading data: %1").arg(result.error()), kMessageMs);
            }
            // Comes after the rows are stored, because its refreshLists is what displays them;
            // settled() follows last, so listeners find the finished state.
            setBusy(-1);
            emit settled();
        });
}

// Uses m_historyLoading instead of m_busy, so reading the history does not lock the form. The
// first refreshLists shows the loading state, the second the result.
void WindowStockAdjustment::loadHistory()
{
    m_historyLoading = true;
    refreshLists();
    runAsync(
        this, [] { return CentralizedStockService::loadStockTransactions(); },
        [this](const AsyncResult<QList<StockTransactionModel>> &result) {
            // A failed read leaves an empty history.
            m_history = result.valueOr({});
            m_historyLoading = false;
            refreshLists();
            emit settled();
        });
}

// Each case returns once its selections are complete and otherwise breaks out to the shared
// warning at the end. The busy check stops a second press from recording the same transfer while
// the first is still being written.
void WindowStockAdjustment::saveTransfer()
{
    if (isBusy() || !m_form->validate())
        return;
    const QString notes = m_form->notes();
    const QString product = RowValues::text(m_selected.sourceProduct.value_or(Row()), "name");
    switch (m_type) {
    case TransferType::materialCenterTransfer:
        // Both sides name the same product, so only the notes tell the centres apart: from A to B
        // with the note "urgent" gives "Transfer out to B - urgent" and "Transfer in from A -
        // urgent". Both values go into one arg() call, so a "%1" typed into the notes is not taken
        // for a placeholder.
        if (m_selected.sourceProduct && m_selected.sourceCenter && m_selected.destinationCenter)
            return record(product, product,
                QStringLiteral("Transfer out to %1 - %2")
                    .arg(centerName(*m_selected.destinationCenter), notes),
                QStringLiteral("Transfer in from %1 - %2")
                    .arg(centerName(*m_selected.sourceCenter), notes));
        break;
    case TransferType::productTransfer:
        if (m_selected.sourceProduct && m_selected.destinationProduct) {
            const QString other = RowValues::text(*m_selected.destinationProduct, "name");
            return record(product, other, QStringLiteral("Transfer to %1 - %2").arg(other, notes),
                QStringLiteral("Transfer from %1 - %2").arg(product, notes));
        }
        break;
    case TransferType::categoryTransfer:
        // Category transfers record nothing yet: a complete choice gets this message, an
        // incomplete one the general warning.
        if (m_selected.sourceCategory && m_selected.destinationCategory) {
            MessageComponent::warning(
                this, QStringLiteral("Category transfer feature coming soon!"), kMessageMs);
            return;
        }
        break;
    case TransferType::transferHistory:
        return;
    }
    // A press that records nothing says so rather than leaving the user guessing.
    MessageComponent::warning(this,
        QStringLiteral("Select where the stock comes from and where it goes: nothing was "
                       "transferred"),
        kMessageMs);
}

// Reads quantity and rate from the form before the job starts, so the job works on its own copy
// and touches no widget.
void WindowStockAdjustment::record(
    const QString &from, const QString &to, const QString &outNotes, const QString &inNotes)
{
    const CentralizedStockService::Transfer transfer {
        from, to, outNotes, inNotes, m_form->quantity(), m_form->rate()};
    setBusy(+1);
    runAsync(
        this, [transfer] { CentralizedStockService::addStockTransfer(transfer); },
        [this](const AsyncResult<void> &result) {
            // A failed write keeps the selections and the form, so the user can press again
            // without entering everything anew. No reload follows, so the count is given back
            // here.
            if (!result.ok()) {
                MessageComponent::error(this,
                    QStringLiteral("Error completing transfer: %1").arg(result.error()),
                    kMessageMs);
                setBusy(-1);
                emit settled();
                return;
            }
            MessageComponent::success(
                this, QStringLiteral("Transfer completed successfully"), kMessageMs);
            // The form and selections are emptied only after success. There is no setBusy(-1) or
            // settled() on this path: loadData takes over the count, and its callback does both
            // once the new stock figures are in.
            m_selected = {};
            m_form->clear();
            loadData();
        });
}

// Drops the selections of all types, not just the visible one, and refreshes the lists to remove
// their marks. The transfer type and the search text stay.
void WindowStockAdjustment::clearTransfer()
{
    m_selected = {};
    m_form->clear();
    refreshLists();
}

} // namespace torvane
