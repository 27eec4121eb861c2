/*
 * Lets the user pick a ledger account and opens its analysis. The balances are loaded once, when
 * the screen is built, and kept in m_accounts; a search does not load again but refills m_shown
 * with the positions of the matching rows and makes a new card list over them. A stacked area
 * shows a busy bar, a message or the cards, and refreshListArea alone decides which. A click on a
 * card pushes the analysis screen with the account's name and the same organization.
 */
#include "ui/analytics/account_selection_screen.h"

#include "core/number_text.h"
#include "services/analytics/account_analysis_figures.h"
#include "services/ledger/account_ledger_service.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/role_icon.h"
#include "ui/foundation/run_async.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/stock/lazy_card_list.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Row keys used by the search, the cards and shownAccounts alike; they must match the keys of the
// rows the ledger service returns.
const QString kAccountName = QStringLiteral("accountName");
const QString kGroupAccount = QStringLiteral("groupAccount");

QWidget *titleCard()
{
    auto *card = new QFrame;
    card->setObjectName("accountPickerTitle");
    card->setProperty("look", "analysisPanel");
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(20, 18, 20, 18);
    auto *icon = AnalysisStyle::lookLabel("📊", "accountPickerIcon", "pickerEmblem");
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->addWidget(
        AnalysisStyle::lookLabel("Account Analysis", "accountPickerHeading", "headline"));
    texts->addWidget(AnalysisStyle::lookLabel(
        "Select an account to view detailed analysis", "accountPickerSubtitle", "muted"));
    row->addLayout(texts, 1);
    return card;
}

} // namespace

AccountSelectionScreen::AccountSelectionScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
{
    setObjectName("accountSelectionScreen");
    // buildBody runs as an argument here and creates the search field and list area. loadAccounts
    // uses them at once, so it has to stay after this statement.
    m_frame = new WorkingScreenFrame(organization,
        {.shortTitle = QStringLiteral("Account Analysis"), .wideMargin = 24}, buildBody(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "analysisScreen");
    m_frame->appBar()->setAttribute(Qt::WA_StyledBackground);
    m_frame->appBar()->setProperty("look", "plainAppBar");
    loadAccounts();
}

void AccountSelectionScreen::registerDestination()
{
    // Screens are built by this name, so it has to equal the one callers pass to the registry. Of
    // the arguments just the organization is used.
    DestinationRegistry::registerDestination(QStringLiteral("AccountSelectionScreen"),
        [](const DestinationArgs &args) { return new AccountSelectionScreen(args.organization); });
}

// Creates the widgets that the other methods reach through members. The order in which pages are
// added to m_listArea is a contract with refreshListArea, which selects them by number: 0 loading,
// 1 message, 2 cards.
QWidget *AccountSelectionScreen::buildBody()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(titleCard());

    m_search = new QLineEdit;
    m_search->setObjectName("accountSearch");
    m_search->setPlaceholderText("Search accounts...");
    // The mark's tooltip is what a screen reader says for it.
    m_search
        ->addAction(LineIcon::icon(LineIcon::Kind::Search, AppTheme::Role::MutedText),
            QLineEdit::LeadingPosition)
        ->setToolTip(QStringLiteral("Search accounts"));
    m_search->setClearButtonEnabled(true); // shown only while there is text
    m_search->setProperty("look", "searchField");
    connect(m_search, &QLineEdit::textChanged, this, &AccountSelectionScreen::onSearchChanged);
    column->addWidget(m_search);

    m_listArea = new QStackedWidget;
    m_listArea->setObjectName("accountListArea");
    auto *loading = new QProgressBar;
    loading->setObjectName("accountsLoading");
    // Equal minimum and maximum turn the bar into a busy indicator with no percentage.
    loading->setRange(0, 0);
    loading->setMaximumWidth(160);
    auto *loadingPage = new QWidget;
    auto *loadingColumn = new QVBoxLayout(loadingPage);
    loadingColumn->addWidget(loading, 0, Qt::AlignCenter);
    m_listArea->addWidget(loadingPage);

    auto *emptyPage = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(
        AnalysisStyle::lookLabel("🔍⃠", "accountsEmptyIcon", "mutedGlyph"), 0, Qt::AlignCenter);
    // Left without text here; refreshListArea words it when it shows this page, as the reason for
    // the empty list is known by then.
    m_empty = AnalysisStyle::lookLabel({}, "accountsEmpty", "muted");
    emptyColumn->addWidget(m_empty, 0, Qt::AlignCenter);
    emptyColumn->addStretch(1);
    m_listArea->addWidget(emptyPage);

    auto *cardPage = new QWidget;
    m_cardPage = new QVBoxLayout(cardPage);
    m_cardPage->setContentsMargins(0, 0, 0, 0);
    m_listArea->addWidget(cardPage);
    column->addWidget(m_listArea, 1);
    return body;
}

