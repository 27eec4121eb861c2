/*
 * Builds the column of cards from one set of figures and draws the whole column anew whenever
 * something changes. setFigures stores the figures with the loading flag and calls rebuild; a
 * click on a Show All button flips m_showAll and calls the same rebuild, so a card keeps no state
 * of its own between two drawings. The card builders read m_figures, m_loading and m_showAll and
 * return a fresh widget, which ends up in m_column. Accounts are taken in the order in which the
 * figures hold them, and that position decides rank, colour, medal and object name. Other screens
 * are reached through m_open.
 */
#include "ui/analytics/bank_analytics_cards.h"

#include "core/number_text.h"
#include "services/ledger/ledger_statement.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/clear_layout.h"

#include <QCategoryAxis>
#include <QChart>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QProgressBar>
#include <QPushButton>
#include <QSplineSeries>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

using BankRole = AppTheme::Role;
// The order is that of the ranks: the first account takes BankAccent, the second Accent.
// paletteColor divides by a literal 5, so that number and the length of this table have to change
// together.
constexpr BankRole kBankPalette[] = {BankRole::BankAccent, BankRole::Accent, BankRole::BrandText,
    BankRole::WarningFill, BankRole::NegativeFill};
// How many accounts the folded lists show and how many boxes stand above them. The arrow tables in
// topBox and the medals in listItem have three entries and are read by rank up to this number, so
// a larger value needs longer tables there.
constexpr int kLeading = 3;
constexpr BankRole kBankGreen = BankRole::BankAccent;

QString cardMoney(double amount)
{
    return NumberText::indianRupees(amount);
}

// Expects a percentage and not a fraction: 33.333 becomes "33.3%".
QString shareText(double share)
{
    return QString::number(share, 'f', 1) + u'%';
}

// A card of the analytics with, at the right of its title, an optional badge.
AnalysisCard *card(const QString &name, const QString &glyph, const QString &title,
    const QString &badge = {}, const QString &badgeName = {})
{
    auto *frame = new AnalysisCard(name, glyph, title, {.tile = AppTheme::Role::PositiveSoft});
    if (!badge.isEmpty())
        frame->heading()->addWidget(
            AnalysisStyle::lookLabel(badge, badgeName, "countChip", "positive"));
    return frame;
}

QWidget *spinner()
{
    auto *bar = new QProgressBar;
    bar->setObjectName("bankCardLoading");
    // Two equal limits of 0 switch a QProgressBar to its moving busy display, which suits a load
    // of unknown length.
    bar->setRange(0, 0);
    bar->setMaximumWidth(200);
    return bar;
}

// A bar whose filled part is the share (cut to 0–100 %) of its length.
QProgressBar *shareBar(double share, BankRole color, int width = -1)
{
    auto *bar = new QProgressBar;
    bar->setRange(0, 1000);
    // The bar counts tenths of a percent: a share of 12.34 becomes 123 of 1000, the rest being
    // dropped. The clamp is needed because an overdrawn account has a negative share and can lift
    // another one above 100, and QProgressBar ignores a value outside its range.
    bar->setValue(int(std::clamp(share, 0.0, 100.0) * 10));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    // Without a width the bar follows its layout, as in topBox; listItem asks for 80 so that the
    // bars of all its lines have one length.
    if (width > 0)
        bar->setFixedWidth(width);
    bar->setProperty("look", "shareBar");
    AnalysisStyle::paint(bar, "hue", color);
    return bar;
}

} // namespace

// m_loading starts as true and the figures start empty, so this first drawing shows busy marks
// until setFigures brings a result. The clicks call m_open without testing it, so `open` must hold
// a callable function.
BankAnalyticsCards::BankAnalyticsCards(
    std::function<void(const QString &, const QString &)> open, QWidget *parent)
    : QWidget(parent)
    , m_open(std::move(open))
{
    setObjectName("bankAnalyticsCards");
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(20);
    rebuild();
}

double BankAnalyticsCards::shareOf(double balance, double total)
{
    // The result is in percent: 500 of 2000 gives 25. A negative balance keeps its sign, so -500
    // of 2000 gives -25, which shows in the text while shareBar draws an empty bar.
    return total > 0 ? balance / total * 100.0 : 0.0;
}

