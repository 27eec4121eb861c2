/*
 * Lays out one statement as three stacked cards and turns clicks on its opening rows into signals.
 * Nothing is updated in place: each new statement clears the column and builds the trading,
 * accounts and result cards again from the statement's figures. The cards take their rows, bands
 * and tiles from the shared look class and add only the arrangement and the click targets. No
 * statement is kept, so whatever a click has to report is captured when its row is built.
 */
#include "ui/reports/profit_loss_main_view.h"

#include "ui/foundation/clear_layout.h"
#include "ui/reports/profit_loss_look.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

using ProfitLook = ProfitLossLook;

// The line already belongs to `parent` when it is returned, so the caller only fills it; calls on
// the same parent stack their lines from top to bottom.
QHBoxLayout *sideBySide(QVBoxLayout *parent)
{
    auto *line = new QHBoxLayout;
    line->setSpacing(16);
    parent->addLayout(line);
    return line;
}

} // namespace

ProfitLossMainView::ProfitLossMainView(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setObjectName("plMainView");
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    // A default statement gives the page its full set of cards before the first real one arrives.
    setStatement({});
}

void ProfitLossMainView::setStatement(const ProfitLossStatement &statement)
{
    // The cards and the closing stretch are added anew on each call, so without clearing first
    // they would pile up below the old ones. Pointers to rows must therefore not be kept from one
    // statement to the next.
    clearLayout(m_column);
    m_column->addWidget(tradingCard(statement));
    m_column->addWidget(accountsCard(statement));
    m_column->addWidget(resultCard(statement));
    m_column->addStretch(1);
}

// A total is a figure row that opens nothing, renamed from "plRow" to "plTotalRow" so that style
// rules and lookups can tell it from the rows it sums up.
void ProfitLossMainView::addTotal(QVBoxLayout *column, const QString &name, const QString &amount)
{
    QPushButton *total = ProfitLook::row({}, name, amount, false);
    total->setObjectName("plTotalRow");
    total->setProperty("total", true);
    column->addWidget(total);
}

QWidget *ProfitLossMainView::tradingCard(const ProfitLossStatement &statement)
{
    QFrame *card = ProfitLook::card(QStringLiteral("plTradingCard"));
    auto *column = new QVBoxLayout(card);
    column->addWidget(ProfitLook::band(QStringLiteral("PURCHASE & STOCK"), ProfitLook::kBlue));
    QHBoxLayout *sides = sideBySide(column);
    auto *left = new QVBoxLayout;
    left->addWidget(ProfitLook::row(
        {}, QStringLiteral("Opening Stock"), ProfitLook::plain(statement.openingStock), false));
    left->addWidget(ProfitLook::row(
        {}, QStringLiteral("Purchase"), ProfitLook::plain(statement.purchases), false));
    auto *right = new QVBoxLayout;
    QPushButton *closing = ProfitLook::row(QStringLiteral("📦"), QStringLiteral("Closing Stock"),
        ProfitLook::plain(statement.closingStock), true);
    connect(closing, &QPushButton::clicked, this, &ProfitLossMainView::closingStockChosen);
    right->addWidget(closing);
    right->addWidget(
        ProfitLook::row({}, QStringLiteral("Sales"), ProfitLook::plain(statement.sales), false));
    // Both halves get stretch 1 here and again in the totals line below, which keeps each total
    // under its own column.
    sides->addLayout(left, 1);
    sides->addLayout(right, 1);
    QHBoxLayout *totals = sideBySide(column);
    auto *purchaseTotal = new QVBoxLayout;
    addTotal(purchaseTotal, QStringLiteral("Total Purchase"),
        ProfitLook::plain(statement.totalPurchase()));
    auto *salesTotal = new QVBoxLayout;
    addTotal(salesTotal, QStringLiteral("Total Sales"), ProfitLook::plain(statement.totalSales()));
    totals->addLayout(purchaseTotal, 1);
    totals->addLayout(salesTotal, 1);
    return card;
}

