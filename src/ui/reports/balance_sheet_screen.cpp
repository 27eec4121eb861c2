/*
 * Builds the balance sheet page and redraws it from one in-memory copy of the statement. A load
 * runs asynchronously, its result replaces m_sheet, and rebuild() then empties the liabilities,
 * assets and summary columns and fills them again. The setters for zero amounts and colours, a
 * reordering and a resize across the width limit also end in rebuild(), so the rows hold no state
 * worth keeping. The fill methods create rows through row(), which applies the loading state,
 * column proportions and tap handler in one place. Taps lead to other pages through the Navigator
 * found above this widget. header() has to run before the first rebuild(), which uses the widgets
 * it creates.
 */
#include "ui/reports/balance_sheet_screen.h"

#include "core/console.h"
#include "core/number_text.h"
#include "services/preferences/user_preference_service.h"
#include "services/reports/balance_sheet_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/foundation/shortcut_action_manager.h"
#include "ui/foundation/text_look.h"
#include "ui/ledgers/window_account_ledger_screen.h"
#include "ui/ledgers/window_group_ledger_view.h"
#include "ui/navigation/destination_registry.h"
#include "ui/reports/balance_sheet_analytics_view.h"
#include "ui/reports/balance_sheet_look.h"
#include "ui/reports/balance_sheet_row_list.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace torvane {

namespace {

using Look = BalanceSheetLook;
using List = BalanceSheetSections::List;

// The comparison with this width is strict: a page 1200 wide still counts as narrow, one 1201 wide
// counts as wide.
constexpr int kWideFrom = 1200;
const QString kProfitLoss = QStringLiteral("BalancesheetProfitLoss");
const QString kAdjustmentCentre = QStringLiteral("WindowAdjustmentCenter");
const QString kAssistant = QStringLiteral("TirelBalanceSheetWidget");

// A blue band with the section's title and "Amount (₹)".
QWidget *sectionHeader(const QString &title, const Look::Hue &color = Look::blue)
{
    // The band is created without a parent and gets one when the caller adds it to a column's
    // layout. The title has the only stretch, which pushes the amount caption to the right edge.
    auto *band = new QFrame;
    band->setObjectName("bsSectionHeader");
    band->setProperty("look", "bsSection");
    band->setProperty("hue", color.tone);
    auto *line = new QHBoxLayout(band);
    line->addWidget(new GlyphLabel(title), 1);
    line->addWidget(new GlyphLabel(QStringLiteral("Amount (₹)")));
    return band;
}

QToolButton *toolButton(const QString &glyph, const QString &toolTip, const QString &objectName)
{
    // The button has no parent yet; adding it to the header's layout gives it one. The object name
    // must differ per button, since the look is shared and only the name tells them apart.
    auto *button = new QToolButton;
    button->setText(glyph);
    button->setToolTip(toolTip);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(36, 36);
    return button;
}

QString listName(List list)
{
    // OtherAssets leaves the switch and shares the final return, so the function yields a name for
    // a value outside the enum too.
    switch (list) {
    case List::CurrentLiabilities:
        return QStringLiteral("bsCurrentLiabilities");
    case List::CurrentAssets:
        return QStringLiteral("bsCurrentAssets");
    case List::Loans:
        return QStringLiteral("bsLoans");
    case List::OtherLiabilities:
        return QStringLiteral("bsOtherLiabilities");
    case List::OtherAssets:
        break;
    }
    return QStringLiteral("bsOtherAssets");
}

bool handOrdered(List list)
{
    // These are the same three lists whose names BalanceSheetSections::order() writes out. A list
    // added here without a key there could be dragged, but its order would not be part of what is
    // saved.
    return list == List::CurrentLiabilities || list == List::CurrentAssets || list == List::Loans;
}

} // namespace