QString BankAnalyticsCards::boxName(const QString &name)
{
    // Exactly 12 characters stay whole; "Current Account" has 15 and becomes "Current Acco...".
    // listItem and detailsCard show the full name.
    return name.size() > 12 ? name.left(12) + QStringLiteral("...") : name;
}

AppTheme::Role BankAnalyticsCards::paletteColor(int position)
{
    // The colours repeat after five accounts: position 5, the sixth account, gives 5 % 5 = 0 and
    // so BankAccent again. Positions count from 0 and must not be negative, since the remainder
    // would then point before the table.
    return kBankPalette[position % 5];
}

// m_showAll is left alone, so an unfolded list stays unfolded over a new load. Figures handed over
// with `loading` set still matter: the trend is drawn from them and the badges count their
// accounts.
void BankAnalyticsCards::setFigures(const BankAnalyticsFigures &figures, bool loading)
{
    m_figures = figures;
    m_loading = loading;
    rebuild();
}

void BankAnalyticsCards::rebuild()
{
    // The old cards have to go first, or the new ones would be appended below them.
    clearLayout(m_column);
    m_column->addWidget(trendCard());
    m_column->addWidget(distributionCard());
    // The test looks at the accounts and not at m_loading: a reload with accounts already known
    // keeps the row, with a busy mark in its details card, while no accounts means no quick
    // actions either.
    if (!m_figures.accounts.isEmpty())
        m_column->addWidget(detailsRow());
    m_column->addWidget(recentCard());
}

QList<AccountModel> BankAnalyticsCards::shownAccounts() const
{
    // Both account cards take their list from here and therefore fold and unfold together. mid
    // stops at the end of the list, so two accounts simply give two.
    return m_showAll ? m_figures.accounts : m_figures.accounts.mid(0, kLeading);
}

QWidget *BankAnalyticsCards::trendCard()
{
    AnalysisCard *frame
        = card("bankTrendCard", "📈", "Balance Trend", "Last 30 Days", "bankTrendBadge");
    QVBoxLayout *body = frame->body();
    auto *chart = new AppChart;
    chart->setObjectName("bankTrendChart");
    chart->setMinimumHeight(260);
    QList<double> thousands;
    // The curve and its axis both work in thousands: a balance of 125000 is drawn at 125.
    for (double balance : m_figures.balanceTrend)
        thousands.append(balance / 1000.0);
    chart->addCurve(thousands, kBankGreen, {.width = 3, .area = true});
    chart->chart()->legend()->hide();
    // For an empty list both iterators are the end and must not be read, hence the isEmpty tests
    // before *low and *high below. The lower limit is 0 unless the balance fell under it: values
    // from 40 to 90 give 0 to 90, values from -5 to 90 give -5 to 90.
    const auto [low, high] = std::minmax_element(thousands.begin(), thousands.end());
    chart->setThousandsAxis(
        thousands.isEmpty() ? 0 : std::min(0.0, *low), thousands.isEmpty() ? 0 : *high);
    // Days 1 to 30, named every fifth day.
    QStringList days;
    for (int day = 1; day <= int(thousands.size()); ++day)
        days << QString::number(day);
    QCategoryAxis *axis = chart->setPointLabels(days);
    // Every point got a label first; those whose day is no multiple of 5 are now removed by their
    // text. Starting at 2 keeps day 1, so 30 points leave 1, 5, 10, 15, 20, 25 and 30.
    for (int day = 2; day <= int(thousands.size()); ++day) {
        if (day % 5 != 0)
            axis->remove(QString::number(day));
    }
    // This card does not look at m_loading, so the note also stands here during the first load.
    chart->setEmpty(m_figures.balanceTrend.isEmpty(), "No bank balance to draw yet");
    body->addWidget(chart);
    return frame;
}

