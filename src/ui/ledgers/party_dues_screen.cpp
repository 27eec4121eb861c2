/*
 * Loads the accounts of one side off the UI thread, narrows and sorts them, and shows them as
 * tiles under summary cards. reload() fills m_all and m_summary; the search, filter, sort and
 * direction controls change one setting each and end in applyFiltersAndSort(), which derives
 * m_shown from m_all afresh and restarts the tile list. Tiles are then made in batches by
 * buildTilesWhileNeeded(), called once directly and again whenever the scroll bar moves or its
 * range changes. The actions inside a tile open other screens through the Navigator or tell the
 * user that nothing was done.
 */
#include "ui/ledgers/party_dues_screen.h"

#include "ui/ledgers/window_payable_amount.h"
#include "ui/ledgers/window_receivable_amount.h"

#include "core/date_format.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/ledgers/dues_tile.h"
#include "ui/ledgers/ledger_style.h"
#include "ui/ledgers/window_account_ledger_screen.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The avatar's ring and letter by priority, as the sheet's tones of red, orange and green.
AppTheme::Role priorityInk(const QString &priority)
{
    // Matched exactly, case included; a missing or unknown priority falls through to the green of
    // the last line.
    if (priority == QLatin1String("High"))
        return AppTheme::Role::Negative;
    if (priority == QLatin1String("Medium"))
        return AppTheme::Role::Warning;
    return AppTheme::Role::Positive;
}

QString dueText(const Row &entry)
{
    // A missing or unreadable date shows as "Due: —". The English locale is named so that the
    // month's name does not follow the system's language.
    const QDateTime due
        = DateFormat::parseIso(entry.value(QStringLiteral("next_due_date")).toString());
    return QStringLiteral("Due: ")
        + (due.isValid()
                ? QLocale(QLocale::English).toString(due.date(), QStringLiteral("dd MMM yyyy"))
                : QStringLiteral("—"));
}

} // namespace

PartyDuesScreen::PartyDuesScreen(Side side, const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_side(side)
    , m_organization(organization)
{
    setObjectName(side == Side::Receivable ? "windowReceivableAmount" : "windowPayableAmount");
    // buildBody() runs while the arguments are evaluated, before m_frame is assigned, so nothing
    // it calls may use m_frame.
    m_frame = new WorkingScreenFrame(organization,
        {.headerTitle = word("Dud - Receivable Amount", "Dud - Payable Amount"),
            .shortTitle = word("Receivable Amounts", "Payable Amounts"),
            .sidebarOrganizationWhenEmpty = Row {{"organizationName", "Zamko"}, {"dataPath", ""}}},
        buildBody(), this);
    connect(m_frame->addAppBarAction(
                QStringLiteral("⟳"), QStringLiteral("Refresh Data"), QStringLiteral("duesRefresh")),
        &QToolButton::clicked, this, &PartyDuesScreen::reload);
    connect(m_frame->addAppBarAction(
                QStringLiteral("⬇"), QStringLiteral("Export Data"), QStringLiteral("duesExport")),
        &QToolButton::clicked, this, [this] {
            MessageComponent::info(
                this, QStringLiteral("Export is not available yet; nothing was exported."));
        });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Must stay after the frame is made, since it switches the pages of m_area, which buildBody()
    // creates.
    reload();
}

// Registers both sides under their own names, each building its own subclass with the organization
// taken from the arguments.
void PartyDuesScreen::registerDestinations()
{
    DestinationRegistry::registerDestination(QStringLiteral("WindowReceivableAmount"),
        [](const DestinationArgs &args) { return new WindowReceivableAmount(args.organization); });
    DestinationRegistry::registerDestination(QStringLiteral("WindowPayableAmount"),
        [](const DestinationArgs &args) { return new WindowPayableAmount(args.organization); });
}

// Picks the wording of this screen's side. It reads m_side, which is set in the initializer list
// and so is ready before buildBody() asks for its texts.
QString PartyDuesScreen::word(const char *receivable, const char *payable) const
{
    return QString::fromUtf8(m_side == Side::Receivable ? receivable : payable);
}

QWidget *PartyDuesScreen::buildBody()
{
    // The page order matters: reload() shows index 0, the loading label, and then index 1, the
    // scroll area.
    m_area = new QStackedWidget;
    auto *spinner = LedgerStyle::label(QStringLiteral("Loading…"), QStringLiteral("duesLoading"));
    spinner->setAlignment(Qt::AlignCenter);
    m_area->addWidget(spinner);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_scroll = scroll;
    // Scrolling changes the value, while tiles being laid out or the window being resized changes
    // the range. Both can bring the end of the list near, so both ask for more tiles.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &PartyDuesScreen::buildTilesWhileNeeded);
    connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
        &PartyDuesScreen::buildTilesWhileNeeded);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->addWidget(summaryCards());
    column->addWidget(filterBar());
    QFrame *panel = LedgerStyle::card(QStringLiteral("duesListPanel"));
    auto *panelColumn = new QVBoxLayout(panel);
    auto *band = new QHBoxLayout;
    band->addWidget(LedgerStyle::lookLabel(
        QStringLiteral("☰ ") + word("Receivable Accounts", "Payable Accounts"),
        QStringLiteral("duesListTitle"), "ledgerBold"));
    band->addStretch();
    m_listCount = LedgerStyle::label(QString(), QStringLiteral("duesListCount"));
    band->addWidget(m_listCount);
    panelColumn->addLayout(band);
    // Tiles sit in a widget of their own, so the list can be emptied without touching the title
    // band, and its position gives the top from which the tiles' height is counted.
    m_list = new QWidget;
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->addWidget(m_list);
    column->addWidget(panel);
    column->addStretch();
    scroll->setWidget(content);
    m_area->addWidget(scroll);
    return m_area;
}