BalanceSheetScreen::BalanceSheetScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("balanceSheet");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "page");
    // The page itself has no margins, so the scroll area reaches its edges; the 16 pixel margin
    // belongs to the content and scrolls with it.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setObjectName("bsScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    content->setObjectName("bsContent");
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    // Creates m_busy, m_refresh and m_viewToggle, which rebuild() and setAnalyticsView() use
    // without a null check.
    column->addWidget(header());

    m_views = new QStackedWidget;
    auto *table = new QWidget;
    auto *tableColumn = new QVBoxLayout(table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->setSpacing(16);
    auto *statements = new QHBoxLayout;
    statements->setSpacing(16);
    QFrame *liabilities = Look::card("bsLiabilitiesCard");
    // The three column layouts live as long as the page. Only their contents are replaced by
    // rebuild(), so the pointers stay valid between loads.
    m_liabilities = new QVBoxLayout(liabilities);
    QFrame *assets = Look::card("bsAssetsCard");
    m_assets = new QVBoxLayout(assets);
    // Top alignment lets each card keep its own height; without it the shorter side would be
    // stretched to match the longer one.
    statements->addWidget(liabilities, 1, Qt::AlignTop);
    statements->addWidget(assets, 1, Qt::AlignTop);
    tableColumn->addLayout(statements);
    QFrame *summary = Look::card("bsSummaryCard");
    m_summary = new QVBoxLayout(summary);
    tableColumn->addWidget(summary);
    // The assistant panel is optional: it is added only if its destination has been registered
    // before this page is built. It sits outside the three rebuilt columns, so a reload leaves it
    // alone.
    if (DestinationRegistry::isRegistered(kAssistant)) {
        DestinationArgs args;
        args.organization = m_organization;
        tableColumn->addWidget(DestinationRegistry::build(kAssistant, QString(), args));
    }
    tableColumn->addStretch();
    // The order of the two pages matters: setAnalyticsView() selects the table as index 0 and the
    // analytics as index 1.
    m_views->addWidget(table);
    m_analyticsView = new BalanceSheetAnalyticsView;
    m_views->addWidget(m_analyticsView);
    column->addWidget(m_views, 1);

    // The load comes last because reload() calls rebuild() at once, before any result is there,
    // and that needs the header, the columns and the analytics view.
    registerKeys();
    reload();
}

void BalanceSheetScreen::registerDestination()
{
    // The factory takes only the organization from the arguments and hands ownership of the new
    // page to whoever asked for it.
    DestinationRegistry::registerDestination(QStringLiteral("BalanceSheet"),
        [](const DestinationArgs &args) { return new BalanceSheetScreen(args.organization); });
}

QWidget *BalanceSheetScreen::header()
{
    QFrame *frame = Look::card("bsHeader");
    auto *line = new QHBoxLayout(frame);
    QToolButton *back = toolButton(QStringLiteral("←"), QStringLiteral("Back"), "bsBack");
    // The navigator is looked up at the click and not while the header is built, when the page has
    // not yet been placed under one. Without a navigator the click does nothing.
    connect(back, &QToolButton::clicked, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
    line->addWidget(back);
    auto *icon = new GlyphLabel(QStringLiteral("⚖"));
    icon->setProperty("look", "bsIcon");
    line->addWidget(icon);
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("Balance Sheet"));
    title->setObjectName("bsTitle");
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    auto *subtitle = new GlyphLabel(QStringLiteral("Financial Position Statement"));
    subtitle->setProperty("look", "muted");
    titles->addWidget(title);
    titles->addWidget(subtitle);
    line->addLayout(titles, 1);

    m_busy = new QProgressBar;
    m_busy->setObjectName("bsLoadingIndicator");
    // A range from 0 to 0 makes Qt show a moving busy bar instead of a percentage, as the load
    // reports no progress.
    m_busy->setRange(0, 0);
    m_busy->setFixedSize(36, 8);
    m_busy->setTextVisible(false);
    line->addWidget(m_busy);
    m_refresh
        = toolButton(QStringLiteral("⟳"), QStringLiteral("Refresh Balance Sheet"), "bsRefresh");
    // The button is hidden while a load runs, but reload() can still be reached through the
    // refresh key, so overlapping loads have to be handled there.
    connect(m_refresh, &QToolButton::clicked, this, &BalanceSheetScreen::reload);
    line->addWidget(m_refresh);
    QToolButton *filter = toolButton(QStringLiteral("⛃"), QStringLiteral("Filter"), "bsFilter");
    connect(filter, &QToolButton::clicked, this, &BalanceSheetScreen::openFilterSheet);
    line->addWidget(filter);
    QToolButton *profitLoss
        = toolButton(QStringLiteral("P/L"), QStringLiteral("Profit & Loss"), "bsProfitLoss");
    connect(profitLoss, &QToolButton::clicked, this, profitLossPage());
    line->addWidget(profitLoss);
    m_viewToggle
        = toolButton(QStringLiteral("◫"), QStringLiteral("Flowchart View"), "bsViewToggle");
    // The new state is worked out from m_analytics at the click, so the button stays right after
    // setAnalyticsView() has been called from elsewhere.
    connect(m_viewToggle, &QToolButton::clicked, this, [this] { setAnalyticsView(!m_analytics); });
    line->addWidget(m_viewToggle);
    return frame;
}