void AccountSelectionScreen::loadAccounts()
{
    m_loading = true;
    refreshListArea();
    // The loading lambda captures this copy instead of the screen, so it touches no widget or
    // member. Results come back to the second lambda, which does.
    const Row organization = m_organization;
    runAsync(
        this,
        [organization] {
            return AccountLedgerService::getAllAccountsBalance(
                AccountAnalysisFigures::dataPathOf(organization));
        },
        [this](const AsyncResult<RowList> &result) {
            // A failure shows its message and then goes on with an empty list, so the busy bar
            // still goes away and loaded() is emitted in either case.
            if (!result.ok())
                MessageComponent::error(this, "Error loading accounts: " + result.error());
            showAccounts(result.valueOr({}));
            emit loaded();
        });
}

void AccountSelectionScreen::showAccounts(const RowList &accounts)
{
    m_accounts = accounts;
    // Must be cleared before onSearchChanged, whose last step is refreshListArea; otherwise the
    // busy page would stay up.
    m_loading = false;
    // Filters by what the field holds now, so text typed during the load takes effect as soon as
    // the accounts arrive.
    onSearchChanged(m_search->text());
}

void AccountSelectionScreen::onSearchChanged(const QString &text)
{
    m_searchQuery = text;
    const QString query = text.toLower();
    // m_shown holds positions in m_accounts, not copies of rows, so it is valid just for the list
    // it was made from and has to be refilled whenever that list is replaced.
    m_shown.clear();
    for (qsizetype i = 0; i < m_accounts.size(); ++i) {
        const Row &account = m_accounts.at(i);
        // An account is kept when its name or its group contains the text, with both sides in
        // lower case: "bank" finds every account in a group called "Bank Accounts". An empty
        // search keeps them all, as every string contains the empty one.
        if (account.value(kAccountName).toString().toLower().contains(query)
            || account.value(kGroupAccount).toString().toLower().contains(query))
            m_shown.append(i);
    }
    // Hundreds of accounts: the cards of those kept are made as they come into view.
    while (QLayoutItem *old = m_cardPage->takeAt(0)) {
        // The old list has to go, because its callback reads m_shown, which now describes the new
        // search and may be shorter.
        delete old->widget();
        delete old;
    }
    // Card numbers go through two steps: with m_shown holding 2 and 5, card 1 shows the account at
    // position 5. The callback looks this up when a card is made, so m_shown and m_accounts must
    // not change without a new list.
    auto *cards = new LazyCardList(
        int(m_shown.size()), [this](int at) { return accountCard(m_accounts.at(m_shown.at(at))); });
    cards->setObjectName("accountList");
    cards->setProperty("look", "clear");
    cards->widget()->setProperty("look", "clear");
    cards->viewport()->setAutoFillBackground(false);
    cards->setSpacing({}, 10);
    m_cardPage->addWidget(cards);
    cards->show();
    refreshListArea();
}

