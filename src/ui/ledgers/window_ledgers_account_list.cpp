/*
 * Lists accounts with their entries, totals and closing balances, and opens the monthly ledger of
 * the one chosen. Filtering has two stages: reload() narrows the accounts to the chosen group in
 * its background job, and shownAccounts() then applies the search text and two switches to
 * m_accounts in memory. A group change therefore needs a new load, while search and switches need
 * only refresh(). That method recomputes the tiles and chooses between the empty page and the
 * table once no load is running.
 */
#include "ui/ledgers/window_ledgers_account_list.h"

#include "core/console.h"
#include "services/ledger/account_ledger_service.h"
#include "services/ledger/chart_categories.h"
#include "services/ledger/ledger_account_list.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/ledgers/ledger_style.h"
#include "ui/ledgers/window_account_monthly_ledger.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/group_selection_bottom_sheet.h"
#include "ui/tables/centralized_data_table.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Page indexes of m_area; buildBody() has to add its pages in this order.
enum ListArea { ListLoading, ListEmpty, ListTable };

struct Badge
{
    const char *word;
    const char *glyph;
    AppTheme::Role color;
};

// Looks for each word in the lower-cased name, in table order, and the first hit wins. "Bank Loan"
// gets the bank look because "bank" stands before "loan", and "Wholesale Traders" gets the look of
// "sale", since part of a word is enough.
const Badge &badgeOf(const QString &accountName)
{
    // The order is the priority, so a new word goes in front of those it should beat. The grey
    // entry has to stay last because it is the fallback below. The table is static so that the
    // returned reference outlives the call.
    static const Badge badges[]
        = {{"cash", "👛", LedgerStyle::blue()}, {"bank", "🏦", LedgerStyle::blue()},
            {"sale", "📈", LedgerStyle::green()}, {"income", "📈", LedgerStyle::green()},
            {"purchase", "📉", LedgerStyle::orange()}, {"expense", "📉", LedgerStyle::orange()},
            {"asset", "🏢", LedgerStyle::purple()}, {"liability", "💳", LedgerStyle::red()},
            {"loan", "💳", LedgerStyle::red()}, {"", "👤", LedgerStyle::grey()}};
    const QString name = accountName.toLower();
    for (const Badge &badge : badges) {
        if (name.contains(QLatin1String(badge.word)))
            return badge;
    }
    return badges[std::size(badges) - 1];
}

// Painted by the table rather than a widget a row: the list shows many rows.
TableNameLook nameCell(const Row &row)
{
    // The badge follows from the account's own name, not from its group, which is only passed
    // along.
    const QString name = row.value(QStringLiteral("accountName")).toString();
    return {WindowLedgersAccountList::badgeGlyph(name), WindowLedgersAccountList::badgeColor(name),
        name, row.value(QStringLiteral("groupAccount")).toString()};
}

TableColumnConfig column(const QString &label, const QString &key, int flex)
{
    TableColumnConfig config;
    config.label = label;
    config.key = key;
    config.flex = flex;
    return config;
}

// Has the shape of a column formatter, so the debit and credit columns share it. A missing or
// non-numeric value is formatted as 0.
QString plainOf(const QVariant &value)
{
    return LedgerStyle::plain(value.toDouble());
}

} // namespace

WindowLedgersAccountList::WindowLedgersAccountList(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("windowLedgersAccountList");
    // buildBody() runs while the frame's arguments are evaluated and sets the pointers to the
    // fields, labels and table, so nothing before this may use them. reload() comes last because
    // it switches m_area at once.
    m_frame = new WorkingScreenFrame(organization,
        {.headerTitle = QStringLiteral("Dud - Account Ledger List"),
            .shortTitle = QStringLiteral("Account Ledgers"),
            .narrowHeaderTitle = QString()},
        buildBody(), this);
    connect(m_frame->addAppBarAction(QStringLiteral("⟳"), QStringLiteral("Refresh"),
                QStringLiteral("accountListRefresh")),
        &QToolButton::clicked, this, &WindowLedgersAccountList::reload);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    ShortcutActionManager::registerHandler(ShortcutIntent::Back, this, [this] {
        // canPop() keeps Back from removing the page when there is nothing to return to.
        if (Navigator *navigator = Navigator::of(this); navigator && navigator->canPop())
            navigator->pop();
    });
    reload();
}

void WindowLedgersAccountList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored. The focus then stays where the user had it; it goes to the search field only when
    // the program shows the page.
    if (!event->spontaneous())
        m_searchField->setFocus(Qt::OtherFocusReason);
}

void WindowLedgersAccountList::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowLedgersAccountList"), [](const DestinationArgs &args) {
            return new WindowLedgersAccountList(args.organization);
        });
}

