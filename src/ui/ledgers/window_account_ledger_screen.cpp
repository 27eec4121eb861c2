/*
 * Shows the statement of one account over a period, with its totals, a search, a voucher type
 * filter and keyboard movement. load() reads off the UI thread, either the whole statement or just
 * its first page with the store's figures; m_statement keeps that answer and m_model holds the
 * rows on show. Filters need complete rows, so refilter() loads again when just the first page is
 * here, while a change of period goes straight to load(). A serial number lets the latest load
 * alone update the screen. Rows opened by click or key go through openVoucher(), which picks the
 * bill panel or the voucher sheet.
 */
#include "ui/ledgers/window_account_ledger_screen.h"

#include "core/console.h"
#include "core/date_format.h"
#include "services/ledger/ledger_period.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/documents/unified_sharing_widget.h"
#include "ui/documents/voucher_view_screen.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/ledgers/ledger_statement_model.h"
#include "ui/ledgers/ledger_style.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/trade/sales_purchase_invoice_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace torvane {

namespace {

// The values are page indexes of m_area, so they must keep the order in which tableArea() adds the
// pages.
enum Area { Loading, Empty, Table };

// The type label a voucher-type choice stands for, as the stored types are written.
bool typeMatches(const QString &stored, const QString &label)
{
    // "All" lets each type through, even an empty one.
    if (label == QLatin1String("All"))
        return true;
    const QString type = stored.toLower();
    const QString wanted = label.toLower();
    // The label has a space where the stored type has an underscore, so plain lower-casing would
    // not match them.
    if (wanted == QLatin1String("rental deposit"))
        return type == QLatin1String("rental_deposit");
    // Two stored spellings answer to the one label "Sales".
    if (wanted == QLatin1String("sales"))
        return type == QLatin1String("sales") || type == QLatin1String("sale");
    return type == wanted;
}

// Falls back when the value is missing, null or empty as text. A zero is kept, as its text is "0".
QString valueOr(const Row &row, const char *key, const QVariant &fallback)
{
    const QVariant value = row.value(QString::fromLatin1(key));
    return (value.isNull() || value.toString().isEmpty() ? fallback : value).toString();
}

} // namespace

// The sheet lists the labels in this order. They are also what m_voucherType holds and what
// typeMatches() compares, so a reworded label must still match the stored type once lower-cased.
const QStringList &WindowAccountLedgerScreen::voucherTypes()
{
    static const QStringList labels {"All", "Payment", "Receipt", "Journal", "Cheque", "Sales",
        "Purchase", "Rental", "Rental Deposit", "Loan", "Contra", "Transaction", "Bank Receipt",
        "Bank Payment", "Bank Transaction"};
    return labels;
}

WindowAccountLedgerScreen::WindowAccountLedgerScreen(const Row &organization,
    const QString &accountName, const std::optional<QDateTime> &fromDate,
    const std::optional<QDateTime> &toDate, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_accountName(accountName)
{
    setObjectName("windowAccountLedgerScreen");
    // The screen itself takes the keyboard focus, as the table refuses it; keyPressEvent() depends
    // on that.
    setFocusPolicy(Qt::StrongFocus);
    // The given period counts when both ends are there. With one end alone it is set aside, and
    // the period runs from the default start of the financial year until now.
    if (fromDate && toDate) {
        m_from = fromDate;
        m_to = toDate;
    } else {
        const auto start = AppState::organization()->financialYearStart();
        Console::print(QStringLiteral("🗓️ FY Start String: ") + start.value_or(QString()));
        m_from = LedgerPeriod::startOf(LedgerPeriod::defaultStart(start, QDate::currentDate()));
        m_to = QDateTime::currentDateTime();
    }
    // buildBody() is evaluated before m_frame is assigned, so what it builds may refer to m_frame
    // in later callbacks but not while being built.
    m_frame = new WorkingScreenFrame(organization,
        {.headerTitle = QStringLiteral("Dud - Account Ledger"),
            .shortTitle = QStringLiteral("Ledger - ") + accountName,
            .narrowHeaderTitle = QString(),
            .narrowHeaderShowsOrganization = false},
        buildBody(), this);
    connect(m_frame->addAppBarAction(QStringLiteral("⬇"), QStringLiteral("Export to CSV"),
                QStringLiteral("ledgerExportButton")),
        &QToolButton::clicked, this, &WindowAccountLedgerScreen::exportCsv);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // These come after the body is built: showPeriod() writes on the two date buttons and load()
    // switches the pages of m_area.
    registerKeys();
    showPeriod();
    load();
}

void WindowAccountLedgerScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowAccountLedgerScreen"), [](const DestinationArgs &args) {
            // A copy, because take() below removes the account name from the row, so that the
            // screen gets an organization without that extra key.
            Row organization = args.organization;
            const QString inMap = organization.take(QStringLiteral("accountName")).toString();
            // The name in the arguments wins; the one carried in the organization's row is used
            // when that is empty.
            const QString name = args.accountName.isEmpty() ? inMap : args.accountName;
            // A key that is absent gives an invalid variant and so no date. The constructor then
            // needs both dates to be present to use them.
            const auto date = [&args](const char *key) -> std::optional<QDateTime> {
                const QVariant value = args.arguments.value(QString::fromLatin1(key));
                return value.isValid() ? std::optional<QDateTime>(value.toDateTime())
                                       : std::nullopt;
            };
            return new WindowAccountLedgerScreen(
                organization, name, date("initialFromDate"), date("initialToDate"));
        });
}

