/*
 * Shows an organization's bank figures for a chosen period and account. The controls lead to
 * reload(), which puts the screen in its loading state and starts a background load; the result
 * comes back to show(), which stores it, fills the widgets and emits loaded(). A serial number
 * ties a result to the load that asked for it, so that of several overlapping loads the last one
 * wins. The timeframe can be chosen in the header's list or in the period bar, and the bar's value
 * is the one a load reads.
 */
#include "ui/analytics/bank_analytics.h"

#include "core/console.h"
#include "core/number_text.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/analytics_period_bar.h"
#include "ui/analytics/bank_analytics_cards.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/reports/day_book_look.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

BankAnalytics::BankAnalytics(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("bankAnalytics");
    // Without this attribute a plain QWidget subclass doesn't paint the background its style sheet
    // sets.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "analysisScreen");
    m_frame = new WorkingScreenFrame(organization,
        {.shortTitle = QStringLiteral("Bank Analytics"), .wideMargin = 24}, buildBody(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // Figures may have changed while the application was in the background, so they are read again
    // on return. With this screen as the context, the connection ends when the screen is
    // destroyed.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                reload();
        });
    // Must follow the building of the body, since it uses the period bar, the account list and the
    // cards made there.
    reload();
}

// The screen takes the organization from the arguments and ignores the rest.
void BankAnalytics::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("BankAnalytics"),
        [](const DestinationArgs &args) { return new BankAnalytics(args.organization); });
}

QWidget *BankAnalytics::buildBody()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName("bankScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName("bankContent");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 16, 8, 24);
    column->setSpacing(20);
    column->addWidget(headerSection());
    // A tap on the bar also moves the header's list. setCurrentText() doesn't emit activated(), so
    // chooseTimeframe() isn't run in turn and there is one load, not two. A timeframe the list
    // doesn't hold leaves its selection as it was.
    m_periodBar = new AnalyticsPeriodBar(AppTheme::Role::BankAccent,
        {.afterTimeframe =
                [this](const QString &timeframe) {
                    m_periodChoice->setCurrentText(timeframe);
                    reload();
                },
            .afterCustomPeriod = [this](const QDate &, const QDate &) { reload(); }});
    column->addWidget(m_periodBar, 0, Qt::AlignLeft);
    column->addWidget(summaryCards());
    // A card names the screen to open and its title. The new screen gets the organization but not
    // the period or account chosen here. The navigator is looked up at the click, so this screen
    // must be under one by then.
    m_cards = new BankAnalyticsCards([this](const QString &screen, const QString &title) {
        DestinationArgs args;
        args.organization = m_organization;
        Navigator::of(this)->push(DestinationRegistry::build(screen, title, args));
    });
    column->addWidget(m_cards);
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

QWidget *BankAnalytics::headerSection()
{
    auto *section = new QWidget;
    auto *row = new QHBoxLayout(section);
    row->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QVBoxLayout;
    titles->addWidget(AnalysisStyle::lookLabel("Bank Analytics", "bankTitle", "analysisDisplay"));
    titles->addWidget(AnalysisStyle::lookLabel(
        "Comprehensive overview of your banking activities and financial insights", "bankSubtitle",
        "muted"));
    row->addLayout(titles, 1);
    m_periodChoice = new QComboBox;
    m_periodChoice->setObjectName("bankPeriod");
    m_periodChoice->addItems(kPeriods);
    // The index can be used on kPeriods directly because the list was filled from it in the same
    // order. activated() comes from the user's choice alone, also when the same entry is chosen
    // again, which loads again.
    connect(m_periodChoice, &QComboBox::activated, this,
        [this](int index) { chooseTimeframe(kPeriods.at(index)); });
    row->addWidget(m_periodChoice);
    auto *refresh = new QPushButton("⟳  Refresh");
    refresh->setObjectName("bankRefresh");
    refresh->setProperty("look", "brandButton");
    connect(refresh, &QPushButton::clicked, this, &BankAnalytics::reload);
    row->addWidget(refresh);
    m_accountChoice = new QComboBox;
    m_accountChoice->setObjectName("bankAccount");
    m_accountChoice->setMinimumWidth(160);
    // Works on the entry's data and not its text, because the two differ while loading.
    // fillAccountChoice() can clear and refill the list without ending up here, as changes made by
    // code don't emit activated(). Choosing the account already selected starts no load.
    connect(m_accountChoice, &QComboBox::activated, this, [this](int index) {
        const QString chosen = m_accountChoice->itemData(index).toString();
        if (chosen == m_selectedAccount)
            return;
        m_selectedAccount = chosen;
        reload();
    });
    row->addWidget(m_accountChoice);
    return section;
}

QWidget *BankAnalytics::summaryCards()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // The order is tied to the figures in showSummary(), which are matched to these cards by
    // position. Moving or adding a card means the same change there and in both loop counts.
    const struct
    {
        const char *title, *glyph;
        AppTheme::Role color;
    } cards[] = {{"Total Balance", "🏦", AppTheme::Role::BankAccent},
        {"Total Deposits", "📈", AppTheme::Role::Accent},
        {"Total Withdrawals", "📉", AppTheme::Role::NegativeFill},
        {"Interest Earned", "%", AppTheme::Role::BrandText}};
    for (int i = 0; i < 4; ++i)
        layout->addWidget(summaryCard(i, cards[i].title, cards[i].glyph, cards[i].color), 1);
    return row;
}