// Glyph and colour are asked for separately, but both go through badgeOf(), so for one name they
// come from the same entry.
QString WindowLedgersAccountList::badgeGlyph(const QString &accountName)
{
    return QString::fromUtf8(badgeOf(accountName).glyph);
}

AppTheme::Role WindowLedgersAccountList::badgeColor(const QString &accountName)
{
    return badgeOf(accountName).color;
}

QWidget *WindowLedgersAccountList::buildBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(summaryCard());
    column->addWidget(searchBar());
    m_area = new QStackedWidget;
    auto *spinner
        = LedgerStyle::label(QStringLiteral("Loading…"), QStringLiteral("accountListLoading"));
    spinner->setAlignment(Qt::AlignCenter);
    m_area->addWidget(spinner);
    auto *empty = new QWidget;
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    emptyColumn->addWidget(LedgerStyle::lookLabel(QStringLiteral("🏦"),
                               QStringLiteral("accountListEmptyIcon"), "ledgerGlyph"),
        0, Qt::AlignHCenter);
    m_emptyText = LedgerStyle::label(QString(), QStringLiteral("accountListEmptyText"));
    emptyColumn->addWidget(m_emptyText, 0, Qt::AlignHCenter);
    auto *clear = new QPushButton(QStringLiteral("Clear search"));
    clear->setObjectName("accountListClearSearch");
    // Going through setSearchText() empties the field as well as m_search.
    connect(clear, &QPushButton::clicked, this, [this] { setSearchText(QString()); });
    m_clearSearch = clear;
    emptyColumn->addWidget(clear, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    m_area->addWidget(empty);
    m_table = new CentralizedDataTable;
    m_table->setObjectName("accountListTable");
    m_area->addWidget(m_table);
    column->addWidget(m_area, 1);
    return body;
}

QWidget *WindowLedgersAccountList::summaryCard()
{
    QFrame *card = LedgerStyle::card(QStringLiteral("accountListSummary"));
    auto *line = new QHBoxLayout(card);
    // LedgerStyle::tile() returns the whole box, so the label is looked up inside it by object
    // name and kept for refresh() to write to.
    const auto tile = [line](const QString &caption, const QString &name, AppTheme::Role color) {
        QWidget *box = LedgerStyle::tile(caption, name, color);
        line->addWidget(box, 1);
        return box->findChild<QLabel *>(name);
    };
    m_count = tile(QStringLiteral("👤 Total Accounts"), QStringLiteral("accountListCount"),
        LedgerStyle::blue());
    m_debit = tile(QStringLiteral("↑ Debit Balance"), QStringLiteral("accountListDebit"),
        LedgerStyle::green());
    m_credit = tile(QStringLiteral("↓ Credit Balance"), QStringLiteral("accountListCredit"),
        LedgerStyle::red());
    m_summary = card;
    return card;
}

QWidget *WindowLedgersAccountList::searchBar()
{
    auto *bar = new QWidget;
    auto *line = new QHBoxLayout(bar);
    line->setContentsMargins(0, 0, 0, 0);
    m_searchField = new QLineEdit;
    m_searchField->setObjectName("accountListSearch");
    m_searchField->setPlaceholderText(QStringLiteral("Search accounts..."));
    m_searchField->setClearButtonEnabled(true);
    connect(m_searchField, &QLineEdit::textChanged, this, &WindowLedgersAccountList::setSearchText);
    line->addWidget(m_searchField, 1);
    auto *filter = new QToolButton;
    filter->setObjectName("accountListFilterButton");
    filter->setText(QStringLiteral("⛃"));
    filter->setToolTip(QStringLiteral("Filter Options"));
    connect(filter, &QToolButton::clicked, this, &WindowLedgersAccountList::openFilterSheet);
    line->addWidget(filter);
    return bar;
}

// The group is not applied here, because reload() has done so before filling m_accounts.
RowList WindowLedgersAccountList::shownAccounts() const
{
    return LedgerAccountList::shown(m_accounts, m_search, m_withoutEntries, m_zeroBalances);
}

void WindowLedgersAccountList::reload()
{
    m_loading = true;
    m_area->setCurrentIndex(ListLoading);
    // Only the latest load counts. If a group is chosen while load 1 runs, load 2 starts and 1 !=
    // 2 discards the first answer, so accounts of the old group cannot replace those of the new
    // one.
    const int serial = ++m_loadSerial;
    // The job works on a copy, so it does not read the widget and keeps the group it started with.
    const QString group = m_group;
    runAsync(
        this,
        [group] {
            const RowList all = AccountLedgerService::getAllAccountsBalance(QString());
            const RowList kept
                = LedgerAccountList::inGroup(all, group, ChartCategories::ofSignedInOwner());
            Console::print(QStringLiteral("DEBUG: Loaded %1 filtered accounts from %2 total")
                               .arg(kept.size())
                               .arg(all.size()));
            return kept;
        },
        [this, serial](const AsyncResult<RowList> &result) {
            if (serial != m_loadSerial)
                return;
            m_loading = false;
            // On failure m_accounts keeps the rows of the last good load, and refresh() shows
            // those again. If the first load fails there are none, and the empty page appears.
            if (result.ok())
                m_accounts = result.value();
            else
                MessageComponent::error(
                    this, QStringLiteral("Error loading accounts: ") + result.error());
            refresh();
            emit loaded();
        });
}