// Makes one clickable row for each group in the order given; an empty list leaves a blank column
// that still holds its half of the card.
QWidget *ProfitLossMainView::groupColumn(
    const QList<ProfitLossStatement::Group> &groups, const QString &glyph)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    for (const auto &group : groups) {
        QPushButton *row = ProfitLook::row(glyph, group.name, ProfitLook::plain(group.value), true);
        // The rest of the books stands under the top group itself.
        const QString target = group.isRemainder ? group.parentGroup : group.name;
        // A group "Rent" under "Indirect Expenses" emits ("Rent", "Indirect Expenses", "Rent"). A
        // group without a parent stands in as its own parent, and a remainder row under "Indirect
        // Expenses" sends that name twice, with its own name as the title only. The group is
        // captured by copy because `groups` is just a reference to the caller's list, which need
        // not live until the click.
        connect(row, &QPushButton::clicked, this, [this, target, group] {
            emit groupChosen(
                target, group.parentGroup.isEmpty() ? target : group.parentGroup, group.name);
        });
        column->addWidget(row);
    }
    // Takes up the spare height, so the shorter of the two sides keeps its rows at the top.
    column->addStretch(1);
    return holder;
}

QWidget *ProfitLossMainView::accountsCard(const ProfitLossStatement &statement)
{
    QFrame *card = ProfitLook::card(QStringLiteral("plAccountsCard"));
    auto *column = new QVBoxLayout(card);
    QHBoxLayout *bands = sideBySide(column);
    bands->addWidget(ProfitLook::band(QStringLiteral("EXPENSES"), ProfitLook::kRed), 1);
    bands->addWidget(ProfitLook::band(QStringLiteral("INCOME"), ProfitLook::kGreen), 1);

    QHBoxLayout *sides = sideBySide(column);
    sides->addWidget(groupColumn(statement.expenseGroups, QStringLiteral("🧾")), 1);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setProperty("look", "rule");
    sides->addWidget(divider);
    auto *income = new QWidget;
    auto *incomeColumn = new QVBoxLayout(income);
    incomeColumn->setContentsMargins(0, 0, 0, 0);
    // A zero amount gets no row at all, while a negative one is still shown.
    if (!statement.rentalIncome.isZero()) {
        // Part of its group's row already; shown for itself, never added in again.
        QPushButton *rental = ProfitLook::row(QStringLiteral("🏠"), QStringLiteral("Rental Income"),
            ProfitLook::plain(statement.rentalIncome), true);
        rental->setToolTip(QStringLiteral("Included in its group's amount"));
        connect(rental, &QPushButton::clicked, this, &ProfitLossMainView::rentalIncomeChosen);
        incomeColumn->addWidget(rental);
    }
    incomeColumn->addWidget(groupColumn(statement.incomeGroups, QStringLiteral("💰")), 1);
    sides->addWidget(income, 1);

    // The totals use the other amount form: a negative total reads "-₹12.50", while a group row
    // above it reads "₹-12.50".
    QHBoxLayout *totals = sideBySide(column);
    auto *expenseTotal = new QVBoxLayout;
    addTotal(expenseTotal, QStringLiteral("Total Expenses"),
        ProfitLook::signedForm(statement.totalExpenses()));
    auto *incomeTotal = new QVBoxLayout;
    addTotal(incomeTotal, QStringLiteral("Total Income"),
        ProfitLook::signedForm(statement.totalIncome()));
    totals->addLayout(expenseTotal, 1);
    totals->addLayout(incomeTotal, 1);
    return card;
}

QWidget *ProfitLossMainView::resultCard(const ProfitLossStatement &statement)
{
    QFrame *card = ProfitLook::card(QStringLiteral("plResultCard"));
    auto *line = new QHBoxLayout(card);
    line->setSpacing(16);
    line->addWidget(
        ProfitLook::tile(QStringLiteral("Gross Profit"), ProfitLook::plain(statement.grossProfit),
            ProfitLook::resultColor(statement.grossProfit), QStringLiteral("plGrossProfit")),
        1);
    // Zero counts as a profit, with a green figure. A result of -250 switches the caption to "Net
    // Loss" and the hue to red, and the amount keeps its minus sign as "₹-250.00". The gross tile
    // changes only its hue, never its caption.
    const Money net = statement.netProfit;
    line->addWidget(
        ProfitLook::tile(
            net.isNegative() ? QStringLiteral("Net Loss") : QStringLiteral("Net Profit"),
            ProfitLook::plain(net), ProfitLook::resultColor(net), QStringLiteral("plNetProfit")),
        1);
    return card;
}

} // namespace torvane