// Gives the scroll offset that just brings row `index` into view, or nothing if it is already
// fully visible. If a row were 40 high, a view of 400 at offset 0 would hold row 9, ending at 400,
// while row 10 ends at 440 and asks for 400 - 400 + 40 = 40. A row above the view is put at its
// top.
std::optional<int> WindowAccountLedgerScreen::scrollTarget(int index, int offset, int view)
{
    const int top = index * kRowExtent;
    if (top < offset)
        return top;
    if (top + kRowExtent > offset + view)
        return top - view + kRowExtent;
    return std::nullopt;
}

// Keeps the rows that pass both tests, in their order. The search ignores case and looks in the
// particulars, the narration and the voucher number; an empty search passes each row on to the
// type test.
RowList WindowAccountLedgerScreen::filtered(
    const RowList &rows, const QString &search, const QString &type)
{
    // Unfiltered, the statement is shown as it came, shared rather than copied row by row.
    if (search.isEmpty() && type == QLatin1String("All"))
        return rows;
    RowList out;
    for (const Row &row : rows) {
        const bool found = search.isEmpty()
            || row.value(QStringLiteral("particulars"))
                   .toString()
                   .contains(search, Qt::CaseInsensitive)
            || row.value(QStringLiteral("narration"))
                   .toString()
                   .contains(search, Qt::CaseInsensitive)
            || row.value(QStringLiteral("voucherNo"))
                   .toString()
                   .contains(search, Qt::CaseInsensitive);
        if (found && typeMatches(row.value(QStringLiteral("voucherType")).toString(), type))
            out.append(row);
    }
    return out;
}

QWidget *WindowAccountLedgerScreen::buildBody()
{
    auto *body = new QWidget;
    body->setObjectName("ledgerBody");
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(topCard());
    // The stretch gives the table the height that the card leaves.
    column->addWidget(tableArea(), 1);
    return body;
}

