/*
 * Shows one profit-and-loss statement through two stacked views that share a header, a busy mark
 * and a single load. The constructor builds the header and views, picks the plain view, registers
 * the keys and starts the first load. A finished load goes to the statement view at once and marks
 * the analytics as behind; setAdvancedView hands the statement over when the analytics are on
 * show. A load serial decides which reply may change the page, and drill-downs leave through
 * openPage, which needs a Navigator around the page.
 */
#include "ui/reports/balancesheet_profit_loss.h"

#include "core/clock.h"
#include "services/reports/balance_sheet_service.h"
#include "services/reports/profit_loss_service.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/foundation/type_scale.h"
#include "ui/ledgers/window_account_ledger_screen.h"
#include "ui/ledgers/window_group_ledger_view.h"
#include "ui/navigation/destination_registry.h"
#include "ui/reports/profit_loss_analytics_view.h"
#include "ui/reports/profit_loss_look.h"
#include "ui/reports/profit_loss_main_view.h"
#include "ui/stock/stock_transactions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Wraps a view so that it scrolls inside the stack. The scroll area becomes the owner of the
// content, and the resizable setting lets the content follow the viewport's width.
QScrollArea *scrolled(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which turns the content's background filling on. With both
    // fills off, the page's own background shows through.
    content->setAutoFillBackground(false);
    return scroll;
}

} // namespace

BalancesheetProfitLoss::BalancesheetProfitLoss(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("balancesheetProfitLoss");
    setAutoFillBackground(true);
    // A plain QWidget subclass paints its style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "page");
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(16, 16, 16, 16);
    page->setSpacing(16);
    // header() creates the labels and buttons that setAdvancedView and showLoading write to, so it
    // must run before either of them.
    page->addWidget(header());
    m_main = new ProfitLossMainView;
    m_analytics = new ProfitLossAnalyticsView;
    m_views = new QStackedWidget;
    // The order of adding fixes the indexes setAdvancedView uses: 0 for the statement, 1 for the
    // analytics.
    m_views->addWidget(scrolled(m_main));
    m_views->addWidget(scrolled(m_analytics));
    page->addWidget(m_views, 1);
    connect(m_main, &ProfitLossMainView::groupChosen, this, &BalancesheetProfitLoss::openGroup);
    connect(m_main, &ProfitLossMainView::closingStockChosen, this,
        [this] { openPage(new StockTransactions(m_organization)); });
    connect(m_main, &ProfitLossMainView::rentalIncomeChosen, this, [this] {
        openPage(new WindowAccountLedgerScreen(
            m_organization, QLatin1String(BalanceSheetService::rentalIncomeAccount)));
    });
    // Fills in the title, subtitle and refresh tooltip, which header() leaves blank. No statement
    // is passed on here, because the analytics receive one only when the advanced view is asked
    // for.
    setAdvancedView(false);
    registerKeys();
    reload();
}

void BalancesheetProfitLoss::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("BalancesheetProfitLoss"),
        [](const DestinationArgs &args) { return new BalancesheetProfitLoss(args.organization); });
}

QWidget *BalancesheetProfitLoss::header()
{
    QFrame *card = ProfitLossLook::card(QStringLiteral("plHeader"));
    auto *line = new QHBoxLayout(card);
    auto *back = new QToolButton;
    back->setObjectName("plBack");
    back->setText(QStringLiteral("←"));
    back->setToolTip(QStringLiteral("Back"));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    line->addWidget(back);
    line->addWidget(new GlyphLabel(QStringLiteral("📈")));
    auto *titles = new QVBoxLayout;
    m_title = new GlyphLabel;
    m_title->setObjectName("plTitle");
    m_title->setProperty("textSize", TypeScale::name(TypeScale::Size::Headline));
    m_title->setProperty("bold", true);
    m_subtitle = new GlyphLabel;
    m_subtitle->setObjectName("plSubtitle");
    m_subtitle->setProperty("look", "muted");
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    line->addLayout(titles, 1);

    // The doubled ampersand shows as a single one; alone it would be taken as the mark of a
    // shortcut letter.
    m_mainButton = new QPushButton(QStringLiteral("Profit && Loss"));
    m_mainButton->setObjectName("plMainViewButton");
    m_advancedButton = new QPushButton(QStringLiteral("Advance View"));
    m_advancedButton->setObjectName("plAdvancedViewButton");
    for (QPushButton *button : {m_mainButton, m_advancedButton}) {
        button->setCheckable(true);
        button->setProperty("look", "plSwitch");
        line->addWidget(button);
    }
    // A click has already toggled the checkable button by the time this runs. setAdvancedView then
    // sets both buttons from the chosen view, so clicking the active one leaves it checked.
    connect(m_mainButton, &QPushButton::clicked, this, [this] { setAdvancedView(false); });
    connect(m_advancedButton, &QPushButton::clicked, this, [this] { setAdvancedView(true); });

    m_busy = new GlyphLabel(QStringLiteral("⏳"));
    m_busy->setObjectName("plBusy");
    m_busy->setToolTip(QStringLiteral("Loading…"));
    m_refresh = new QToolButton;
    m_refresh->setObjectName("plRefresh");
    m_refresh->setText(QStringLiteral("⟳"));
    m_refresh->setAutoRaise(true);
    connect(m_refresh, &QToolButton::clicked, this, &BalancesheetProfitLoss::reload);
    line->addWidget(m_busy);
    line->addWidget(m_refresh);
    return card;
}