QWidget *BankAnalyticsCards::distributionCard()
{
    AnalysisCard *frame = card("bankDistributionCard", "🥧", "Account Distribution",
        QStringLiteral("%1 Accounts").arg(m_figures.accounts.size()), "bankDistributionBadge");
    QVBoxLayout *body = frame->body();
    // Loading is tested before emptiness, otherwise the first load would claim that there are no
    // bank accounts.
    if (m_loading) {
        body->addWidget(spinner(), 0, Qt::AlignCenter);
        return frame;
    }
    if (m_figures.accounts.isEmpty()) {
        body->addWidget(
            AnalysisCard::emptyView("bankNoAccounts", "🏦", "No bank accounts found", {}, false));
        return frame;
    }
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(12);
    // The boxes show the leading accounts, which appear once more in the list below; both loops
    // use paletteColor(i), so an account has the same colour in both. Equal stretch lets one or
    // two boxes fill the line when there are fewer than three accounts.
    for (int i = 0; i < std::min<int>(kLeading, m_figures.accounts.size()); ++i)
        boxes->addWidget(topBox(i + 1, m_figures.accounts.at(i), paletteColor(i)), 1);
    body->addLayout(boxes);
    const QList<AccountModel> shown = shownAccounts();
    for (int i = 0; i < shown.size(); ++i)
        body->addWidget(listItem(i + 1, shown.at(i), paletteColor(i)));
    if (m_figures.accounts.size() > kLeading)
        body->addWidget(showAllButton("bankShowAll"));
    return frame;
}

// `rank` counts from 1 and must not exceed 3, because both arrow tables are read at rank - 1; the
// loop in distributionCard keeps to that. The arrow and its tone mark the rank alone, not a change
// of the balance.
QWidget *BankAnalyticsCards::topBox(int rank, const AccountModel &account, AppTheme::Role color)
{
    const double share = shareOf(account.balance, m_figures.totalBalance);
    auto *box = new QFrame;
    const QString name = QStringLiteral("bankTop%1").arg(rank);
    box->setObjectName(name);
    box->setProperty("look", "bankTopBox");
    box->setProperty("hue", AppTheme::name(color));
    auto *column = new QVBoxLayout(box);
    auto *top = new QHBoxLayout;
    QLabel *place = AnalysisStyle::lookLabel(QString::number(rank), {}, "rankBadge");
    AnalysisCard::applyTile(place, color, "fill", 11);
    top->addWidget(place);
    top->addStretch(1);
    const char *arrows[] = {"▲", "▶", "▼"};
    const char *arrowTones[] = {"positive", "warning", "negative"};
    top->addWidget(AnalysisStyle::lookLabel(
        QString::fromUtf8(arrows[rank - 1]), {}, "strong", arrowTones[rank - 1]));
    column->addLayout(top);
    // Each entry holds the text, the ending of the object name and the look. The ending does a
    // second job below: the label ending in "Balance" is the one painted in the account's colour.
    for (const auto &[text, suffix, look] :
        {std::tuple {boxName(account.accountName), "Name", "strong"},
            {NumberText::thousandsRupees(account.balance), "Balance", "strong"},
            {shareText(share), "Share", "muted"}}) {
        auto *label = AnalysisStyle::lookLabel(text, name + QLatin1String(suffix), look);
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
        if (QLatin1String(suffix) == QLatin1String("Balance"))
            AnalysisStyle::paint(label, "ink", color);
    }
    column->addWidget(shareBar(share, color));
    return box;
}

QWidget *BankAnalyticsCards::listItem(int rank, const AccountModel &account, AppTheme::Role color)
{
    const double share = shareOf(account.balance, m_figures.totalBalance);
    const bool first = rank == 1;
    auto *line = new QFrame;
    const QString name = QStringLiteral("bankItem%1").arg(rank);
    line->setObjectName(name);
    line->setProperty("look", "bankItem");
    if (first)
        AnalysisStyle::paint(line, "tint", color);
    auto *row = new QHBoxLayout(line);
    // Unlike topBox this method takes any rank from 1 up. The comparison with kLeading guards the
    // table access, so rank 4 shows a plain "4" on a muted tile.
    const char *medals[] = {"🏆", "🎖", "🏅"};
    QLabel *place = AnalysisStyle::lookLabel(
        rank <= kLeading ? QString::fromUtf8(medals[rank - 1]) : QString::number(rank),
        name + "Rank", "rankMedal");
    AnalysisCard::applyTile(place, rank <= kLeading ? color : BankRole::MutedText, "fill", 14);
    row->addWidget(place);
    auto *texts = new QVBoxLayout;
    texts->addWidget(
        AnalysisStyle::lookLabel(account.accountName, name + "Name", first ? "strong" : "text"));
    texts->addWidget(
        AnalysisStyle::lookLabel(shareText(share) + " of total balance", name + "Share", "muted"));
    row->addLayout(texts, 1);
    auto *amount = new QVBoxLayout;
    QLabel *balance
        = AnalysisStyle::lookLabel(cardMoney(account.balance), name + "Balance", "strong");
    if (first)
        AnalysisStyle::paint(balance, "ink", color);
    amount->addWidget(balance);
    QProgressBar *bar = shareBar(share, color, 80);
    bar->setObjectName(name + "Bar");
    amount->addWidget(bar);
    row->addLayout(amount);
    return line;
}