QWidget *PartyDuesScreen::summaryCards()
{
    auto *cards = new QWidget;
    auto *grid = new QGridLayout(cards);
    grid->setSpacing(16);
    const bool receivable = m_side == Side::Receivable;
    // The order is shared with the texts in showSummary(), which fills the cards by position: a
    // card added or moved here must be added or moved there too.
    const QList<std::pair<QString, AppTheme::Role>> titles {
        {word("Total Receivable", "Total Payable"),
            receivable ? LedgerStyle::green() : LedgerStyle::blue()},
        {QStringLiteral("Overdue Amount"), LedgerStyle::red()},
        {QStringLiteral("Overdue Accounts"), LedgerStyle::orange()},
        {QStringLiteral("Total Accounts"), receivable ? LedgerStyle::blue() : LedgerStyle::green()},
        {word("Debtors", "Creditors"), LedgerStyle::blue()},
        {word("Investments", "Loans"), LedgerStyle::green()},
        {word("Sales", "Purchases"), LedgerStyle::purple()},
        {word("Journals", "Assets"),
            receivable ? LedgerStyle::teal() : AppTheme::Role::IndigoFill}};
    for (int i = 0; i < titles.size(); ++i) {
        QWidget *box = LedgerStyle::tile(
            titles.at(i).first, QStringLiteral("duesCard%1").arg(i), titles.at(i).second);
        // Four cards to a row: card 5 lands in row 1, column 1.
        grid->addWidget(box, i / 4, i % 4);
        m_cards.append(box->findChild<QLabel *>(QStringLiteral("duesCard%1").arg(i)));
    }
    return cards;
}

QWidget *PartyDuesScreen::filterBar()
{
    QFrame *bar = LedgerStyle::card(QStringLiteral("duesFilterBar"));
    auto *line = new QHBoxLayout(bar);
    m_searchField = new QLineEdit;
    m_searchField->setObjectName("duesSearch");
    m_searchField->setPlaceholderText(QStringLiteral("Search accounts or contacts..."));
    connect(m_searchField, &QLineEdit::textChanged, this, &PartyDuesScreen::setSearchText);
    line->addWidget(m_searchField, 2);
    m_filterBox = new QComboBox;
    m_filterBox->setObjectName("duesFilter");
    // The options go in before the signal is connected. Adding the first one changes the current
    // text, and setFilter() would then reach m_listColumn, which buildBody() has not made yet. The
    // sort box below follows the same order.
    m_filterBox->addItems(PartyDuesService::filterOptions(m_side));
    connect(m_filterBox, &QComboBox::currentTextChanged, this, &PartyDuesScreen::setFilter);
    line->addWidget(m_filterBox, 1);
    m_sortBox = new QComboBox;
    m_sortBox->setObjectName("duesSort");
    m_sortBox->addItems(PartyDuesService::sortOptions());
    connect(m_sortBox, &QComboBox::currentTextChanged, this, &PartyDuesScreen::setSort);
    line->addWidget(m_sortBox, 1);
    m_direction = new QToolButton;
    m_direction->setObjectName("duesSortDirection");
    connect(m_direction, &QToolButton::clicked, this, &PartyDuesScreen::flipSortDirection);
    line->addWidget(m_direction);
    return bar;
}

