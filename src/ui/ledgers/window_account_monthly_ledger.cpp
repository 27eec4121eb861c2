/*
 * Shows one account's financial year as a table of months with a closing total row, under a card
 * holding the year's debits, credits and balance. Each load goes through reload(), which asks the
 * ledger service for the months from m_year and m_startMonth, stores them in m_months and has
 * showMonths() fill both table and card from that list. The year buttons change m_year and load
 * again. Clicking a month opens its statement, and the months are loaded again once that statement
 * is destroyed.
 */
#include "ui/ledgers/window_account_monthly_ledger.h"

#include "core/console.h"
#include "core/money.h"
#include "services/ledger/ledger_period.h"
#include "services/state/app_state.h"
#include "services/state/organization_state.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/role_table_item.h"
#include "ui/foundation/run_async.h"
#include "ui/ledgers/ledger_style.h"
#include "ui/ledgers/window_account_ledger_screen.h"
#include "ui/navigation/working_screen_frame.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// A cell in the text role of `hue`, when given.
QTableWidgetItem *cell(
    const QString &text, std::optional<AppTheme::Role> hue = std::nullopt, bool bold = false)
{
    // The item has no owner until setItem() hands it to the table. Without a hue it keeps the ink
    // it was constructed with.
    auto *item = new RoleTableItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (hue)
        item->setInk(AppTheme::ink(*hue));
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}

// Zero takes the grey role, so months without a debit recede; creditColor() treats its column the
// same way.
AppTheme::Role debitColor(double amount)
{
    return amount > 0 ? LedgerStyle::green() : LedgerStyle::grey();
}

AppTheme::Role creditColor(double amount)
{
    return amount > 0 ? LedgerStyle::red() : LedgerStyle::grey();
}

} // namespace