void BalanceSheetScreen::registerKeys()
{
    using I = ShortcutIntent;
    // Ties each handler to this page, so the calls below name only the intent and the action.
    const auto on = [this](ShortcutIntent intent, std::function<void()> handler) {
        ShortcutActionManager::registerPageHandler(intent, this, std::move(handler));
    };
    on(I::Add, [this] {
        openDestination(
            QStringLiteral("WindowAccountManagement"), QStringLiteral("Account Master"));
    });
    // Intents with no action on this page are still registered, so that the key answers with a
    // message instead of staying silent.
    on(I::Save, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Saving the balance sheet"));
    });
    on(I::Edit, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Editing the balance sheet"));
    });
    on(I::Delete, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Deleting from the balance sheet"));
    });
    on(I::Refresh, [this] { reload(); });
    on(I::Print, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Printing the balance sheet"));
    });
    on(I::Search, [this] {
        MessageComponent::nothingDone(this, QStringLiteral("Searching the balance sheet"));
    });
    on(I::List,
        [this] { MessageComponent::nothingDone(this, QStringLiteral("An account list here")); });
    // Does the same as the back button in the header, including doing nothing when there is no
    // navigator.
    on(I::Back, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->pop();
    });
}

void BalanceSheetScreen::reload()
{
    // Set before the rebuild, so that the figures of the previous load are drawn in their loading
    // state while the new ones are fetched.
    m_loading = true;
    rebuild();
    // Each load gets its own number and the callback keeps a copy of it. With loads 1 and 2 under
    // way, the result of 1 finds m_loadSerial at 2 and is dropped, whichever finishes first;
    // m_loading then stays true until 2 arrives.
    const int serial = ++m_loadSerial;
    runAsync(
        this, [] { return BalanceSheetService::getBalanceSheet(); },
        [this, serial](const AsyncResult<Row> &result) {
            if (serial != m_loadSerial)
                return;
            m_loading = false;
            if (result.ok()) {
                m_sheet = BalanceSheetSections(result.value());
            } else {
                // The rows stay, at zero, as after a load that found nothing.
                BalanceSheetSections zeroed;
                // Each entry is copied with its name, section and group flag, and only the value
                // is cleared, so the rows keep their order and can still be opened. Everything
                // outside the five lists, such as capital, profit and the totals, comes from the
                // fresh object.
                for (List list : {List::CurrentLiabilities, List::CurrentAssets, List::Loans,
                         List::OtherLiabilities, List::OtherAssets})
                    for (auto entry : m_sheet.entries(list)) {
                        entry.value = Money();
                        zeroed.entries(list).append(entry);
                    }
                m_sheet = zeroed;
            }
            // The three texts go into one arg() call, which fills the places in a single pass;
            // chained calls would also replace a place marker that came in with an earlier text.
            Console::line(QtInfoMsg,
                QStringLiteral("Liabilities [%1] - Assets [%2]: %3")
                    .arg(m_sheet.totalLiabilities.toString(), m_sheet.totalAssets.toString(),
                        m_sheet.balanced() ? QStringLiteral("BALANCED ✅")
                                           : QStringLiteral("NOT BALANCED ❌ - DIFFERENCE: ₹")
                                + m_sheet.difference.toString()));
            // The rows are in place before loaded() is emitted, so a receiver may call rowList()
            // and sections() directly. The signal follows a failed load as well, but not one that
            // was overtaken by a newer load.
            rebuild();
            emit loaded();
        });
}