// Shows the loading page and reads the accounts anew. The side is copied into the worker, so that
// it does not touch the widget from another thread. loaded() is emitted after a failure as well,
// with m_all left as it was.
void PartyDuesScreen::reload()
{
    m_loading = true;
    m_area->setCurrentIndex(0);
    const int serial = ++m_loadSerial;
    const Side side = m_side;
    runAsync(
        this, [side] { return PartyDuesService::load(side, QDateTime::currentDateTime()); },
        [this, serial](const AsyncResult<RowList> &result) {
            // Of two overlapping loads, numbered 1 and 2, the answer of 1 is dropped whichever
            // arrives first, and m_loading stays set until 2 answers.
            if (serial != m_loadSerial)
                return;
            m_loading = false;
            if (result.ok()) {
                m_all = result.value();
                m_summary = PartyDuesService::summary(m_all);
            } else {
                MessageComponent::error(
                    this, QStringLiteral("Error loading accounts: ") + result.error());
            }
            m_area->setCurrentIndex(1);
            applyFiltersAndSort();
            emit loaded();
        });
}

// Serves both the field's signal and callers in code. When the text differs, setText() emits
// textChanged and comes back here once with equal text, so the check ends the loop.
void PartyDuesScreen::setSearchText(const QString &text)
{
    if (m_searchField->text() != text)
        m_searchField->setText(text);
    m_search = text;
    applyFiltersAndSort();
}

// Pass one of the box's own options: the box ignores a text it does not list, while m_filter would
// still take it.
void PartyDuesScreen::setFilter(const QString &filter)
{
    if (m_filterBox->currentText() != filter)
        m_filterBox->setCurrentText(filter);
    m_filter = filter;
    applyFiltersAndSort();
}

void PartyDuesScreen::setSort(const QString &sortBy)
{
    if (m_sortBox->currentText() != sortBy)
        m_sortBox->setCurrentText(sortBy);
    m_sortBy = sortBy;
    applyFiltersAndSort();
}

void PartyDuesScreen::flipSortDirection()
{
    m_ascending = !m_ascending;
    applyFiltersAndSort();
}

// Starts from m_all each time, so narrowing a search and widening it again brings the dropped
// accounts back. The tiles are rebuilt from scratch, which also closes those that were open.
void PartyDuesScreen::applyFiltersAndSort()
{
    m_shown = PartyDuesService::filterAndSort(
        m_all, m_search, m_filter, m_sortBy, m_ascending, QDateTime::currentDateTime());
    m_direction->setText(m_ascending ? QStringLiteral("↑") : QStringLiteral("↓"));
    m_direction->setToolTip(
        m_ascending ? QStringLiteral("Sort Ascending") : QStringLiteral("Sort Descending"));
    showSummary();
    // takeAt() hands over the layout item but leaves its widget alive, so both are deleted, the
    // widget first because the item is what leads to it.
    while (QLayoutItem *child = m_listColumn->takeAt(0)) {
        delete child->widget();
        delete child;
    }
    m_listCount->setText(QStringLiteral("%1 accounts").arg(m_shown.size()));
    // m_tilesBuilt may keep its old count on this path: with m_shown empty the loop in
    // buildTilesWhileNeeded() does not run.
    if (m_shown.isEmpty()) {
        m_listColumn->addWidget(LedgerStyle::label(QStringLiteral("📥 ")
                + word("No receivable accounts found", "No payable accounts found")
                + QStringLiteral("\nTry adjusting your filters or search criteria"),
            QStringLiteral("duesEmpty")));
        return;
    }
    // Both counters describe the list just emptied and must be reset together. A leftover count of
    // 20 would skip the first 20 accounts of the new list.
    m_tilesBuilt = 0;
    m_tilesHeight = 0;
    buildTilesWhileNeeded();
}