QWidget *WindowAccountLedgerScreen::topCard()
{
    QFrame *card = LedgerStyle::card(QStringLiteral("ledgerTopCard"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    const auto heading = LedgerStyle::heading(QStringLiteral("👛 ") + m_accountName,
        QStringLiteral("ledger"),
        {{QStringLiteral("Opening"), QStringLiteral("ledgerOpening"), LedgerStyle::blue()},
            {QStringLiteral("Debits"), QStringLiteral("ledgerDebits"), LedgerStyle::green()},
            {QStringLiteral("Credits"), QStringLiteral("ledgerCredits"), LedgerStyle::red()},
            {QStringLiteral("Balance"), QStringLiteral("ledgerBalance"), LedgerStyle::green()}});
    m_subtitle = heading.subtitle;
    // The positions follow the list of figures passed to heading() above: reordering that list
    // without these lines would put totals under the wrong captions.
    m_opening = heading.figures.at(0);
    m_debits = heading.figures.at(1);
    m_credits = heading.figures.at(2);
    m_balance = heading.figures.at(3);
    column->addLayout(heading.row);
    column->addWidget(actionsRow());
    return card;
}

QWidget *WindowAccountLedgerScreen::actionsRow()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    m_searchField = new QLineEdit;
    m_searchField->setObjectName("ledgerSearchField");
    m_searchField->setPlaceholderText(
        QStringLiteral("Search transactions by voucher, particulars, or narration..."));
    m_searchField->setClearButtonEnabled(true);
    connect(
        m_searchField, &QLineEdit::textChanged, this, &WindowAccountLedgerScreen::setSearchText);
    line->addWidget(m_searchField, 1);
    // Makes, connects and places one button, left to right in the order of the calls. It returns
    // the button for the callers that need it later, such as the date buttons, whose text
    // showPeriod() changes.
    const auto add = [&](const QString &glyph, const QString &caption, const QString &name,
                         AppTheme::Role color, auto slot) {
        QPushButton *button = LedgerStyle::button(glyph, caption, name, color);
        connect(button, &QPushButton::clicked, this, slot);
        line->addWidget(button);
        return button;
    };
    m_fromButton = add(QStringLiteral("📅"), QStringLiteral("From Date"),
        QStringLiteral("ledgerFromButton"), LedgerStyle::blue(), [this] { chooseDate(true); });
    m_toButton = add(QStringLiteral("📅"), QStringLiteral("To Date"),
        QStringLiteral("ledgerToButton"), LedgerStyle::blue(), [this] { chooseDate(false); });
    add(QStringLiteral("⛃"), QStringLiteral("Type"), QStringLiteral("ledgerTypeButton"),
        LedgerStyle::orange(), [this] { chooseVoucherType(); });
    add(QStringLiteral("📊"), QStringLiteral("Analysis"), QStringLiteral("ledgerAnalysisButton"),
        LedgerStyle::purple(), [this] { openAnalysis(); });
    add(QStringLiteral("↗"), QStringLiteral("Share"), QStringLiteral("ledgerShareButton"),
        LedgerStyle::teal(), [this] { share(); });
    add(QStringLiteral("✕"), QStringLiteral("Clear"), QStringLiteral("ledgerClearButton"),
        LedgerStyle::red(), [this] { clearPeriod(); });
    add(QStringLiteral("⟳"), QStringLiteral("Refresh"), QStringLiteral("ledgerRefreshButton"),
        LedgerStyle::purple(), [this] { load(true); });
    // Each press changes the padding above and below a row by 2, so the row's height by 4.
    add(QStringLiteral("−"), QString(), QStringLiteral("ledgerRowsSmaller"), LedgerStyle::grey(),
        [this] { changePadding(-2); })
        ->setToolTip(QStringLiteral("Smaller rows"));
    add(QStringLiteral("+"), QString(), QStringLiteral("ledgerRowsTaller"), LedgerStyle::grey(),
        [this] { changePadding(2); })
        ->setToolTip(QStringLiteral("Taller rows"));
    return row;
}

// Adds three pages in the order of Area: the loading label, the empty notice and the table. The
// texts of the empty notice are left blank here and set by applyFilters().
QWidget *WindowAccountLedgerScreen::tableArea()
{
    m_area = new QStackedWidget;
    m_area->setObjectName("ledgerTableArea");
    m_area->addWidget(LedgerStyle::label(
        QStringLiteral("Loading ledger data..."), QStringLiteral("ledgerLoading")));
    static_cast<QLabel *>(m_area->widget(Loading))->setAlignment(Qt::AlignCenter);
    auto *empty = new QWidget;
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    emptyColumn->addWidget(LedgerStyle::lookLabel(QStringLiteral("🧾"),
                               QStringLiteral("ledgerEmptyIcon"), "ledgerGlyph"),
        0, Qt::AlignHCenter);
    m_emptyTitle
        = LedgerStyle::lookLabel(QString(), QStringLiteral("ledgerEmptyTitle"), "ledgerHeading");
    m_emptyHint = LedgerStyle::lookLabel(QString(), QStringLiteral("ledgerEmptyHint"), "muted");
    emptyColumn->addWidget(m_emptyTitle, 0, Qt::AlignHCenter);
    emptyColumn->addWidget(m_emptyHint, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    m_area->addWidget(empty);
    m_table = new QTableView;
    m_table->setObjectName("ledgerTable");
    m_model = new LedgerStatementModel(m_table);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    // The highlighted row is the model's doing, through setHighlighted(), so the view's own
    // selection is switched off.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The scroll bar then counts in pixels, which scrollTarget() and the sliding in
    // scrollToSelected() rely on; per item, its values would be row numbers.
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without focus the table does not take the arrow keys, and they reach the screen instead.
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // 31 plus the padding on both sides: a padding of 10 gives rows of 51. changePadding() repeats
    // this formula, so the two must stay the same.
    m_table->verticalHeader()->setDefaultSectionSize(31 + 2 * m_rowPadding);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        if (index.row() < filteredEntries().size())
            openVoucher(filteredEntries().at(index.row()));
    });
    m_area->addWidget(m_table);
    return m_area;
}