void BalanceSheetScreen::setShowZeroAmounts(bool show)
{
    // Changes only which entries are listed. The totals come from the statement and stay the same,
    // and nothing is fetched again.
    m_showZero = show;
    rebuild();
}

void BalanceSheetScreen::setShowColours(bool show)
{
    // Reaches the list entries and the fixed assets row, whose colours come from amountColor().
    // Capital and the totals take theirs from totalColor() or a fixed colour and do not depend on
    // this flag.
    m_showColours = show;
    rebuild();
}

void BalanceSheetScreen::setAnalyticsView(bool analytics)
{
    m_analytics = analytics;
    // The tool tip names the view the next click leads to, not the one on screen.
    m_viewToggle->setToolTip(
        analytics ? QStringLiteral("Table View") : QStringLiteral("Flowchart View"));
    m_views->setCurrentIndex(analytics ? 1 : 0);
    // The figures are passed on only if a rebuild took place while the table was showing.
    // Switching back and forth without a change in between does not fill the analytics again.
    if (analytics && m_analyticsStale) {
        m_analyticsStale = false;
        m_analyticsView->setFigures(m_sheet);
    }
}

void BalanceSheetScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Rebuilds only when the limit is crossed: going from 1100 to 1150 changes nothing, going from
    // 1150 to 1250 does. rebuild() updates m_wide, which stops the following resize events from
    // doing the work again.
    if ((width() > kWideFrom) != m_wide)
        rebuild();
}

void BalanceSheetScreen::rebuild()
{
    // Must be set before the fill methods run, because row() reads it for the label's share of the
    // width.
    m_wide = width() > kWideFrom;
    // The busy bar and the refresh button take turns: exactly one of them is set visible,
    // depending on m_loading.
    m_busy->setVisible(m_loading);
    m_refresh->setVisible(!m_loading);
    for (QVBoxLayout *layout : {m_liabilities, m_assets, m_summary})
        clearLayout(layout);
    // The old list pointers refer to widgets just cleared from the columns. The two "other" lists
    // are not always filled again, so without this reset rowList() could return a list that is no
    // longer on the page.
    std::fill(std::begin(m_lists), std::end(m_lists), nullptr);
    fillLiabilities();
    fillAssets();
    fillSummary();
    // The analytics are filled when they are in view: most openings show the table alone.
    m_analyticsStale = !m_analytics;
    if (m_analytics)
        m_analyticsView->setFigures(m_sheet);
}

BalanceSheetRow *BalanceSheetScreen::row(
    BalanceSheetRow::Look look, const QString &objectName, std::function<void()> onTap)
{
    // Read from onTap before it is moved into the connection below; a moved-from function could no
    // longer tell whether there was a handler.
    look.clickable = bool(onTap);
    // Only rows that carry an amount take on the loading state; a caller's own loading flag is
    // kept.
    look.loading = look.loading || (m_loading && !look.amount.isEmpty());
    // Gives the label 3 parts of the width on a wide page and 2 on a narrow one, which leaves the
    // amount more room there.
    look.labelStretch = m_wide ? 3 : 2;
    auto *line = new BalanceSheetRow(look);
    line->setObjectName(objectName);
    AppStyleSheet::polishApart(line);
    if (onTap)
        connect(line, &BalanceSheetRow::clicked, this, std::move(onTap));
    return line;
}