void AccountSelectionScreen::refreshListArea()
{
    // Tested first because typing is possible during the load. The account list is still empty
    // then, and the message page would claim that no accounts exist.
    if (m_loading) {
        m_listArea->setCurrentIndex(0);
        return;
    }
    if (shownAccounts().isEmpty()) {
        // Tells an organization without accounts, or a failed load, from a search that matches
        // none of them.
        m_empty->setText(
            m_accounts.isEmpty() ? "No accounts found" : "No accounts match your search");
        m_listArea->setCurrentIndex(1);
        return;
    }
    m_listArea->setCurrentIndex(2);
}

QStringList AccountSelectionScreen::shownAccounts() const
{
    QStringList names;
    for (const qsizetype at : m_shown)
        names.append(m_accounts.at(at).value(kAccountName).toString());
    return names;
}

QString AccountSelectionScreen::balanceText(double balance)
{
    return QStringLiteral("₹ ") + NumberText::twoDecimals(balance);
}

QPushButton *AccountSelectionScreen::accountCard(const Row &account)
{
    const QString name = account.value(kAccountName).toString();
    const double balance = account.value(QStringLiteral("closingBalance")).toDouble();
    // A negative closing balance is a credit balance and turns the icon, tile and amount to the
    // negative colours. Zero is treated as a debit balance.
    const bool credit = balance < 0;
    const AppTheme::Role tone = credit ? AppTheme::Role::Negative : AppTheme::Role::Positive;
    auto *card = new QPushButton;
    card->setObjectName("accountCard");
    // The button has no text of its own, since its content is made of labels, so the name is given
    // here for screen readers.
    card->setAccessibleName(name);
    card->setCursor(Qt::PointingHandCursor);
    // A push button takes its size hint from its own text and icon, not from a layout placed
    // inside it. Without this minimum the labels could be squeezed.
    card->setMinimumHeight(84);
    card->setProperty("look", "accountCard");
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(14);
    auto *wallet = new GlyphLabel;
    wallet->setObjectName("accountCardIcon");
    RoleIcon::show(wallet, LineIcon::icon(LineIcon::Kind::Wallet, tone), 24);
    wallet->setAlignment(Qt::AlignCenter);
    wallet->setFixedSize(44, 44);
    AnalysisCard::applyTile(wallet, credit ? AnalysisStyle::red() : AnalysisStyle::green());
    row->addWidget(wallet);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(AnalysisStyle::lookLabel(name, "accountCardName", "analysisTitle"));
    texts->addWidget(AnalysisStyle::lookLabel(
        account.value(kGroupAccount).toString(), "accountCardGroup", "analysisLabel"));
    texts->addWidget(AnalysisStyle::lookLabel(
        QString::number(account.value(QStringLiteral("totalTransactions")).toInt())
            + " transactions",
        "accountCardCount", "analysisLabel", "link"));
    row->addLayout(texts, 1);
    auto *right = new QVBoxLayout;
    auto *amount = AnalysisStyle::lookLabel(balanceText(balance), "accountCardBalance",
        "analysisFigure", credit ? "negative" : "positive");
    right->addWidget(amount, 0, Qt::AlignRight);
    auto *arrow = new GlyphLabel;
    RoleIcon::show(
        arrow, LineIcon::icon(LineIcon::Kind::ArrowForward, AppTheme::Role::MutedText), 16);
    right->addWidget(arrow, 0, Qt::AlignRight);
    row->addLayout(right);
    // The name is captured by value, so the click does not depend on the row that was passed in.
    connect(card, &QPushButton::clicked, this, [this, name] { openAccountAnalysis(name); });
    return card;
}

void AccountSelectionScreen::openAccountAnalysis(const QString &name)
{
    DestinationArgs args;
    args.organization = m_organization;
    args.accountName = name;
    // When no navigator is found for this screen, the click does nothing.
    if (Navigator *navigator = Navigator::of(this))
        navigator->push(DestinationRegistry::build(QStringLiteral("AccountAnalysis"), name, args));
}

} // namespace torvane