// Switches the view and doubles as the way to refresh visible analytics: reload() calls it with
// true after a load even when the advanced view is already up.
void BalancesheetProfitLoss::setAdvancedView(bool advanced)
{
    m_advanced = advanced;
    // Two reloads while the plain view shows cost the analytics one update, made at the switch.
    // Switching before the first load ends hands over the empty statement and clears the flag; the
    // load then sets the flag again and the real figures follow.
    if (advanced && m_analyticsBehind) {
        m_analytics->setStatement(m_statement, periodLabel());
        m_analyticsBehind = false;
    }
    m_mainButton->setChecked(!advanced);
    m_advancedButton->setChecked(advanced);
    m_views->setCurrentIndex(advanced ? 1 : 0);
    m_title->setText(advanced ? QStringLiteral("Advanced Analytics")
                              : QStringLiteral("Profit & Loss Statement"));
    m_subtitle->setText(advanced ? QStringLiteral("Comprehensive financial insights")
                                 : QStringLiteral("Income & Expense Summary"));
    m_refresh->setToolTip(
        advanced ? QStringLiteral("Refresh Analytics") : QStringLiteral("Refresh Profit & Loss"));
}

void BalancesheetProfitLoss::registerKeys()
{
    using I = ShortcutIntent;
    const auto on = [this](ShortcutIntent intent, std::function<void()> handler) {
        ShortcutActionManager::registerPageHandler(intent, this, std::move(handler));
    };
    on(I::Add,
        [this] { MessageComponent::nothingDone(this, QStringLiteral("Adding an account")); });
    on(I::Edit, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Editing the profit & loss"));
    });
    on(I::Delete,
        [this] { MessageComponent::nothingDone(this, QStringLiteral("Deleting an account")); });
    on(I::Refresh, [this] { reload(); });
    on(I::Print, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Printing the profit & loss"));
    });
    on(I::Search,
        [this] { MessageComponent::nothingDone(this, QStringLiteral("Searching accounts")); });
    on(I::List,
        [this] { MessageComponent::nothingDone(this, QStringLiteral("The account list")); });
    on(I::Save, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Saving the profit & loss"));
    });
    // Does the same as the header's back button: outside a Navigator there is nothing to pop, so
    // the key has no effect.
    on(I::Back, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
}

void BalancesheetProfitLoss::showLoading()
{
    m_busy->setVisible(m_loading);
    // This blocks the button only. The Refresh key still reaches reload() during a load, so loads
    // can overlap and the serial is needed.
    m_refresh->setEnabled(!m_loading);
}

// Starts a load without waiting for it; the page goes on showing the previous statement until the
// reply arrives.
void BalancesheetProfitLoss::reload()
{
    m_loading = true;
    showLoading();
    // With loads 2 and 3 both running, the reply to 2 finds m_loadSerial at 3 and returns before
    // touching m_loading, so the busy mark stays until 3 replies.
    const int serial = ++m_loadSerial;
    runAsync(
        this, [] { return ProfitLossService::getProfitLoss(); },
        [this, serial](const AsyncResult<ProfitLossStatement> &result) {
            // Only the latest load speaks; an older one ending late changes nothing.
            if (serial != m_loadSerial)
                return;
            m_loading = false;
            // On an error m_statement and both views keep what they had, and the user gets the
            // message.
            if (result.ok()) {
                m_statement = result.value();
                m_main->setStatement(m_statement);
                // Must be set before the call below, which passes the statement on only while this
                // flag is true.
                m_analyticsBehind = true;
                if (m_advanced)
                    setAdvancedView(true);
            } else {
                MessageComponent::error(
                    this, QStringLiteral("Error loading profit & loss: ") + result.error());
            }
            showLoading();
            // Emitted after a failed load as well as a good one, but not for a reply that was
            // overtaken.
            emit loaded();
        });
}

// Gives the short month name of the clock's present date, such as "Mar". The C locale keeps it in
// English whatever the user's locale is.
QString BalancesheetProfitLoss::periodLabel() const
{
    const Navigator *navigator = Navigator::of(this);
    const Clock *clock = navigator ? navigator->clock() : Clock::system();
    return QLocale::c().toString(clock->now().date(), QStringLiteral("MMM"));
}

void BalancesheetProfitLoss::openGroup(
    const QString &group, const QString &parentGroup, const QString &title)
{
    openPage(new WindowGroupLedgerView(m_organization, group, parentGroup, title));
}

// Takes charge of a page made without a parent. If there is no Navigator to push it to, the page
// is deleted here, since nothing else would own it; callers must not use the pointer afterwards.
void BalancesheetProfitLoss::openPage(QWidget *page)
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(page);
    else
        delete page;
}

} // namespace torvane