// m_year is computed from m_startMonth, and members are initialised in declaration order, so the
// class must declare m_startMonth first. reload() comes last because it switches m_area and later
// fills the table and labels, all of which buildBody() creates.
WindowAccountMonthlyLedger::WindowAccountMonthlyLedger(
    const Row &organization, const QString &accountName, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_accountName(accountName)
    , m_startMonth(LedgerPeriod::startMonth(AppState::organization()->financialYearStart()))
    , m_year(LedgerPeriod::yearHolding(QDate::currentDate(), m_startMonth))
{
    setObjectName("windowAccountMonthlyLedger");
    m_frame = new WorkingScreenFrame(organization,
        {.headerTitle = QStringLiteral("Monthly Ledger"),
            .shortTitle = QStringLiteral("Monthly Ledger")},
        buildBody(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    reload();
}

// The order of the pages in m_area matters: reload() selects them by index, 0 for the loading
// label and 1 for the table.
QWidget *WindowAccountMonthlyLedger::buildBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(headerCard());
    m_area = new QStackedWidget;
    auto *spinner
        = LedgerStyle::label(QStringLiteral("Loading…"), QStringLiteral("monthlyLoading"));
    spinner->setAlignment(Qt::AlignCenter);
    m_area->addWidget(spinner);
    // These five columns are filled by position in showMonths(), so the headings and the setItem()
    // calls there must change together.
    m_table = new QTableWidget(0, 5);
    m_table->setObjectName("monthlyTable");
    m_table->setHorizontalHeaderLabels({"Month", "Debit", "Credit", "Balance", "Txns"});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setAlternatingRowColors(true);
    // The clicked row is used directly as an index into m_months. That holds while the table keeps
    // the order of the list, so enabling sorting here would open the wrong month.
    connect(m_table, &QTableWidget::cellClicked, this, [this](int row, int) { openMonth(row); });
    m_area->addWidget(m_table);
    column->addWidget(m_area, 1);
    return body;
}

QWidget *WindowAccountMonthlyLedger::headerCard()
{
    QFrame *card = LedgerStyle::card(QStringLiteral("monthlyHeaderCard"));
    auto *column = new QVBoxLayout(card);
    const auto heading = LedgerStyle::heading(QStringLiteral("📅 ") + m_accountName,
        QStringLiteral("monthly"),
        {{QStringLiteral("Debits"), QStringLiteral("monthlyDebits"), LedgerStyle::green()},
            {QStringLiteral("Credits"), QStringLiteral("monthlyCredits"), LedgerStyle::red()},
            {QStringLiteral("Balance"), QStringLiteral("monthlyBalance"), LedgerStyle::green()}});
    m_subtitle = heading.subtitle;
    // The figures are taken by position, in the order the three tiles are listed in the call
    // above.
    m_debits = heading.figures.at(0);
    m_credits = heading.figures.at(1);
    m_balance = heading.figures.at(2);
    column->addLayout(heading.row);
    auto *second = new QHBoxLayout;
    auto *previous = LedgerStyle::button(
        QStringLiteral("‹"), QString(), QStringLiteral("monthlyPreviousYear"), LedgerStyle::blue());
    auto *next = LedgerStyle::button(
        QStringLiteral("›"), QString(), QStringLiteral("monthlyNextYear"), LedgerStyle::blue());
    m_yearLabel = LedgerStyle::lookLabel(
        QString::number(m_year), QStringLiteral("monthlyYear"), "ledgerBold");
    connect(previous, &QPushButton::clicked, this, [this] { changeYear(-1); });
    connect(next, &QPushButton::clicked, this, [this] { changeYear(1); });
    second->addWidget(previous);
    second->addWidget(m_yearLabel);
    second->addWidget(next);
    second->addStretch();
    auto *detail = LedgerStyle::button(QStringLiteral("📄"), QStringLiteral("Detail Ledger"),
        QStringLiteral("monthlyDetailLedger"), LedgerStyle::purple());
    connect(detail, &QPushButton::clicked, this, &WindowAccountMonthlyLedger::openDetailLedger);
    auto *refresh = LedgerStyle::button(QStringLiteral("⟳"), QStringLiteral("Refresh"),
        QStringLiteral("monthlyRefresh"), LedgerStyle::purple());
    // The lambda asks for an announced reload. Connected directly, the button's checked flag would
    // arrive as the announce argument.
    connect(refresh, &QPushButton::clicked, this, [this] { reload(true); });
    second->addWidget(detail);
    second->addWidget(refresh);
    column->addLayout(second);
    return card;
}

void WindowAccountMonthlyLedger::changeYear(int step)
{
    m_year += step;
    m_yearLabel->setText(QString::number(m_year));
    reload();
}

void WindowAccountMonthlyLedger::reload(bool announce)
{
    m_loading = true;
    m_area->setCurrentIndex(0);
    // Each load takes a new serial, so only the latest reply is used. If two quick year changes
    // take serials 5 and 6, reply 5 finds m_loadSerial at 6 and returns without touching the
    // table, the loading flag or the loaded() signal.
    const int serial = ++m_loadSerial;
    const QString name = m_accountName;
    // m_year is the calendar year in which the financial year begins: 2024 with start month 4
    // gives 1 April 2024.
    const QDate first(m_year, m_startMonth, 1);
    runAsync(
        this, [name, first] { return AccountLedgerService::getMonthlyLedger(name, first); },
        [this, serial, announce](const AsyncResult<QList<AccountLedgerService::Month>> &result) {
            if (serial != m_loadSerial)
                return;
            m_loading = false;
            if (result.ok())
                m_months = result.value();
            else
                Console::print(QStringLiteral("Error loading monthly data: ") + result.error());
            showMonths();
            m_area->setCurrentIndex(1);
            if (announce && result.ok())
                MessageComponent::success(this, QStringLiteral("✓ Monthly data refreshed!"));
            else if (announce)
                MessageComponent::error(
                    this, QStringLiteral("Monthly data was not refreshed: ") + result.error());
            // Emitted after a failed load as well, so it means that loading has ended, not that it
            // succeeded.
            emit loaded();
        });
}

// Fills one row per month and the total row after them. With no months, the total stands alone in
// row 0 with zero figures. Setting an item replaces and deletes the one left in that cell by an
// earlier load.
void WindowAccountMonthlyLedger::showMonths()
{
    const QLocale english(QLocale::English);
    m_table->setRowCount(int(m_months.size()) + 1);
    Money debits, credits;
    int entries = 0, active = 0;
    for (int i = 0; i < m_months.size(); ++i) {
        const auto &m = m_months.at(i);
        // The English locale keeps month names independent of the system language, as in "Apr
        // 2024".
        auto *month = new QTableWidgetItem(english.toString(QDate(m.year, m.month, 1), "MMM yyyy"));
        m_table->setItem(i, 0, month);
        m_table->setItem(i, 1, cell(LedgerStyle::grouped(m.debit), debitColor(m.debit)));
        m_table->setItem(i, 2, cell(LedgerStyle::grouped(m.credit), creditColor(m.credit)));
        m_table->setItem(
            i, 3, cell(LedgerStyle::grouped(m.balance), LedgerStyle::signColor(m.balance)));
        m_table->setItem(i, 4, cell(QString::number(m.transactions)));
        // Totals are added up as Money and turned back into double only for display.
        debits += Money::fromDouble(m.debit);
        credits += Money::fromDouble(m.credit);
        entries += m.transactions;
        active += m.transactions > 0;
    }
    // Balances run on from month to month, so the closing figure is the last one and not a sum:
    // 100, 150 and 120 close at 120. This relies on the months being in date order.
    const double closing = m_months.isEmpty() ? 0.0 : m_months.last().balance;
    const int total = int(m_months.size());
    m_table->setItem(total, 0, new QTableWidgetItem(QStringLiteral("TOTAL")));
    m_table->setItem(
        total, 1, cell(LedgerStyle::grouped(debits.toDouble()), LedgerStyle::green(), true));
    m_table->setItem(
        total, 2, cell(LedgerStyle::grouped(credits.toDouble()), LedgerStyle::red(), true));
    m_table->setItem(
        total, 3, cell(LedgerStyle::grouped(closing), LedgerStyle::signColor(closing), true));
    // The empty braces stand for no hue, needed here to reach the bold argument.
    m_table->setItem(total, 4, cell(QString::number(entries), {}, true));
    m_subtitle->setText(QStringLiteral("Monthly Ledger Summary - %1 active months").arg(active));
    LedgerStyle::setTile(m_debits, LedgerStyle::grouped(debits.toDouble()), LedgerStyle::green());
    LedgerStyle::setTile(m_credits, LedgerStyle::grouped(credits.toDouble()), LedgerStyle::red());
    LedgerStyle::setTile(m_balance, LedgerStyle::grouped(closing), LedgerStyle::signColor(closing));
}

// The total row is clickable too, but its index equals m_months.size(), for example 12 after
// twelve months, so the range check ignores it. Months without transactions open nothing.
void WindowAccountMonthlyLedger::openMonth(int row)
{
    if (row < 0 || row >= m_months.size() || m_months.at(row).transactions == 0)
        return;
    const auto &m = m_months.at(row);
    // The month's last day is found by stepping to the next month and back one day, which copes
    // with month lengths and the turn of the year: 1 February 2024 becomes 1 March, then 29
    // February.
    const QDate first(m.year, m.month, 1);
    auto *statement = new WindowAccountLedgerScreen(m_organization, m_accountName,
        LedgerPeriod::startOf(first), LedgerPeriod::endOf(first.addMonths(1).addDays(-1)));
    // The month's figures may have changed while its statement was open.
    connect(statement, &QObject::destroyed, this, [this] { reload(); });
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(statement);
}

// No period is passed, so the year chosen here does not carry over to the statement. Unlike
// openMonth(), closing it does not trigger a reload.
void WindowAccountMonthlyLedger::openDetailLedger()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new WindowAccountLedgerScreen(m_organization, m_accountName));
}

} // namespace torvane