void WindowAccountLedgerScreen::registerKeys()
{
    // Unlike the handlers below, going back is not tied to keysActive(), so it answers in the
    // narrow layout too. It pops when the Navigator has a page to return to.
    ShortcutActionManager::registerHandler(ShortcutIntent::Back, this, [this] {
        if (Navigator *navigator = Navigator::of(this); navigator && navigator->canPop())
            navigator->pop();
    });
    // Wraps a step so that keysActive() is asked at each press, not once at registration, when the
    // frame's width and the open sheets may still change.
    const auto whenActive = [this](void (WindowAccountLedgerScreen::*step)()) {
        return [this, step] {
            if (keysActive())
                (this->*step)();
        };
    };
    ShortcutActionManager::registerHandler(
        ShortcutIntent::UpArrow, this, whenActive(&WindowAccountLedgerScreen::moveUp));
    ShortcutActionManager::registerHandler(
        ShortcutIntent::DownArrow, this, whenActive(&WindowAccountLedgerScreen::moveDown));
    ShortcutActionManager::registerHandler(
        ShortcutIntent::Enter, this, whenActive(&WindowAccountLedgerScreen::openSelectedRow));
    ShortcutActionManager::registerHandler(ShortcutIntent::Save, this, [this] {
        if (keysActive())
            chooseDate(true);
    });
}

// Keys act in the wide layout, and when there is a Navigator, just while no sheet is open and this
// page is the current one. Otherwise an arrow pressed over a sheet would move the row behind it.
bool WindowAccountLedgerScreen::keysActive() const
{
    const Navigator *navigator = Navigator::of(this);
    return !m_frame->isNarrow()
        && (!navigator || (navigator->openSheets().isEmpty() && navigator->currentPage() == this));
}

// Keys handled here stop here, since a key event starts out accepted. The others go to the base
// class, which lets them travel on to the parent.
void WindowAccountLedgerScreen::keyPressEvent(QKeyEvent *event)
{
    if (!keysActive())
        return QWidget::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_Up:
        return moveUp();
    case Qt::Key_Down:
        return moveDown();
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return openSelectedRow();
    case Qt::Key_F2:
        return chooseDate(true);
    default:
        QWidget::keyPressEvent(event);
    }
}

// Starts a read for the current name and period and shows the loading page until it answers.
// `announce` adds a message about the outcome, as the Refresh button wants; loaded() is emitted
// once the answer has been shown, be it a success or a failure.
void WindowAccountLedgerScreen::load(bool announce)
{
    m_loading = true;
    m_area->setCurrentIndex(Loading);
    const int serial = ++m_loadSerial;
    // Copied so that the worker reads values of its own, whatever the user changes on the UI
    // thread meanwhile.
    const QString name = m_accountName;
    const auto from = m_from, to = m_to;
    // Filters look at every row; otherwise the first page and the store's figures will do.
    const bool whole = filtering();
    runAsync(
        this,
        [name, from, to, whole] {
            return whole ? AccountLedgerService::getAccountStatement(name, from, to)
                         : AccountLedgerService::getStatementStart(
                             name, from, to, LedgerStatementModel::kPage);
        },
        [this, serial, announce](const AsyncResult<AccountLedgerService::Statement> &result) {
            // Only the latest load answers; an earlier one still running is forgotten.
            if (serial != m_loadSerial)
                return;
            // Cleared before applyFilters(), which leaves the loading page up for as long as this
            // is set.
            m_loading = false;
            if (result.ok()) {
                m_statement = result.value();
                // A filter set while the first page was on its way needs every row.
                if (!m_statement.complete && filtering())
                    return load(announce);
            } else {
                Console::print(QStringLiteral("Error loading ledger: ") + result.error());
            }
            applyFilters();
            showFigures();
            if (announce && result.ok())
                MessageComponent::success(
                    this, QStringLiteral("✓ Ledger data refreshed successfully!"));
            else if (announce)
                MessageComponent::error(
                    this, QStringLiteral("Ledger data was not refreshed: ") + result.error());
            emit loaded();
        });
}