// Index 0 gives the object name "bankSummary1", as names count from 1. The amount and badge labels
// are appended to the member lists, so the cards must be made in order for position i to belong to
// card i.
QWidget *BankAnalytics::summaryCard(
    int index, const QString &title, const QString &glyph, AppTheme::Role color)
{
    auto *card = new QFrame;
    const QString name = QStringLiteral("bankSummary%1").arg(index + 1);
    card->setObjectName(name);
    card->setProperty("look", "analysisCard");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(18, 16, 18, 16);
    auto *top = new QHBoxLayout;
    QLabel *tile = AnalysisStyle::lookLabel(glyph, {}, "paddedTile");
    AnalysisCard::applyTile(tile, color);
    top->addWidget(tile);
    top->addStretch(1);
    auto *badge = AnalysisStyle::lookLabel({}, name + "Badge", "toneChip");
    top->addWidget(badge);
    column->addLayout(top);
    column->addWidget(AnalysisStyle::lookLabel(title, name + "Title", "muted"));
    auto *amount
        = AnalysisStyle::lookLabel(NumberText::indianRupees(0), name + "Amount", "analysisValue");
    column->addWidget(amount);
    m_amounts.append(amount);
    m_badges.append(badge);
    return card;
}

// Uses the timeframe taken over at the last reload() but the dates the bar holds now. The day is
// the caller's, so that one load can use the same day throughout. Empty while "Custom" lacks a
// date.
std::optional<DateRange> BankAnalytics::period(const QDate &today) const
{
    return AnalyticsPeriodBar::periodOf(
        m_timeframe, m_periodBar->startDate(), m_periodBar->endDate(), today);
}

// The bar is set first because reload() reads the timeframe from it. Setting it calls no reaction,
// so the load happens once.
void BankAnalytics::chooseTimeframe(const QString &timeframe)
{
    m_periodBar->setTimeframe(timeframe);
    reload();
}