BalanceSheetRow *BalanceSheetScreen::amountRow(const QString &label, Money value,
    const Look::Hue &color, const QString &objectName, std::function<void()> onTap)
{
    // Leaves the badge, the icon and the subtotal flag at their defaults; a row without onTap is
    // not clickable.
    BalanceSheetRow::Look look;
    look.label = label;
    look.amount = Look::amount(value);
    look.amountColor = color;
    return row(look, objectName, std::move(onTap));
}

BalanceSheetRow *BalanceSheetScreen::totalRow(
    const QString &label, Money value, const Look::Hue &color, const QString &objectName)
{
    BalanceSheetRow::Look look;
    look.label = label;
    look.amount = Look::amount(value);
    look.amountColor = color;
    // The subtotal flag is what sets this apart from amountRow(), and no handler is passed, so a
    // total cannot be tapped.
    look.subTotal = true;
    return row(look, objectName);
}

BalanceSheetRow *BalanceSheetScreen::badgeRow(const QString &label, const QString &badge,
    const Look::Hue &color, const QString &amount, const QString &objectName,
    std::function<void()> onTap)
{
    // Badge and amount share one colour. The amount arrives as finished text, which lets
    // adjustmentRow() put its own sign in front.
    BalanceSheetRow::Look look;
    look.label = label;
    look.badge = badge;
    look.badgeColor = color;
    look.amount = amount;
    look.amountColor = color;
    return row(look, objectName, std::move(onTap));
}

// The adjustment reads "-₹" and its size on either side, "Cr" on the liabilities, "Dr" on the
// assets.
BalanceSheetRow *BalanceSheetScreen::adjustmentRow(const QString &badge, const Look::Hue &color)
{
    // The sign is dropped with abs() and a minus is always put in front, so adjustments of 250 and
    // -250 show the same amount; the side and the badge tell them apart.
    return badgeRow(QStringLiteral("Adjustment Account"), badge, color,
        QStringLiteral("-") + NumberText::rupees(m_sheet.adjustment.abs().toDouble()),
        QStringLiteral("bsAdjustmentRow"),
        [this] { openDestination(kAdjustmentCentre, QStringLiteral("Adjustment Centre")); });
}

std::function<void()> BalanceSheetScreen::profitLossPage()
{
    // Returns the action rather than running it, so the header button and the profit and loss rows
    // share one handler.
    return [this] { openDestination(kProfitLoss, QStringLiteral("Profit & Loss")); };
}

void BalanceSheetScreen::subSection(QVBoxLayout *column, const QString &title)
{
    auto *band = new GlyphLabel(title);
    band->setObjectName("bsSubSection");
    band->setProperty("look", "bsSubSection");
    column->addWidget(band);
}