void WindowAccountLedgerScreen::reload()
{
    load();
}

// The rows on show, held by the model. For a paged statement these are the rows read so far, not
// the full count. The reference points into the model, so take a copy of a row that must outlast a
// change of rows.
const RowList &WindowAccountLedgerScreen::filteredEntries() const
{
    return m_model->rows();
}

bool WindowAccountLedgerScreen::filtering() const
{
    return !m_search.isEmpty() || m_voucherType != QLatin1String("All");
}

// Puts m_statement on show: a complete one filtered here, a longer one as its first page plus a
// reader for the rest. It then sets the row count in the subtitle and chooses between the table
// and the empty notice. It does not read from the store itself.
void WindowAccountLedgerScreen::applyFilters()
{
    if (m_statement.complete) {
        const RowList kept = filtered(m_statement.rows, m_search, m_voucherType);
        // The first row is highlighted after each filtering; -1 stands for no row, and the
        // movement and opening methods check for it.
        m_selected = kept.isEmpty() ? -1 : 0;
        m_model->setRows(kept, m_selected);
    } else {
        // The reader keeps the name and period by value, so a page asked for later still belongs
        // to the statement its first rows came from, even if m_from or m_to has moved on.
        const QString name = m_accountName;
        const auto from = m_from, to = m_to;
        m_model->setPagedRows(
            m_statement.rows, m_statement.transactions, [name, from, to](int offset, int limit) {
                return AccountLedgerService::getStatementPage(name, from, to, offset, limit);
            });
        m_selected = m_statement.rows.isEmpty() ? -1 : 0;
    }
    // A complete statement counts the rows that passed the filters. A paged one has just its first
    // 200 here, so the store's count is used: 1,000 transactions read as 1000, not 200.
    const qsizetype count
        = m_statement.complete ? filteredEntries().size() : m_statement.transactions;
    m_subtitle->setText(QStringLiteral("Account Ledger - %1 transactions").arg(count));
    // Typing during a load gets this far; the page is switched when the load answers.
    if (m_loading)
        return;
    if (!filteredEntries().isEmpty()) {
        m_area->setCurrentIndex(Table);
        // Back to the top, where the newly highlighted first row is.
        m_table->verticalScrollBar()->setValue(0);
        return;
    }
    // Tells an account without transactions from one whose rows were merely filtered out, as
    // m_statement.rows is the list before filtering.
    const bool none = m_statement.rows.isEmpty();
    m_emptyTitle->setText(none ? QStringLiteral("No transactions found for this account")
                               : QStringLiteral("No transactions match your filters"));
    m_emptyHint->setText(none ? QStringLiteral("Start by creating some transactions")
                              : QStringLiteral("Try adjusting your search or filter criteria"));
    m_area->setCurrentIndex(Empty);
}

// Fills the tiles from the statement's own figures, which cover the period and do not follow the
// search or type filter. Opening turns orange below zero, and the balance takes its colour from
// its sign.
void WindowAccountLedgerScreen::showFigures()
{
    const auto &s = m_statement;
    LedgerStyle::setTile(m_opening, LedgerStyle::grouped(s.opening),
        s.opening < 0 ? LedgerStyle::orange() : LedgerStyle::blue());
    LedgerStyle::setTile(m_debits, LedgerStyle::grouped(s.totalDebits), LedgerStyle::green());
    LedgerStyle::setTile(m_credits, LedgerStyle::grouped(s.totalCredits), LedgerStyle::red());
    LedgerStyle::setTile(
        m_balance, LedgerStyle::grouped(s.closing), LedgerStyle::signColor(s.closing));
}

// setText() replaces the whole caption, so the glyph is written again. An open end of the period
// shows the button's first caption.
void WindowAccountLedgerScreen::showPeriod()
{
    m_fromButton->setText(QStringLiteral("📅 ")
        + (m_from ? DateFormat::dashed(m_from->date()) : QStringLiteral("From Date")));
    m_toButton->setText(QStringLiteral("📅 ")
        + (m_to ? DateFormat::dashed(m_to->date()) : QStringLiteral("To Date")));
}

void WindowAccountLedgerScreen::setSearchText(const QString &text)
{
    // Called by the field's signal and from code. Setting a different text emits textChanged and
    // enters here once more with equal text, where this check stops the loop.
    if (m_searchField->text() != text)
        m_searchField->setText(text);
    m_search = text;
    refilter();
}

