/*
 * Loads one account group's rows and draws them as a table with running figures and a total line,
 * from which a click or the keyboard opens a row. reload() fetches into m_view, visibleRows()
 * narrows that with m_filter, and showRows() redraws the page. Search, the filter sheet and the
 * arrow keys change only m_filter, the column flags or m_selected and then call showRows(), with
 * no new fetch. Clicks and the selection are both indexes into visibleRows(), so the table's lines
 * have to keep that list's order.
 */
#include "ui/ledgers/window_group_ledger_view.h"

#include "core/money.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/role_table_item.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/ledgers/ledger_style.h"
#include "ui/ledgers/window_account_ledger_screen.h"
#include "ui/navigation/destination_registry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The values are page indexes of m_area, so the constructor has to add its pages in this order.
// GroupTable stays last because it also serves there as the number of pages before the table.
enum GroupArea { GroupLoading, GroupEmpty, GroupNoMatch, GroupTable };

// A cell in the text role of `hue`, when given.
RoleTableItem *item(
    const QString &text, std::optional<AppTheme::Role> hue = std::nullopt, bool bold = false)
{
    // The cell has no owner until setItem() hands it to the table, which deletes it on clear().
    auto *cell = new RoleTableItem(text);
    cell->setTextAlignment(Qt::AlignCenter);
    if (hue)
        cell->setInk(AppTheme::ink(*hue));
    if (bold) {
        QFont font = cell->font();
        font.setBold(true);
        cell->setFont(font);
    }
    return cell;
}

double balanceOf(const Row &row)
{
    return row.value(QStringLiteral("balance")).toDouble();
}

// A choice among fixed words, as a row of radio buttons named `<prefix><word>`.
QButtonGroup *choices(QVBoxLayout *column, const QString &title, const QStringList &words,
    const QString &current, const QString &prefix)
{
    column->addWidget(
        LedgerStyle::lookLabel(title, prefix + QStringLiteral("Title"), "ledgerBold"));
    auto *line = new QHBoxLayout;
    // The group keeps its own buttons exclusive. Without it the two sets in the filter sheet,
    // which end up under one parent widget, would switch each other off.
    auto *group = new QButtonGroup(column);
    for (const QString &word : words) {
        auto *button = new QRadioButton(word);
        button->setObjectName(prefix + word);
        // One word has to equal `current` for a button to start out checked, and Apply reads the
        // checked one. The captions double as filter values, so rewording one changes what the
        // filter receives.
        button->setChecked(word == current);
        group->addButton(button);
        line->addWidget(button);
    }
    column->addLayout(line);
    return group;
}

} // namespace

// Builds the header and the pages first and loads last, because reload() switches m_area at once
// and showRows() writes to the header's labels and the table.
WindowGroupLedgerView::WindowGroupLedgerView(const Row &organization, const QString &groupName,
    const QString &parentGroup, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_groupName(groupName)
    , m_parentGroup(parentGroup)
    , m_title(title)
{
    setObjectName("windowGroupLedgerView");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "pageBase");
    auto *column = new QVBoxLayout(this);
    column->addWidget(header());
    m_area = new QStackedWidget;
    m_area->addWidget(LedgerStyle::label(
        QStringLiteral("Loading accounts...\nPlease wait while we fetch the data"),
        QStringLiteral("groupViewLoading")));
    auto *empty = new QWidget;
    auto *emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    emptyColumn->addWidget(LedgerStyle::lookLabel(QStringLiteral("👛 No accounts found"),
                               QStringLiteral("groupViewEmptyTitle"), "ledgerSubtitle"),
        0, Qt::AlignHCenter);
    emptyColumn->addWidget(
        LedgerStyle::label(QStringLiteral("No accounts available for ") + groupName,
            QStringLiteral("groupViewEmptyHint")),
        0, Qt::AlignHCenter);
    auto *refresh = new QPushButton(QStringLiteral("⟳ Refresh"));
    refresh->setObjectName("groupViewEmptyRefresh");
    connect(refresh, &QPushButton::clicked, this, &WindowGroupLedgerView::reload);
    emptyColumn->addWidget(refresh, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    m_area->addWidget(empty);
    m_area->addWidget(LedgerStyle::label(
        QStringLiteral("🔍 No accounts match your search\nTry adjusting your search terms"),
        QStringLiteral("groupViewNoMatch")));
    m_table = new QTableWidget;
    m_table->setObjectName("groupViewTable");
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table's own selection and focus are off because the selected line is m_selected, painted
    // by showRows(). A focused table would also handle the arrow keys itself, and these belong to
    // moveUp() and moveDown().
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int) {
        const RowList shown = visibleRows();
        // The test leaves out the total line: with 4 rows shown it sits at row 4, and 4 < 4 is
        // false.
        if (row < shown.size())
            openRow(shown.at(row));
    });
    m_area->addWidget(m_table);
    column->addWidget(m_area, 1);
    // Centres the text of the pages before the table. The empty page is a plain container, so the
    // cast gives null and it is skipped; its stretches centre its contents instead.
    for (int i = 0; i < GroupTable; ++i) {
        if (auto *label = qobject_cast<QLabel *>(m_area->widget(i)))
            label->setAlignment(Qt::AlignCenter);
    }
    registerKeys();
    reload();
}