void BalanceSheetScreen::fillList(List list)
{
    auto *rows = new BalanceSheetRowList(listName(list));
    // Recorded for rowList(), which finds the list by its enum value until the next rebuild()
    // resets it.
    m_lists[int(list)] = rows;
    const bool asset = list == List::CurrentAssets || list == List::OtherAssets;
    // With zero amounts hidden, a row's position counts the shown entries only. moveEntry()
    // therefore passes the same m_showZero on, so that the position is turned back into the right
    // entry.
    for (const BalanceSheetSections::Entry &entry : m_sheet.shown(list, m_showZero)) {
        BalanceSheetRow::Look look;
        look.label = entry.name;
        look.amount = Look::amount(entry.value);
        look.amountColor = Look::amountColor(entry.value, m_showColours);
        // A figure filed under no group (the opening stock) is neither a group nor an account
        // and has no page of its own.
        std::function<void()> open;
        // An empty handler leaves the row without a tap and without an icon. The entry is captured
        // by value because the list it comes from is temporary and m_sheet is replaced by the next
        // load.
        if (!entry.section.isEmpty()) {
            look.icon = entry.isGroup ? QStringLiteral("📁") : QStringLiteral("👤");
            look.iconColor = entry.isGroup ? Look::blue : Look::green;
            open = [this, entry] { openEntry(entry); };
        }
        BalanceSheetRow *line = row(look, QStringLiteral("bsEntry"), std::move(open));
        rows->addRow(line);
        // Position -1 marks the line as having no place to drag from. The list's moved signal is
        // left unconnected as well, so an "other" list cannot change its order here.
        if (!handOrdered(list))
            line->setDragPosition(-1);
    }
    // The handler captures which list it belongs to, since moved() reports only the two positions.
    if (handOrdered(list))
        connect(rows, &BalanceSheetRowList::moved, this,
            [this, list](int from, int to) { moveEntry(list, from, to); });
    (asset ? m_assets : m_liabilities)->addWidget(rows);
}

void BalanceSheetScreen::fillLiabilities()
{
    QVBoxLayout *column = m_liabilities;
    column->addWidget(sectionHeader(QStringLiteral("LIABILITIES")));
    subSection(column, QStringLiteral("Profit & Loss"));
    // A profit stands on this side and a loss on the assets side. At exactly zero neither row
    // appears, though the "Profit & Loss" band above stays.
    if (m_sheet.profit > Money())
        column->addWidget(badgeRow(QStringLiteral("Profit for the period"),
            QStringLiteral("↗ PROFIT"), Look::green, NumberText::rupees(m_sheet.profit.toDouble()),
            QStringLiteral("bsProfitRow"), profitLossPage()));
    subSection(column, QStringLiteral("Capital Account"));
    // Capital is one summed row, not a list. Its group is opened with its own name as parent,
    // since it stands at the top level.
    column->addWidget(amountRow(QStringLiteral("Capital Account"), m_sheet.capital,
        Look::totalColor(m_sheet.capital), QStringLiteral("bsCapitalRow"), [this] {
            openGroup(BalanceSheetSections::capitalAccount, BalanceSheetSections::capitalAccount);
        }));

    // The totals are the statement's own figures and not sums of the rows above, so hiding zero
    // entries or reordering them cannot change a total.
    const auto total = [this, column](const QString &label, Money value, const QString &name) {
        column->addWidget(totalRow(label, value, Look::totalColor(value), name));
    };
    subSection(column, QStringLiteral("Current Liabilities"));
    fillList(List::CurrentLiabilities);
    total(QStringLiteral("Total Current Liabilities"), m_sheet.totalCurrentLiabilities,
        QStringLiteral("bsTotalCurrentLiabilities"));
    subSection(column, QStringLiteral("Loans (Liability)"));
    fillList(List::Loans);
    total(QStringLiteral("Total Loans"), m_sheet.totalLoans, QStringLiteral("bsTotalLoans"));
    // Tests all entries, not just the shown ones: if every entry is zero and zeros are hidden, the
    // band still appears with an empty list below it.
    if (!m_sheet.entries(List::OtherLiabilities).isEmpty()) {
        subSection(column, QStringLiteral("Opening Balances & Other Capital"));
        fillList(List::OtherLiabilities);
    }
    // The sign picks the side: 250 shows here, -250 shows under the assets, and zero shows on
    // neither.
    if (m_sheet.adjustment > Money()) {
        subSection(column, QStringLiteral("Adjustments"));
        column->addWidget(adjustmentRow(QStringLiteral("↘ Cr"), Look::red));
    }
    // Takes up spare height at the bottom, so the rows keep together at the top of the card.
    column->addStretch();
}