void WindowAccountLedgerScreen::setVoucherType(const QString &label)
{
    m_voucherType = label;
    refilter();
}

// Filters what is here when it can and loads the whole statement when it cannot. During a load it
// does not start another: the answer checks filtering() itself. Once a complete statement is in,
// changing or clearing filters needs no further read.
void WindowAccountLedgerScreen::refilter()
{
    // Only the first rows of a long statement are here: filters need them all.
    if (!m_loading && !m_statement.complete && filtering())
        return load();
    applyFilters();
}

// The start is kept with its time as given, while setPeriodEnd() moves the end to the close of its
// day. An empty value leaves that side of the period open.
void WindowAccountLedgerScreen::setPeriodStart(const std::optional<QDateTime> &from)
{
    m_from = from;
    showPeriod();
    load();
}

void WindowAccountLedgerScreen::setPeriodEnd(const std::optional<QDateTime> &to)
{
    // A chosen end day counts whole.
    m_to = to ? std::optional<QDateTime>(LedgerPeriod::endOf(to->date())) : std::nullopt;
    showPeriod();
    load();
}

// Opens both ends, rather than going back to the financial year the screen starts with. The fields
// are reset directly, as calling the two setters would start two loads.
void WindowAccountLedgerScreen::clearPeriod()
{
    m_from.reset();
    m_to.reset();
    showPeriod();
    load();
}

void WindowAccountLedgerScreen::moveUp()
{
    // A selection of 0 is the first row and -1 is none, so neither moves.
    if (filteredEntries().isEmpty() || m_selected <= 0)
        return;
    m_model->setHighlighted(--m_selected);
    scrollToSelected();
}

void WindowAccountLedgerScreen::moveDown()
{
    // An empty list stops here too: m_selected is -1 and the size less one is also -1. With 200
    // rows read, row 199 is the last, and the press asks for the next page instead of moving.
    if (m_selected >= filteredEntries().size() - 1) {
        // The last row read so far: the next press moves on once the next page is in.
        if (m_model->canFetchMore({}))
            m_model->fetchMore({});
        return;
    }
    m_model->setHighlighted(++m_selected);
    scrollToSelected();
}