void WindowLedgersAccountList::refresh()
{
    const RowList shown = shownAccounts();
    const auto summary = LedgerAccountList::summary(shown);
    // Goes by the loaded accounts, not the shown ones, so the card stays up when a search matches
    // nothing.
    m_summary->setVisible(!m_accounts.isEmpty());
    LedgerStyle::setTile(m_count, QString::number(summary.accounts), LedgerStyle::blue());
    LedgerStyle::setTile(m_debit, LedgerStyle::plain(summary.debitBalance), LedgerStyle::green());
    LedgerStyle::setTile(m_credit, LedgerStyle::plain(summary.creditBalance), LedgerStyle::red());
    // During a load a keystroke or a switch may update the tiles, but the loading page has to stay
    // until the answer arrives.
    if (m_loading)
        return;
    if (shown.isEmpty()) {
        // The number is that of the loaded accounts. With 40 loaded and a search that matches
        // none, the text ends in "(40 total accounts)". If the switches alone hide them, it reads
        // "No accounts found (40 total accounts loaded)" and there is no search to clear.
        m_emptyText->setText(m_search.isEmpty()
                ? QStringLiteral("No accounts found (%1 total accounts loaded)")
                      .arg(m_accounts.size())
                : QStringLiteral("No accounts match your search and filters (%1 total accounts)")
                      .arg(m_accounts.size()));
        m_clearSearch->setVisible(!m_search.isEmpty());
        m_area->setCurrentIndex(ListEmpty);
        return;
    }
    CentralizedDataTable::Config config;
    TableColumnConfig name
        = column(QStringLiteral("Account Name"), QStringLiteral("accountName"), 3);
    name.rowName = nameCell;
    TableColumnConfig entries
        = column(QStringLiteral("Transactions"), QStringLiteral("totalTransactions"), 2);
    TableColumnConfig debits
        = column(QStringLiteral("Total Debits"), QStringLiteral("totalDebits"), 2);
    debits.isNumeric = true;
    debits.formatter = plainOf;
    debits.textRole = AppTheme::Role::Positive;
    TableColumnConfig credits
        = column(QStringLiteral("Total Credits"), QStringLiteral("totalCredits"), 2);
    credits.isNumeric = true;
    credits.formatter = plainOf;
    credits.textRole = AppTheme::Role::Negative;
    TableColumnConfig closing
        = column(QStringLiteral("Closing Balance"), QStringLiteral("closingBalance"), 2);
    closing.isNumeric = true;
    // Painted by the table rather than a label a row: the list shows many rows.
    closing.formatter
        = [](const QVariant &value) { return LedgerStyle::balance(value.toDouble()); };
    closing.fontWeight = QFont::Normal;
    // The colour is taken from the row's number, not from the formatted text. Only values below
    // zero are Negative: -500 is, while 0 or a missing value is Positive.
    closing.cellRole = [](const Row &row) -> std::optional<AppTheme::Role> {
        return row.value(QStringLiteral("closingBalance")).toDouble() < 0
            ? AppTheme::Role::Negative
            : AppTheme::Role::Positive;
    };
    config.columns = {name, entries, debits, credits, closing};
    config.rows = shown;
    // A tap on the row and the eye button lead to the same ledger, and both identify the account
    // by its name alone.
    config.onRowTap = [this](const Row &row) { openLedger(row.value("accountName").toString()); };
    TableAction view;
    view.icon = LineIcon::icon(LineIcon::Kind::Eye, AppTheme::Role::OnFill);
    view.fill = AppTheme::Role::AnalysisPurple;
    view.onPressed = [this](const Row &row) { openLedger(row.value("accountName").toString()); };
    view.toolTip = QStringLiteral("View Ledger");
    config.actions = {view};
    // The table is filled before its page is brought up, so the switch does not reveal the
    // previous rows.
    m_table->setConfig(config);
    m_area->setCurrentIndex(ListTable);
}