void WindowGroupLedgerView::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowGroupLedgerView"), [](const DestinationArgs &args) {
            // A key absent from the arguments gives an empty string rather than an error.
            const auto text = [&args](const char *key) {
                return args.arguments.value(QString::fromLatin1(key)).toString();
            };
            return new WindowGroupLedgerView(
                args.organization, text("groupName"), text("parentGroup"), text("title"));
        });
}

QWidget *WindowGroupLedgerView::header()
{
    QFrame *card = LedgerStyle::card(QStringLiteral("groupViewHeader"));
    auto *line = new QHBoxLayout(card);
    auto *back = new QPushButton(QStringLiteral("←"));
    back->setObjectName("groupViewBack");
    back->setToolTip(QStringLiteral("Back"));
    connect(back, &QPushButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    line->addWidget(back);
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        LedgerStyle::lookLabel(m_title, QStringLiteral("groupViewTitle"), "ledgerHeadline"));
    titles->addWidget(LedgerStyle::lookLabel(QStringLiteral("Parent Group: ") + m_parentGroup,
        QStringLiteral("groupViewParent"), "muted"));
    line->addLayout(titles, 1);
    m_search = new QLineEdit;
    m_search->setObjectName("groupViewSearch");
    m_search->setPlaceholderText(QStringLiteral("Search accounts..."));
    m_search->setClearButtonEnabled(true);
    m_search->setFixedSize(200, 40);
    connect(m_search, &QLineEdit::textChanged, this, &WindowGroupLedgerView::setSearchText);
    line->addWidget(m_search);
    auto *filter = new QPushButton(QStringLiteral("⛃ Filter"));
    filter->setObjectName("groupViewFilter");
    connect(filter, &QPushButton::clicked, this, &WindowGroupLedgerView::openFilterSheet);
    line->addWidget(filter);
    m_count = LedgerStyle::label(QStringLiteral("Accounts: 0"), QStringLiteral("groupViewCount"));
    m_total = LedgerStyle::lookLabel(QString(), QStringLiteral("groupViewTotal"), "ledgerTotal");
    line->addWidget(m_count);
    line->addWidget(m_total);
    auto *print = new QPushButton(QStringLiteral("🖨"));
    print->setObjectName("groupViewPrint");
    print->setToolTip(QStringLiteral("Print"));
    connect(print, &QPushButton::clicked, this, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Printing the group ledger"));
    });
    auto *download = new QPushButton(QStringLiteral("⬇"));
    download->setObjectName("groupViewExport");
    download->setToolTip(QStringLiteral("Export"));
    connect(download, &QPushButton::clicked, this, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Exporting the group ledger"));
    });
    line->addWidget(print);
    line->addWidget(download);
    return card;
}

// Up, Down and Enter work on m_selected, which is separate from the mouse: a click opens its row
// without moving the selection.
void WindowGroupLedgerView::registerKeys()
{
    using I = ShortcutIntent;
    const auto on = [this](ShortcutIntent intent, std::function<void()> handler) {
        ShortcutActionManager::registerPageHandler(intent, this, std::move(handler));
    };
    on(I::Add, [this] {
        DestinationArgs args;
        args.organization = m_organization;
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(DestinationRegistry::build(
                QStringLiteral("WindowAccountManagement"), QStringLiteral("Account Master"), args));
    });
    on(I::Edit, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Editing from the group ledger"));
    });
    on(I::Delete, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Deleting from the group ledger"));
    });
    on(I::Refresh, [this] { reload(); });
    on(I::Print, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Printing the group ledger"));
    });
    on(I::Search, [this] { m_search->setFocus(); });
    on(I::List, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("A list view of the group ledger"));
    });
    on(I::Save, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Saving in the group ledger"));
    });
    on(I::Back, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    on(I::UpArrow, [this] { moveUp(); });
    on(I::DownArrow, [this] { moveDown(); });
    on(I::Enter, [this] { openSelected(); });
}