QWidget *BankAnalyticsCards::showAllButton(const QString &name)
{
    auto *button = new QPushButton(m_showAll
            ? QStringLiteral("Show Less ⌃")
            : QStringLiteral("Show All %1 Accounts ⌄").arg(m_figures.accounts.size()));
    button->setObjectName(name);
    button->setProperty("look", "bankButton");
    // The whole column is drawn again and not just the card with this button, since the other
    // account card depends on m_showAll too. The replacement buttons pick up their new text in the
    // same pass.
    connect(button, &QPushButton::clicked, this, [this] {
        m_showAll = !m_showAll;
        rebuild();
    });
    return button;
}

QWidget *BankAnalyticsCards::detailsRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    // Aligned to the top, each card keeps its own height; otherwise the quick actions would
    // stretch along with a long list of accounts.
    layout->addWidget(detailsCard(), 2, Qt::AlignTop);
    layout->addWidget(quickActionsCard(), 1, Qt::AlignTop);
    return row;
}

QWidget *BankAnalyticsCards::detailsCard()
{
    AnalysisCard *frame = card("bankDetailsCard", "🏦", "Account Details",
        QStringLiteral("%1 Accounts").arg(m_figures.accounts.size()), "bankDetailsBadge");
    QVBoxLayout *body = frame->body();
    if (m_loading) {
        body->addWidget(spinner(), 0, Qt::AlignCenter);
        return frame;
    }
    // An empty list needs no note of its own, because rebuild adds this card only when there are
    // accounts.
    const QList<AccountModel> shown = shownAccounts();
    for (int i = 0; i < shown.size(); ++i) {
        const AccountModel &account = shown.at(i);
        const QString name = QStringLiteral("bankDetail%1").arg(i + 1);
        auto *item = new QFrame;
        item->setObjectName(name);
        auto *row = new QHBoxLayout(item);
        QLabel *bankTile = AnalysisStyle::lookLabel("🏦", {}, "smallPaddedTile");
        AnalysisCard::applyTile(bankTile, kBankGreen, "wash", 8);
        row->addWidget(bankTile);
        auto *texts = new QVBoxLayout;
        texts->addWidget(AnalysisStyle::lookLabel(account.accountName, name + "Name", "strong"));
        // Passing both values to one arg call fills the places in a single pass, so an account
        // number containing "%2" is not replaced again. SAVINGS appears only if the type has no
        // value; a type that is set but empty stays empty.
        texts->addWidget(AnalysisStyle::lookLabel(
            QStringLiteral("A/C: %1 • %2")
                .arg(account.accountNumber.value_or(QString()),
                    account.bankAccountType.value_or(QStringLiteral("SAVINGS"))),
            name + "Number", "muted"));
        texts->addWidget(AnalysisStyle::lookLabel(
            account.branchName.value_or(QString()), name + "Branch", "muted"));
        row->addLayout(texts, 1);
        auto *right = new QVBoxLayout;
        right->addWidget(
            AnalysisStyle::lookLabel(cardMoney(account.balance), name + "Balance", "strong"));
        const bool active = account.isEnabled;
        right->addWidget(AnalysisStyle::lookLabel(active ? "Active" : "Disabled", name + "State",
            "stateChip", active ? "positive" : nullptr));
        row->addLayout(right);
        body->addWidget(item);
    }
    if (m_figures.accounts.size() > kLeading)
        body->addWidget(showAllButton("bankDetailsShowAll"));
    return frame;
}