void WindowAccountLedgerScreen::scrollToSelected()
{
    QScrollBar *bar = m_table->verticalScrollBar();
    // Nothing slides when the row is already in view. Both numbers are in pixels, as the table
    // scrolls per pixel.
    const auto target = scrollTarget(m_selected, bar->value(), m_table->viewport()->height());
    if (!target)
        return;
    // Each slide starts from where the bar stands now and deletes itself when it stops. The bar is
    // the context of the connection, so no value is sent to it after it is gone.
    auto *slide = new QVariantAnimation(this);
    slide->setStartValue(bar->value());
    slide->setEndValue(*target);
    slide->setDuration(200);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    connect(slide, &QVariantAnimation::valueChanged, bar,
        [bar](const QVariant &value) { bar->setValue(value.toInt()); });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void WindowAccountLedgerScreen::openSelectedRow()
{
    // m_selected is -1 when there are no rows, hence both bounds are checked.
    if (m_selected >= 0 && m_selected < filteredEntries().size())
        openVoucher(filteredEntries().at(m_selected));
}

// Takes one of three ways: sales and purchases open their bill, a row without a transaction id is
// shown from its own values, and the rest are read from the store with their entries first.
void WindowAccountLedgerScreen::openVoucher(const Row &row)
{
    const QString kind = row.value(QStringLiteral("voucherType")).toString().toLower();
    const QVariant id = row.value(QStringLiteral("transactionId"));
    // A missing id and an empty one both give an empty text and count as no id.
    const bool hasId = !id.toString().isEmpty();
    if (kind == QLatin1String("sales") || kind == QLatin1String("sale")
        || kind == QLatin1String("purchase")) {
        // The bill is looked up by the voucher's id, so a sale or purchase row without one opens
        // nothing.
        if (hasId)
            openBill(row, kind != QLatin1String("purchase"));
        return;
    }
    if (!hasId) {
        VoucherViewScreen::showAsBottomSheet(this,
            {{"voucherType", valueOr(row, "voucherType", QStringLiteral("Transaction"))},
                {"voucherNo", valueOr(row, "voucherNo", QStringLiteral("N/A"))},
                {"date", valueOr(row, "date", DateFormat::isoLocalNow())},
                {"debit", row.value("debit", 0)}, {"credit", row.value("credit", 0)},
                {"balance", row.value("balance", 0)},
                {"particulars", valueOr(row, "particulars", QStringLiteral("N/A"))},
                {"narration", valueOr(row, "narration", QString())},
                {"accountName", m_accountName}},
            m_organization);
        return;
    }
    runAsync(
        this, [id] { return AccountLedgerService::getVoucherWithEntries(id); },
        [this, row](const AsyncResult<std::optional<Row>> &result) {
            // A read that fails and a read that finds no voucher share this message but differ in
            // the reason given.
            if (!result.ok() || !result.value()) {
                MessageComponent::error(this,
                    QStringLiteral("Error loading transaction data: ")
                        + (result.ok() ? QStringLiteral("voucher not found") : result.error()));
                return;
            }
            const Row &stored = *result.value();
            // Each text is taken from the stored voucher first, then from the statement's row,
            // then from a fixed fallback. Debit and credit here are the voucher's totals, not the
            // amounts of the row that was clicked.
            VoucherViewScreen::showAsBottomSheet(this,
                {{"voucherType",
                     valueOr(stored, "voucher_type",
                         valueOr(row, "voucherType", QStringLiteral("Transaction")))},
                    {"voucherNo",
                        valueOr(stored, "voucher_no",
                            valueOr(row, "voucherNo", QStringLiteral("N/A")))},
                    {"date",
                        valueOr(stored, "transaction_date",
                            valueOr(row, "date", DateFormat::isoLocalNow()))},
                    {"debit", stored.value("total_debit", 0)},
                    {"credit", stored.value("total_credit", 0)},
                    {"narration",
                        valueOr(stored, "long_narration", valueOr(row, "narration", QString()))},
                    {"entries", stored.value("transaction_entries", QVariantList())},
                    {"transactionId", row.value("transactionId")}, {"id", stored.value("id")},
                    {"voucher_type", stored.value("voucher_type")},
                    {"voucher_no", stored.value("voucher_no")}},
                m_organization);
        });
}

// `sale` chooses the lookup, the wording of the error and the argument in which the bill's id is
// passed.
void WindowAccountLedgerScreen::openBill(const Row &row, bool sale)
{
    const QVariant id = row.value(QStringLiteral("transactionId"));
    runAsync(
        this,
        [id, sale] {
            return sale ? AccountLedgerService::getSaleOfVoucher(id)
                        : AccountLedgerService::getPurchaseOfVoucher(id);
        },
        [this, sale](const AsyncResult<std::optional<Row>> &result) {
            const QString kind = sale ? QStringLiteral("sales") : QStringLiteral("purchase");
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error loading %1 data: %2").arg(kind, result.error()));
                return;
            }
            // The read worked but no bill belongs to this voucher, so nothing opens.
            if (!result.value())
                return;
            const Row &bill = *result.value();
            // The bill's own id, not the voucher's transaction id of the same name outside this
            // callback.
            const std::optional<QString> id = bill.value(QStringLiteral("id")).toString();
            // Makes the panel's print and share callbacks, which merely tell the user. `what` is
            // kept as a pointer, so pass it a string literal, which outlives the panel.
            const auto nothing = [this](const char *what) {
                return [this, what](const Row &) {
                    MessageComponent::info(this,
                        QStringLiteral(
                            "%1 is done from the bill's own screen; nothing was done here.")
                            .arg(QLatin1String(what)));
                };
            };
            // One of the last two arguments holds the id and the other is empty: the first for a
            // purchase, the second for a sale.
            SalesPurchaseInvoicePanel::show(this, nothing("Printing"), nothing("Sharing"), bill,
                sale ? std::nullopt : id, sale ? id : std::nullopt);
        });
}

void WindowAccountLedgerScreen::chooseDate(bool start)
{
    const auto current = start ? m_from : m_to;
    // Without a date set, the start is offered 30 days back: 30 × 86,400 seconds = 2,592,000. The
    // end is offered as now.
    const QDateTime initial = current.value_or(
        start ? QDateTime::currentDateTime().addSecs(-2'592'000) : QDateTime::currentDateTime());
    BottomSheet *sheet = DatePickerBottomSheet::show(
        this, initial, start ? QStringLiteral("From Date") : QStringLiteral("To Date"));
    if (!sheet)
        return;
    connect(sheet, &BottomSheet::finished, this, [this, start](const QVariant &answer) {
        // A sheet closed without a choice gives an invalid answer, and the period stays as it was
        // without a new load.
        if (!answer.isValid())
            return;
        if (start)
            setPeriodStart(answer.toDateTime());
        else
            setPeriodEnd(answer.toDateTime());
    });
}