RowList WindowGroupLedgerView::visibleRows() const
{
    return GroupLedgerService::visibleRows(m_view.rows, m_filter);
}

// Shows the loading page, fetches in the background and redraws when the answer comes. loaded()
// follows success and failure alike, but not an answer that a newer load has overtaken.
void WindowGroupLedgerView::reload()
{
    m_loading = true;
    m_area->setCurrentIndex(GroupLoading);
    // An answer counts only if its number is still the latest. If load 1 is slow and a refresh
    // starts load 2, 1 != 2 drops the first answer, its error included, whichever arrives first.
    const int serial = ++m_loadSerial;
    const QString group = m_groupName;
    runAsync(
        this, [group] { return GroupLedgerService::getGroupView(group); },
        [this, serial](const AsyncResult<GroupLedgerService::View> &result) {
            if (serial != m_loadSerial)
                return;
            // Has to be cleared before showRows(), which leaves the loading page up while it is
            // true.
            m_loading = false;
            if (result.ok()) {
                m_view = result.value();
            } else {
                // A failed load drops the earlier rows too, so the empty page with its refresh
                // button appears instead of old figures.
                m_view = {};
                MessageComponent::error(
                    this, QStringLiteral("Error loading accounts: ") + result.error());
            }
            showRows();
            emit loaded();
        });
}

void WindowGroupLedgerView::setSearchText(const QString &text)
{
    // When the texts differ, setText() fires textChanged and enters this method again. On that
    // inner call they match, so it goes no deeper, and the outer call repeats the redraw.
    if (m_search->text() != text)
        m_search->setText(text);
    m_filter.query = text;
    showRows();
}

void WindowGroupLedgerView::applyFilter(
    const GroupLedgerService::Filter &filter, bool showGroup, bool showRunning)
{
    // The sheet builds a new filter without the search text, so the current query is carried over.
    // Otherwise the box would still show its text while the rows ignored it.
    const QString query = m_filter.query;
    m_filter = filter;
    m_filter.query = query;
    m_showGroup = showGroup;
    m_showRunning = showRunning;
    showRows();
}