// Adds tiles in batches of five until the list reaches far enough below the visible part or
// m_shown runs out. It continues from m_tilesBuilt, so repeated calls from the scroll bar add no
// account twice.
void PartyDuesScreen::buildTilesWhileNeeded()
{
    constexpr int kBatch = 5;
    // The scroll bar is connected before the content is set, so a signal can arrive while there is
    // nothing to measure against.
    if (!m_scroll->widget())
        return;
    // Near the end means less than a quarter of a page's height below what is shown, so a tile
    // is there before it is scrolled to. The tiles' own heights count: a tile just added shows
    // (and is laid out) only once the loop runs again.
    const auto nearTheEnd = [this] {
        const int listTop = m_list->mapTo(m_scroll->widget(), QPoint()).y();
        // With the list at 300, tiles of 900, no scrolling and a view 800 high, 300 + 900 - 0 -
        // 800 leaves 400 below, more than 800 / 4 = 200, so it stops. Scrolled by 250, 150 are
        // left and another batch is made.
        const int below = listTop + m_tilesHeight - m_scroll->verticalScrollBar()->value()
            - m_scroll->viewport()->height();
        return below < m_scroll->viewport()->height() / 4;
    };
    // The first batch skips the measurement, so a list that is not empty starts with some tiles.
    // Twelve accounts come as five, five and two.
    while (m_tilesBuilt < m_shown.size() && (m_tilesBuilt == 0 || nearTheEnd())) {
        const int upTo = std::min(int(m_shown.size()), m_tilesBuilt + kBatch);
        for (; m_tilesBuilt < upTo; ++m_tilesBuilt) {
            QWidget *made = tile(m_shown.at(m_tilesBuilt));
            m_listColumn->addWidget(made);
            // The style sheet must be applied before the size is asked for, or the hint would lack
            // the sheet's fonts and padding and the height would be off.
            made->ensurePolished();
            m_tilesHeight += made->sizeHint().height() + m_listColumn->spacing();
        }
    }
}

void PartyDuesScreen::showSummary()
{
    const bool receivable = m_side == Side::Receivable;
    // One text per card, in the order of the titles in summaryCards(). The figures come from
    // m_summary and m_all, not m_shown, so searching and filtering leave them unchanged.
    const QList<QString> texts {LedgerStyle::plain(m_summary.total),
        LedgerStyle::plain(m_summary.overdue), QString::number(m_summary.overdueCount),
        QString::number(m_all.size()),
        LedgerStyle::plain(PartyDuesService::sumOfSources(
            m_all, {receivable ? "Sundry Debtors" : "Sundry Creditors"})),
        LedgerStyle::plain(PartyDuesService::sumOfSources(m_all,
            receivable ? QStringList {"Secured Investments", "Unsecured Investments"}
                       : QStringList {"Secured Loans", "Unsecured Loans"})),
        LedgerStyle::plain(
            PartyDuesService::sumOfSources(m_all, {receivable ? "Sale" : "Purchase"})),
        LedgerStyle::plain(receivable
                ? PartyDuesService::sumOfSources(m_all, {"Journal"})
                : PartyDuesService::sumOfSources(m_all, {"Asset Purchase"}, true))};
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards.at(i)->setText(texts.value(i));
}