void BankAnalytics::reload()
{
    m_timeframe = m_periodBar->timeframe();
    // Raising the number makes all earlier loads out of date: their results, failures included,
    // are dropped on arrival and emit no loaded().
    const int serial = ++m_loadSerial;
    m_loading = true;
    // Runs after m_loading is set, which is what makes it show the "Loading..." entry. The cards
    // are given the old figures together with a loading flag.
    fillAccountChoice();
    m_cards->setFigures(m_figures, true);
    const QString organizationId
        = m_organization.value(QStringLiteral("organizationId")).toString();
    Console::print(
        QStringLiteral("🔍 Loading bank accounts from organization: %1").arg(organizationId));
    if (organizationId.isEmpty()) {
        Console::failure(QStringLiteral("Error loading bank accounts: Organization ID is empty"));
        // Without an organization everything is cleared except the recent transactions, which are
        // carried over from the last figures.
        BankAnalyticsFigures none;
        none.recentTransactions = m_figures.recentTransactions;
        // Queued rather than called directly, so loaded() comes after reload() has returned, as
        // with a real load. Code that creates the screen can thus connect to the signal before it
        // is emitted, even though the constructor starts the load.
        QMetaObject::invokeMethod(
            this,
            [this, none, serial] {
                if (serial != m_loadSerial)
                    return;
                show(none);
            },
            Qt::QueuedConnection);
        return;
    }
    // Read once, so that the range and the day given to the service agree even if midnight passes
    // in between.
    const QDate today = QDate::currentDate();
    // "All Accounts" is an entry of the list and not an account name, so it is passed on as an
    // empty string.
    const QString account
        = m_selectedAccount == QLatin1String("All Accounts") ? QString() : m_selectedAccount;
    // The range is worked out while the task is being created, because period() reads the period
    // bar and widgets must stay on the interface thread. The task itself carries plain copies. No
    // period becomes a default range.
    runAsync(
        this,
        [range = period(today).value_or(DateRange {}), today, account] {
            return BankAnalyticsService::load(range, today, account);
        },
        [this, serial](const AsyncResult<BankAnalyticsFigures> &result) {
            if (serial != m_loadSerial)
                return;
            if (!result.ok()) {
                Console::failure(
                    QStringLiteral("Error loading bank accounts: %1").arg(result.error()));
                // A failed load clears the old figures, recent transactions included, and still
                // ends the loading state and emits loaded().
                show({});
                return;
            }
            show(result.value());
            Console::done(QStringLiteral("Bank accounts loaded successfully"));
        });
}

// The figures and the flag are set first because the steps after them read both; with m_loading
// still true the account list would stay at "Loading...". The signal comes last, when the widgets
// already show the new figures.
void BankAnalytics::show(const BankAnalyticsFigures &figures)
{
    m_figures = figures;
    m_loading = false;
    fillAccountChoice();
    showSummary();
    m_cards->setFigures(m_figures, false);
    emit loaded();
}

void BankAnalytics::showSummary()
{
    const BankAnalyticsFigures &f = m_figures;
    // Without a valid period there is no earlier one to compare with, so all badges are hidden.
    // The local name hides the method, hence the explicit this.
    const bool period = this->period(QDate::currentDate()).value_or(DateRange {}).isValid();
    const struct
    {
        double now, before;
    } figures[] = {{f.totalBalance, f.balanceBefore}, {f.deposits, f.previousDeposits},
        {f.withdrawals, f.previousWithdrawals}, {f.interest, f.previousInterest}};
    for (int i = 0; i < 4; ++i) {
        m_amounts[i]->setText(NumberText::indianRupees(figures[i].now));
        // An empty result means there is no change to show, and the badge is hidden while the
        // amount still appears.
        const auto change
            = period ? DayBookLook::change(figures[i].now, figures[i].before) : std::nullopt;
        m_badges[i]->setVisible(change.has_value());
        if (!change)
            continue;
        // The direction is read from the sign at the front of the text, so a text without a minus,
        // no change included, counts as a rise. The minus stays in the text after the falling
        // arrow.
        const bool rise = !change->startsWith(u'-');
        m_badges[i]->setText((rise ? QStringLiteral("↗ ") : QStringLiteral("↘ ")) + *change);
        AppStyleSheet::setState(m_badges[i], "tone", rise ? "positive" : "negative");
    }
}

// Rebuilds the list from scratch and leaves m_selectedAccount alone, so the choice outlives the
// loading state and is found again afterwards.
void BankAnalytics::fillAccountChoice()
{
    m_accountChoice->clear();
    if (m_loading) {
        // The placeholder carries the "All Accounts" data, so its text can't be mistaken for an
        // account name.
        m_accountChoice->addItem("Loading...", "All Accounts");
        return;
    }
    m_accountChoice->addItem("All Accounts", "All Accounts");
    for (const AccountModel &account : m_figures.accounts)
        m_accountChoice->addItem(account.accountName, account.accountName);
    // A choice the accounts no longer hold is kept, while "All Accounts" is shown.
    const int index = m_accountChoice->findData(m_selectedAccount);
    // findData() gives -1 for a name not in the list, and raising that to 0 lands on the "All
    // Accounts" entry, which therefore has to stay first.
    m_accountChoice->setCurrentIndex(std::max(index, 0));
}

} // namespace torvane