void BalanceSheetScreen::fillAssets()
{
    QVBoxLayout *column = m_assets;
    column->addWidget(sectionHeader(QStringLiteral("ASSETS")));
    // The whole section is left out unless there is a loss, unlike on the liabilities side, where
    // its band always shows. The amount is shown without its sign because the badge already says
    // it is a loss.
    if (m_sheet.profit.isNegative()) {
        subSection(column, QStringLiteral("Profit & Loss"));
        column->addWidget(badgeRow(QStringLiteral("Loss for the period"), QStringLiteral("↘ LOSS"),
            Look::red, NumberText::rupees(m_sheet.profit.abs().toDouble()),
            QStringLiteral("bsLossRow"), profitLossPage()));
    }
    subSection(column, QStringLiteral("Fixed Assets"));
    // The group is passed as its own parent, as with the capital account.
    const auto openFixed = [this] {
        openGroup(BalanceSheetSections::fixedAssetsGroup, BalanceSheetSections::fixedAssetsGroup);
    };
    column->addWidget(amountRow(QStringLiteral("Fixed Assets"), m_sheet.fixedAssets,
        Look::amountColor(m_sheet.fixedAssets, m_showColours), QStringLiteral("bsFixedAssetsRow"),
        openFixed));
    // Fixed assets are held as a single sum, so this total repeats the row above it; only the
    // colour rule differs.
    column->addWidget(totalRow(QStringLiteral("Total Fixed Assets"), m_sheet.fixedAssets,
        Look::plain, QStringLiteral("bsTotalFixedAssets")));

    subSection(column, QStringLiteral("Current Assets"));
    fillList(List::CurrentAssets);
    column->addWidget(totalRow(QStringLiteral("Total Current Assets"), m_sheet.totalCurrentAssets,
        Look::totalColor(m_sheet.totalCurrentAssets), QStringLiteral("bsTotalCurrentAssets")));
    if (!m_sheet.entries(List::OtherAssets).isEmpty()) {
        subSection(column, QStringLiteral("Investments & Other Assets"));
        fillList(List::OtherAssets);
    }
    // The counterpart of the test in fillLiabilities(); the two conditions exclude each other, so
    // the adjustment is never listed twice.
    if (m_sheet.adjustment.isNegative()) {
        subSection(column, QStringLiteral("Adjustments"));
        column->addWidget(adjustmentRow(QStringLiteral("↗ Dr"), Look::green));
    }
    column->addStretch();
}

void BalanceSheetScreen::fillSummary()
{
    m_summary->addWidget(sectionHeader(QStringLiteral("SUMMARY"), Look::green));
    auto *boxes = new QHBoxLayout;
    const auto box
        = [this, boxes](const QString &title, const QString &amount, const QString &objectName) {
              auto *frame = new QFrame;
              // The frame and the figure need separate names: "bsSummaryAssets" is the figure and
              // "bsSummaryAssetsBox" the frame around it.
              frame->setObjectName(objectName + QStringLiteral("Box"));
              frame->setProperty("look", "bsBox");
              auto *column = new QVBoxLayout(frame);
              column->addWidget(new GlyphLabel(title));
              // Left blank during a load, because m_sheet still holds the figures of the load
              // before.
              auto *figure = new GlyphLabel(m_loading ? QString() : amount);
              figure->setObjectName(objectName);
              figure->setProperty("look", "bsFigure");
              column->addWidget(figure);
              boxes->addWidget(frame, 1);
          };
    box(QStringLiteral("Total Liabilities & Equity"), Look::amount(m_sheet.totalLiabilities),
        QStringLiteral("bsSummaryLiabilities"));
    box(QStringLiteral("Total Assets"), Look::amount(m_sheet.totalAssets),
        QStringLiteral("bsSummaryAssets"));
    m_summary->addLayout(boxes);
    // No difference is reported while loading, since it would describe the previous figures. The
    // warning has to stay the last thing added, as nothing after this return is reached for a
    // balanced sheet.
    if (m_loading || m_sheet.balanced())
        return;
    auto *warning = new GlyphLabel(QStringLiteral("⚠  Difference   ")
        + NumberText::rupees(m_sheet.difference.abs().toDouble()));
    warning->setObjectName("bsDifference");
    warning->setProperty("look", "bsDifference");
    m_summary->addWidget(warning);
}