QWidget *PartyDuesScreen::tile(const Row &entry)
{
    const bool overdue = entry.value(QStringLiteral("is_overdue")).toBool();
    DuesTile::Texts texts;
    texts.name = entry.value(QStringLiteral("account_name")).toString();
    texts.source = entry.value(QStringLiteral("source_type")).toString();
    // Left empty when the account is not overdue.
    if (overdue)
        texts.overdue = QStringLiteral("%1 days overdue")
                            .arg(entry.value(QStringLiteral("days_overdue")).toInt());
    texts.amount = LedgerStyle::plain(entry.value(QStringLiteral("balance")).toDouble());
    texts.due = dueText(entry);
    texts.tone = priorityInk(entry.value(QStringLiteral("priority")).toString());
    // Made in the list, so it is styled once.
    auto *made = new DuesTile(texts, m_list);
    QVBoxLayout *column = made->column();
    // The note belongs to the payable side alone, for a source that is exactly "Asset Purchase" or
    // contains "Mixed".
    if (m_side == Side::Payable
        && (texts.source == QLatin1String("Asset Purchase")
            || texts.source.contains(QLatin1String("Mixed"))))
        column->addWidget(
            LedgerStyle::label(QStringLiteral("📦 Assets Purchased — this amount represents "
                                              "unpaid asset purchases from this supplier."),
                QStringLiteral("duesAssets")));
    // The actions are made when the tile is first opened: most tiles never are.
    QWidget *actions = nullptr;
    // `actions` is captured by value in a mutable lambda, so the connection keeps its own pointer:
    // null until the first opening, then the same widget, merely shown or hidden. The tile is the
    // context, so the connection goes with it, and `entry` is a copy that outlives a change of
    // m_shown.
    connect(made->expandButton(), &QToolButton::toggled, made,
        [this, made, column, entry, actions](bool open) mutable {
            if (!actions) {
                actions = tileActions(entry, made);
                column->addWidget(actions);
            }
            actions->setVisible(open);
        });
    return made;
}

QWidget *PartyDuesScreen::tileActions(const Row &entry, QWidget *tile)
{
    auto *actions = new QWidget(tile);
    actions->setObjectName("duesActions");
    auto *line = new QHBoxLayout(actions);
    auto *settleButton
        = LedgerStyle::button(QStringLiteral("🧾"), word("Collect Payment", "Make Payment"),
            QStringLiteral("duesSettle"), LedgerStyle::green());
    auto *history = LedgerStyle::button(QStringLiteral("🕘"), QStringLiteral("View History"),
        QStringLiteral("duesHistory"), LedgerStyle::blue());
    auto *remind = LedgerStyle::button(QStringLiteral("🔔"), QStringLiteral("Send Reminder"),
        QStringLiteral("duesRemind"), LedgerStyle::orange());
    // Each button holds its own copy of the entry, since m_shown may be replaced while the tile's
    // actions exist.
    connect(settleButton, &QPushButton::clicked, this, [this, entry] { settle(entry); });
    connect(history, &QPushButton::clicked, this, [this, entry] { viewHistory(entry); });
    connect(remind, &QPushButton::clicked, this, [this, entry] { sendReminder(entry); });
    line->addWidget(settleButton);
    line->addWidget(history);
    line->addWidget(remind);
    return actions;
}

// Opens the account's ledger by name and passes no period. Without a Navigator around this widget
// nothing happens.
void PartyDuesScreen::viewHistory(const Row &entry)
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new WindowAccountLedgerScreen(
            m_organization, entry.value(QStringLiteral("account_name")).toString()));
}

void PartyDuesScreen::sendReminder(const Row &entry)
{
    MessageComponent::info(this,
        QStringLiteral("Reminders cannot be sent from here yet; nothing was sent to ")
            + entry.value(QStringLiteral("account_name")).toString() + u'.');
}

// The entry is unnamed because it is not used: the receipt or payment screen opens for the
// organization, without the account or amount filled in.
void PartyDuesScreen::settle(const Row &)
{
    const bool receivable = m_side == Side::Receivable;
    const QString screen = receivable ? QStringLiteral("WindowReceiptManagement")
                                      : QStringLiteral("WindowPaymentManagement");
    // Asked before building, so that a screen missing from the registry gives a message instead of
    // a push.
    if (!DestinationRegistry::isRegistered(screen)) {
        MessageComponent::info(this,
            QStringLiteral("The %1 screen is not available yet; nothing was recorded.")
                .arg(receivable ? "receipt" : "payment"));
        return;
    }
    DestinationArgs args;
    args.organization = m_organization;
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(
            DestinationRegistry::build(screen, receivable ? "Receipt" : "Payment", args));
}

} // namespace torvane