void WindowLedgersAccountList::setSearchText(const QString &text)
{
    // Called with "cash" while the field is empty, setText() fires textChanged and enters this
    // method again. The texts then match, so it goes no deeper, and the outer call repeats the
    // refresh.
    if (m_searchField->text() != text)
        m_searchField->setText(text);
    m_search = text;
    refresh();
}

// Needs no load, because m_accounts still holds the accounts this switch hides.
void WindowLedgersAccountList::setShowWithoutEntries(bool show)
{
    m_withoutEntries = show;
    refresh();
}

void WindowLedgersAccountList::setShowZeroBalances(bool show)
{
    m_zeroBalances = show;
    refresh();
}

// Has to load again, because accounts outside the previous group were dropped before m_accounts
// was filled.
void WindowLedgersAccountList::chooseGroup(const QString &group)
{
    m_group = group;
    reload();
}

// Sets the switches directly, so that one load does the work instead of a refresh for each switch
// as well. The search text is kept.
void WindowLedgersAccountList::resetFilters()
{
    m_withoutEntries = true;
    m_zeroBalances = true;
    chooseGroup(QStringLiteral("All"));
}

// The switches and the group act on the list as soon as they change. Apply only closes the sheet,
// so there is no draft to discard.
void WindowLedgersAccountList::openFilterSheet()
{
    auto *content = new QWidget;
    content->setObjectName("accountListFilterSheet");
    auto *column = new QVBoxLayout(content);
    column->addWidget(LedgerStyle::lookLabel(QStringLiteral("Filter Options"),
        QStringLiteral("accountListFilterTitle"), "ledgerHeading"));
    auto *withoutEntries = new QCheckBox(
        QStringLiteral("Zero Transaction Accounts — Show accounts with no transactions"));
    withoutEntries->setObjectName("filterZeroTransactions");
    // Set before the signal is connected, so that opening the sheet does not cause a refresh. The
    // other box follows the same order.
    withoutEntries->setChecked(m_withoutEntries);
    connect(withoutEntries, &QCheckBox::toggled, this,
        &WindowLedgersAccountList::setShowWithoutEntries);
    auto *zero
        = new QCheckBox(QStringLiteral("Zero Balance Accounts — Show accounts with zero balance"));
    zero->setObjectName("filterZeroBalances");
    zero->setChecked(m_zeroBalances);
    connect(zero, &QCheckBox::toggled, this, &WindowLedgersAccountList::setShowZeroBalances);
    auto *group = new QPushButton;
    group->setObjectName("filterByGroup");
    // Builds the caption from m_group, so it has to run after each change of group made in the
    // sheet. The QPointer becomes null when the button is deleted, which covers a picker that
    // answers after the sheet has gone.
    const auto showGroup = [this, group = QPointer<QPushButton>(group)] {
        if (group)
            group->setText(QStringLiteral("Filter by Group: ")
                + (m_group == QLatin1String("All") ? QStringLiteral("All Groups") : m_group)
                + QStringLiteral("  ›"));
    };
    showGroup();
    connect(group, &QPushButton::clicked, this, [this, showGroup] {
        GroupPickerOptions options;
        options.organization = m_organization;
        // "All" stands for no group filter on this page, so it is not passed on as a selected
        // group.
        if (m_group != QLatin1String("All"))
            options.selectedValue = m_group;
        // chooseGroup() has to run first, because showGroup() reads the m_group it sets.
        GroupSelectionBottomSheet::show(
            this, [this, showGroup](const QString &name) { chooseGroup(name), showGroup(); },
            QStringLiteral("Group Account"), options);
    });
    column->addWidget(withoutEntries);
    column->addWidget(zero);
    column->addWidget(group);
    auto *buttons = new QHBoxLayout;
    auto *reset = new QPushButton(QStringLiteral("Reset"));
    reset->setObjectName("filterReset");
    connect(reset, &QPushButton::clicked, this, [this, withoutEntries, zero, showGroup] {
        // Sets the members and starts the load before the boxes follow. Checking a box that was
        // off calls its setter with the value already in place, and that refresh() leaves the
        // loading page alone.
        resetFilters();
        withoutEntries->setChecked(true);
        zero->setChecked(true);
        showGroup();
    });
    auto *apply = new QPushButton(QStringLiteral("Apply"));
    apply->setObjectName("filterApply");
    connect(apply, &QPushButton::clicked, content, [content] {
        if (BottomSheet *sheet = BottomSheet::of(content))
            sheet->finish(true);
    });
    buttons->addWidget(reset, 1);
    buttons->addWidget(apply, 1);
    column->addLayout(buttons);
    BottomSheet::open(this, content);
}

void WindowLedgersAccountList::openLedger(const QString &accountName)
{
    // The ledger page is created only once a navigator is found, so none is left without an owner.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new WindowAccountMonthlyLedger(m_organization, accountName));
}

} // namespace torvane