BalanceSheetRowList *BalanceSheetScreen::rowList(List list) const
{
    // The pointer is good only until the next rebuild(), which creates new lists; callers should
    // ask again instead of keeping it.
    return m_lists[int(list)];
}

void BalanceSheetScreen::moveEntry(List list, int from, int to)
{
    // The positions follow the drop's counting, with `to` taken before the line is removed.
    // Positions out of range leave the order as it is, but the rebuild and the save still follow.
    m_sheet.move(list, from, to, m_showZero);
    rebuild();
    savePreferences();
}

void BalanceSheetScreen::savePreferences()
{
    // The order is taken here and captured by value, so the task works on its own copy while
    // m_sheet may change. The completion handler is empty: the order on screen stays whatever the
    // outcome.
    const QVariantMap order = m_sheet.order();
    runAsync(
        this, [order] { UserPreferenceService::saveBalanceSheetPreferences(order); },
        [](const AsyncResult<void> &) {});
}

void BalanceSheetScreen::openEntry(const BalanceSheetSections::Entry &entry)
{
    // An entry's section is the group above it, so it serves as the parent. Anything that is not a
    // group is opened by name as an account.
    if (entry.isGroup)
        return openGroup(entry.name, entry.section);
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new WindowAccountLedgerScreen(m_organization, entry.name));
}

void BalanceSheetScreen::openGroup(const QString &group, const QString &parent)
{
    // The page is created only once a navigator is found, so no page is left without an owner. The
    // group's name goes in twice, as the second and the last argument.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(new WindowGroupLedgerView(m_organization, group, parent, group));
}

void BalanceSheetScreen::openDestination(const QString &name, const QString &title)
{
    DestinationArgs args;
    args.organization = m_organization;
    // build() runs only inside this condition, so without a navigator no destination is created at
    // all.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(DestinationRegistry::build(name, title, args));
}

void BalanceSheetScreen::openFilterSheet()
{
    auto *content = new QWidget;
    content->setObjectName("bsFilterSheet");
    auto *column = new QVBoxLayout(content);
    column->addLayout(makeSheetHeader(
        content, QStringLiteral("⛃  Filter Options"), QStringLiteral("bsFilterClose")));
    // Makes one check box with a hint below it. The setter comes in as a member pointer, so
    // ticking the box changes the page at once and there is nothing to confirm.
    const auto option = [this, column](const QString &title, const QString &line, bool checked,
                            const QString &objectName, void (BalanceSheetScreen::*set)(bool)) {
        auto *box = new QCheckBox(title);
        box->setObjectName(objectName);
        // Set before the connection is made; the other way round, opening the sheet with a ticked
        // option would call the setter and rebuild the page for nothing.
        box->setChecked(checked);
        box->setProperty("bold", true);
        connect(box, &QCheckBox::toggled, this, set);
        column->addWidget(box);
        auto *hint = new GlyphLabel(line);
        hint->setProperty("look", "bsHint");
        column->addWidget(hint);
    };
    option(QStringLiteral("Show 0 Amount Groups"),
        QStringLiteral("Display groups with zero balance"), m_showZero,
        QStringLiteral("bsShowZero"), &BalanceSheetScreen::setShowZeroAmounts);
    option(QStringLiteral("Show Colour Visual"),
        QStringLiteral("Display amounts with color coding"), m_showColours,
        QStringLiteral("bsShowColours"), &BalanceSheetScreen::setShowColours);
    BottomSheet::open(this, content);
}

} // namespace torvane