QWidget *BankAnalyticsCards::quickActionsCard()
{
    AnalysisCard *frame = card("bankActionsCard", "⚡", "Quick Actions");
    QVBoxLayout *body = frame->body();
    // One entry per button: `screen` and `title` go to m_open unchanged, so a screen name has to
    // match a registered one. Several buttons may lead to the same screen, as the last two do.
    const struct
    {
        const char *name, *label, *glyph, *screen, *title;
        BankRole color;
    } actions[] = {
        {"bankActionAdd", "Add New Account", "⊕", "WindowAccountManagement", "Account Management",
            BankRole::BankAccent},
        {"bankActionTransfer", "Transfer Funds", "⇄", "ContraManagement", "Contra Management",
            BankRole::Accent},
        {"bankActionDownload", "Download Statement", "⬇", "BankingManagement", "Banking",
            BankRole::BrandText},
        {"bankActionReconcile", "Reconcile Accounts", "⟳", "BankingManagement", "Banking",
            BankRole::WarningFill},
    };
    for (const auto &action : actions) {
        auto *button = new QPushButton(
            QStringLiteral("%1   %2").arg(QString::fromUtf8(action.glyph), action.label));
        button->setObjectName(action.name);
        button->setProperty("look", "bankAction");
        AnalysisStyle::chip(button, action.color);
        // Copied into strings that the lambda holds by value, because the click comes long after
        // this local table is gone.
        const QString screen = action.screen, title = action.title;
        connect(
            button, &QPushButton::clicked, this, [this, screen, title] { m_open(screen, title); });
        body->addWidget(button);
    }
    return frame;
}

QWidget *BankAnalyticsCards::recentCard()
{
    AnalysisCard *frame = card("bankRecentCard", "🧾", "Recent Transactions");
    QVBoxLayout *body = frame->body();
    auto *viewAll = new QPushButton("View All");
    viewAll->setObjectName("bankViewAll");
    viewAll->setFlat(true);
    viewAll->setProperty("look", "analysisLink");
    viewAll->setProperty("tone", "positive");
    connect(viewAll, &QPushButton::clicked, this,
        [this] { m_open("WindowBankTransactionScreen", "Bank Transactions"); });
    // Added before the tests below, so the link can be used during a load and with an empty list.
    frame->heading()->addWidget(viewAll);
    if (m_loading) {
        body->addWidget(spinner(), 0, Qt::AlignCenter);
        return frame;
    }
    if (m_figures.recentTransactions.isEmpty()) {
        body->addWidget(AnalysisCard::emptyView("bankNoRecent", "🧾", "No Recent Transactions",
            "Bank transaction history will appear here", false));
        return frame;
    }
    // At most five lines, the first ones in the order of the figures; nothing is sorted here.
    for (int i = 0; i < std::min<int>(5, m_figures.recentTransactions.size()); ++i)
        body->addWidget(recentRow(i + 1, m_figures.recentTransactions.at(i)));
    return frame;
}

QWidget *BankAnalyticsCards::recentRow(int index, const Row &row)
{
    // A credit above 0 makes the line an inflow and decides alone; otherwise the debit is shown. A
    // credit of 500 gives a plus sign and 500, a credit of 0 with a debit of 200 gives a minus
    // sign and 200. A missing value reads as 0.
    const double credit = row.value(QStringLiteral("credit_amount")).toDouble();
    const bool in = credit > 0;
    const double amount = in ? credit : row.value(QStringLiteral("debit_amount")).toDouble();
    // The date may come back without a value; the line is then kept and marked "Undated" further
    // down.
    const auto date = LedgerStatement::parseDate(row.value(QStringLiteral("transaction_date")));
    const QString name = QStringLiteral("bankRecent%1").arg(index);
    auto *line = new QFrame;
    line->setObjectName(name);
    auto *layout = new QHBoxLayout(line);
    layout->addWidget(
        AnalysisStyle::lookLabel(in ? "↓" : "↑", {}, "flowArrow", in ? "positive" : "negative"));
    auto *texts = new QVBoxLayout;
    const QString description = row.value(QStringLiteral("description")).toString();
    const QString bank = row.value(QStringLiteral("bank_account_name")).toString();
    texts->addWidget(AnalysisStyle::lookLabel(
        description.isEmpty() ? "Bank Transaction" : description, name + "Description", "strong"));
    texts->addWidget(
        AnalysisStyle::lookLabel((bank.isEmpty() ? QStringLiteral("Bank Account") : bank) + " • "
                + (date ? date->toString("dd MMM yyyy") : QStringLiteral("Undated")),
            name + "Account", "muted"));
    layout->addLayout(texts, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(AnalysisStyle::lookLabel((in ? "+" : "-") + cardMoney(amount), name + "Amount",
        "strong", in ? "positive" : "negative"));
    right->addWidget(
        AnalysisStyle::lookLabel(row.value(QStringLiteral("reference_number")).toString(),
            name + "Reference", "analysisCaption"));
    layout->addLayout(right);
    return line;
}

} // namespace torvane