// Lists the labels as buttons, marking the current one with a tick and the `chosen` property. The
// choice takes effect in the click itself, so the sheet's answer is not listened to here.
void WindowAccountLedgerScreen::chooseVoucherType()
{
    auto *list = new QWidget;
    list->setObjectName("voucherTypeSheet");
    auto *column = new QVBoxLayout(list);
    column->addWidget(LedgerStyle::lookLabel(QStringLiteral("Select Voucher Type"),
        QStringLiteral("voucherTypeSheetTitle"), "ledgerHeading"));
    for (const QString &label : voucherTypes()) {
        auto *entry = new QPushButton(LedgerStyle::voucherTypeGlyph(label) + QStringLiteral("  ")
            + label + QStringLiteral("\nFilter by ") + label + QStringLiteral(" transactions")
            + (label == m_voucherType ? QStringLiteral("  ✔") : QString()));
        entry->setObjectName(QStringLiteral("voucherType_") + label);
        entry->setProperty("look", "ledgerChoice");
        entry->setProperty("chosen", label == m_voucherType);
        connect(entry, &QPushButton::clicked, this, [this, entry, label] {
            setVoucherType(label);
            // The sheet is looked up at the click, because these buttons are connected before the
            // sheet is opened around the list.
            if (BottomSheet *sheet = BottomSheet::of(entry))
                sheet->finish(label);
        });
        column->addWidget(entry);
    }
    BottomSheet::open(this, list);
}

void WindowAccountLedgerScreen::changePadding(int step)
{
    const int next = m_rowPadding + step;
    // A step that would leave 6 to 20 is ignored rather than cut to fit, so row heights stay
    // between 31 + 12 = 43 and 31 + 40 = 71.
    if (next < 6 || next > 20)
        return;
    m_rowPadding = next;
    m_table->verticalHeader()->setDefaultSectionSize(31 + 2 * m_rowPadding);
}

// Exports by account name and period, read from the store by the worker. The search and the
// voucher type are not passed on, so the file does not follow the filters on screen.
void WindowAccountLedgerScreen::exportCsv()
{
    const QString name = m_accountName;
    const auto from = m_from, to = m_to;
    runAsync(
        this,
        [name, from, to] { return AccountLedgerService::exportStatementToFile(name, from, to); },
        [this](const AsyncResult<QString> &result) {
            if (result.ok())
                MessageComponent::success(
                    this, QStringLiteral("Ledger exported to ") + result.value(), 4000);
            else
                MessageComponent::error(this, QStringLiteral("Export failed: ") + result.error());
        });
}

void WindowAccountLedgerScreen::share()
{
    // The totals are those of the period as loaded. They are not worked out again from the rows,
    // so with a filter on they can cover more than the rows shared beside them.
    const Row summary {{"accountName", m_accountName}, {"totalDebits", m_statement.totalDebits},
        {"totalCredits", m_statement.totalCredits}, {"closingBalance", m_statement.closing},
        {"openingBalance", m_statement.opening}, {"totalTransactions", m_statement.transactions}};
    // A complete statement is shared as shown, with its filters, and needs no read.
    if (m_statement.complete) {
        UnifiedSharingWidget::showLedger(this, m_accountName, filteredEntries(), summary);
        return;
    }
    // A long statement is shared whole: its rows are read for it.
    const QString name = m_accountName;
    const auto from = m_from, to = m_to;
    runAsync(
        this,
        [name, from, to] { return AccountLedgerService::getAccountStatement(name, from, to); },
        [this, summary](const AsyncResult<AccountLedgerService::Statement> &result) {
            if (result.ok())
                UnifiedSharingWidget::showLedger(this, m_accountName, result.value().rows, summary);
            else
                MessageComponent::error(
                    this, QStringLiteral("Ledger data was not read: ") + result.error());
        });
}

// Passes on the organization and the account but not the period. The page is built just when there
// is a Navigator to receive it.
void WindowAccountLedgerScreen::openAnalysis()
{
    DestinationArgs args;
    args.organization = m_organization;
    args.accountName = m_accountName;
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(DestinationRegistry::build(
            QStringLiteral("AccountAnalysis"), QStringLiteral("Account Analysis"), args));
}

} // namespace torvane