// The header figures come first because they are updated even during a load, when the method stops
// before touching the pages. They cover the whole group: 12 rows with 3 matching the search still
// read "Accounts: 12".
void WindowGroupLedgerView::showRows()
{
    m_count->setText(QStringLiteral("Accounts: %1").arg(m_view.rows.size()));
    m_total->setText(QStringLiteral("%1 Total: %2")
                         .arg(m_view.total < 0 ? "↘" : "↗", LedgerStyle::plain(m_view.total)));
    AppStyleSheet::setState(
        m_total, "tone", LedgerStyle::tone(LedgerStyle::signColor(m_view.total)));
    if (m_loading)
        return;
    const RowList shown = visibleRows();
    // The loaded rows are tested first, since `shown` is empty in both cases and a group without
    // accounts would otherwise be reported as a search without matches.
    if (m_view.rows.isEmpty())
        return m_area->setCurrentIndex(GroupEmpty);
    if (shown.isEmpty())
        return m_area->setCurrentIndex(GroupNoMatch);
    // There are 5 columns with neither flag, 6 with the group column, 7 with the running figures
    // and 8 with both. The rows and the total line below have to fill them in this same order.
    QStringList headers {"No.", "Account Name"};
    if (m_showGroup)
        headers << "Group";
    headers << "Debit"
            << "Credit";
    if (m_showRunning)
        headers << "Running Debit"
                << "Running Credit";
    headers << (m_showRunning ? "Final Balance" : "Balance");
    // clear() removes cells and headers but keeps the table's size, so both counts are set again.
    // The column count goes before the labels, because labels for columns that do not exist are
    // ignored.
    m_table->clear();
    m_table->setColumnCount(int(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setRowCount(int(shown.size()) + 1);
    Money runningDebit, runningCredit, allDebit, allCredit;
    // The total line sums every loaded row, while the running sums cover the shown ones. With
    // debits of 100, 50 and 30 and the second row hidden, the running debit reads 100, 130 and the
    // total 180.
    for (const Row &row : m_view.rows) {
        allDebit += Money::fromDouble(row.value(QStringLiteral("debit")).toDouble());
        allCredit += Money::fromDouble(row.value(QStringLiteral("credit")).toDouble());
    }
    for (int i = 0; i < shown.size(); ++i) {
        const Row &row = shown.at(i);
        const bool isGroup = row.value(QStringLiteral("isGroup")).toBool();
        const double debit = row.value(QStringLiteral("debit")).toDouble();
        const double credit = row.value(QStringLiteral("credit")).toDouble();
        runningDebit += Money::fromDouble(debit);
        runningCredit += Money::fromDouble(credit);
        // Counting the columns as they are filled lets the optional ones shift the rest: the
        // balance lands in column 4 with neither flag and in column 7 with both.
        int c = 0;
        m_table->setItem(i, c++, item(QString::number(i + 1)));
        m_table->setItem(i, c++,
            item(row.value(QStringLiteral("accountName")).toString(),
                isGroup ? AppTheme::Role::PurpleAccent : AppTheme::Role::Link, isGroup));
        if (m_showGroup)
            m_table->setItem(i, c++, item(isGroup ? QString() : m_groupName));
        m_table->setItem(i, c++, item(LedgerStyle::plain(debit), LedgerStyle::red()));
        m_table->setItem(i, c++, item(LedgerStyle::plain(credit), LedgerStyle::green()));
        if (m_showRunning) {
            m_table->setItem(
                i, c++, item(LedgerStyle::plain(runningDebit.toDouble()), LedgerStyle::red()));
            m_table->setItem(
                i, c++, item(LedgerStyle::plain(runningCredit.toDouble()), LedgerStyle::green()));
        }
        const double balance = balanceOf(row);
        // The trend compares with the line above in the loaded order.
        const qsizetype at = m_view.rows.indexOf(row);
        // This is the loaded position, so a row keeps its arrow when a search hides the one above
        // it. indexOf() compares contents, so of two identical rows the first position is used.
        const double above = at > 0 ? balanceOf(m_view.rows.at(at - 1)) : 0.0;
        // The first loaded row has nothing above it and shows its sign instead. Balances of 100,
        // 250, 250 and -80 give ↑, ↑, → and ↓. The comparison is signed, so -80 below -50 also
        // gives ↓.
        const QString trend = at <= 0 ? (balance < 0 ? "↓" : "↑")
                                      : (above < balance ? "↑" : (above == balance ? "→" : "↓"));
        m_table->setItem(i, c,
            item(trend + QStringLiteral(" ") + LedgerStyle::plain(balance),
                LedgerStyle::signColor(balance)));
        // Comes after the row's cells are set, since item() returns null for an unset one. A
        // selection outside the shown rows colours no line.
        if (i == m_selected) {
            for (int k = 0; k < m_table->columnCount(); ++k)
                if (auto *cell = dynamic_cast<RoleTableItem *>(m_table->item(i, k)))
                    cell->setGround(AppTheme::Role::AnalysisTintTo);
        }
    }
    const int last = int(shown.size());
    int c = 0;
    m_table->setItem(last, c++, item(QString()));
    m_table->setItem(last, c++, item(QStringLiteral("Total"), AppTheme::Role::PurpleAccent, true));
    if (m_showGroup)
        m_table->setItem(last, c++, item(QString()));
    // With the running columns on, the same totals are written under both pairs, so the total line
    // has no gap before the balance.
    const int repeats = m_showRunning ? 2 : 1;
    for (int k = 0; k < repeats; ++k) {
        m_table->setItem(
            last, c++, item(LedgerStyle::plain(allDebit.toDouble()), LedgerStyle::red(), true));
        m_table->setItem(
            last, c++, item(LedgerStyle::plain(allCredit.toDouble()), LedgerStyle::green(), true));
    }
    m_table->setItem(last, c,
        item(LedgerStyle::plain(m_view.total), LedgerStyle::signColor(m_view.total), true));
    m_area->setCurrentIndex(GroupTable);
}

void WindowGroupLedgerView::moveDown()
{
    const qsizetype count = visibleRows().size();
    if (count == 0)
        return;
    // Wraps from the last shown line to the first: with 3 lines the selection goes 0, 1, 2, 0. The
    // initial -1 means nothing is selected, and -1 + 1 picks the first line.
    m_selected = m_selected < count - 1 ? m_selected + 1 : 0;
    showRows();
}

void WindowGroupLedgerView::moveUp()
{
    const qsizetype count = visibleRows().size();
    if (count == 0)
        return;
    // The first line and the initial -1 both lead to the last shown line, which is 2 when there
    // are 3.
    m_selected = m_selected > 0 ? m_selected - 1 : int(count - 1);
    showRows();
}

// A reload or a new filter does not reset the selection, so it is tested against the current list.
// With nothing selected Enter does nothing.
void WindowGroupLedgerView::openSelected()
{
    const RowList shown = visibleRows();
    if (m_selected >= 0 && m_selected < shown.size())
        openRow(shown.at(m_selected));
}

void WindowGroupLedgerView::openRow(const Row &row)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    const QString group = row.value(QStringLiteral("groupName")).toString();
    // A row leads one level down only if it is marked as a group and has a group name. The new
    // page takes that name as group and title, and this page's group as its parent.
    if (row.value(QStringLiteral("isGroup")).toBool() && !group.isEmpty()) {
        navigator->push(new WindowGroupLedgerView(m_organization, group, m_groupName, group));
        return;
    }
    navigator->push(new WindowAccountLedgerScreen(
        m_organization, row.value(QStringLiteral("accountName")).toString()));
}

// The controls start from the current settings and are a draft: the page does not change until
// Apply reads them, so leaving the sheet another way keeps the old filter.
void WindowGroupLedgerView::openFilterSheet()
{
    auto *content = new QWidget;
    content->setObjectName("groupViewFilterSheet");
    auto *column = new QVBoxLayout(content);
    column->addWidget(LedgerStyle::lookLabel(
        QStringLiteral("⛃ Filter Options"), QStringLiteral("groupFilterTitle"), "ledgerHeading"));
    QButtonGroup *kinds = choices(column, QStringLiteral("Account Type"),
        {"All", "Groups", "Accounts"}, m_filter.accountType, QStringLiteral("groupFilterType"));
    QButtonGroup *sides
        = choices(column, QStringLiteral("Balance Type"), {"All", "Credit", "Debit", "Zero"},
            m_filter.balanceType, QStringLiteral("groupFilterBalance"));
    const auto box = [column](const QString &text, const QString &name, bool checked) {
        auto *check = new QCheckBox(text);
        check->setObjectName(name);
        check->setChecked(checked);
        column->addWidget(check);
        return check;
    };
    QCheckBox *zero = box(QStringLiteral("Show 0 Amount Accounts"),
        QStringLiteral("groupFilterZero"), m_filter.showZero);
    QCheckBox *group = box(
        QStringLiteral("Show Account Group"), QStringLiteral("groupFilterGroup"), m_showGroup);
    QCheckBox *running = box(QStringLiteral("Show Running Balance"),
        QStringLiteral("groupFilterRunning"), m_showRunning);
    auto *buttons = new QHBoxLayout;
    auto *reset = new QPushButton(QStringLiteral("Reset"));
    reset->setObjectName("groupFilterReset");
    // Puts back the controls only, so Apply is still needed. The first button of each set is "All"
    // because both word lists begin with it.
    connect(reset, &QPushButton::clicked, content, [kinds, sides, zero, group, running] {
        kinds->buttons().first()->setChecked(true);
        sides->buttons().first()->setChecked(true);
        for (QCheckBox *check : {zero, group, running})
            check->setChecked(false);
    });
    auto *apply = new QPushButton(QStringLiteral("Apply"));
    apply->setObjectName("groupFilterApply");
    connect(
        apply, &QPushButton::clicked, this, [this, content, kinds, sides, zero, group, running] {
            // The query stays unset here because applyFilter() restores the current one. The
            // controls are read before the sheet is finished, as they are part of its content.
            GroupLedgerService::Filter chosen;
            chosen.accountType = kinds->checkedButton()->text();
            chosen.balanceType = sides->checkedButton()->text();
            chosen.showZero = zero->isChecked();
            applyFilter(chosen, group->isChecked(), running->isChecked());
            if (BottomSheet *sheet = BottomSheet::of(content))
                sheet->finish(true);
            MessageComponent::success(this, QStringLiteral("Filters applied!"));
        });
    buttons->addWidget(reset, 1);
    buttons->addWidget(apply, 1);
    column->addLayout(buttons);
    BottomSheet::open(this, content);
}

} // namespace torvane
