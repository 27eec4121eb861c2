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

using Look = ProfitLossLook;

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
    setStatement({});
}

void ProfitLossMainView::setStatement(const ProfitLossStatement &statement)
{
    clearLayout(m_column);
    m_column->addWidget(tradingCard(statement));
    m_column->addWidget(accountsCard(statement));
    m_column->addWidget(resultCard(statement));
    m_column->addStretch(1);
}

void ProfitLossMainView::addTotal(QVBoxLayout *column, const QString &name, const QString &amount)
{
    QPushButton *total = Look::row({}, name, amount, false);
    total->setObjectName("plTotalRow");
    total->setStyleSheet(total->styleSheet()
        + QStringLiteral(" QPushButton { background: #F1F5F9; border-radius: 6px; }"
                         " QLabel { font-weight: bold; }"));
    column->addWidget(total);
}

QWidget *ProfitLossMainView::tradingCard(const ProfitLossStatement &statement)
{
    QFrame *card = Look::card(QStringLiteral("plTradingCard"));
    auto *column = new QVBoxLayout(card);
    column->addWidget(Look::band(QStringLiteral("PURCHASE & STOCK"), Look::kBlue));
    QHBoxLayout *sides = sideBySide(column);
    auto *left = new QVBoxLayout;
    left->addWidget(
        Look::row({}, QStringLiteral("Opening Stock"), Look::plain(statement.openingStock), false));
    left->addWidget(
        Look::row({}, QStringLiteral("Purchase"), Look::plain(statement.purchases), false));
    auto *right = new QVBoxLayout;
    QPushButton *closing = Look::row(QStringLiteral("📦"), QStringLiteral("Closing Stock"),
        Look::plain(statement.closingStock), true);
    connect(closing, &QPushButton::clicked, this, &ProfitLossMainView::closingStockChosen);
    right->addWidget(closing);
    right->addWidget(Look::row({}, QStringLiteral("Sales"), Look::plain(statement.sales), false));
    sides->addLayout(left, 1);
    sides->addLayout(right, 1);
    QHBoxLayout *totals = sideBySide(column);
    auto *purchaseTotal = new QVBoxLayout;
    addTotal(
        purchaseTotal, QStringLiteral("Total Purchase"), Look::plain(statement.totalPurchase()));
    auto *salesTotal = new QVBoxLayout;
    addTotal(salesTotal, QStringLiteral("Total Sales"), Look::plain(statement.totalSales()));
    totals->addLayout(purchaseTotal, 1);
    totals->addLayout(salesTotal, 1);
    return card;
}

QWidget *ProfitLossMainView::groupColumn(
    const QList<ProfitLossStatement::Group> &groups, const QString &glyph)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    for (const auto &group : groups) {
        QPushButton *row = Look::row(glyph, group.name, Look::plain(group.value), true);
        // The rest of the books stands under the top group itself.
        const QString target = group.isRemainder ? group.parentGroup : group.name;
        connect(row, &QPushButton::clicked, this, [this, target, group] {
            emit groupChosen(
                target, group.parentGroup.isEmpty() ? target : group.parentGroup, group.name);
        });
        column->addWidget(row);
    }
    column->addStretch(1);
    return holder;
}

QWidget *ProfitLossMainView::accountsCard(const ProfitLossStatement &statement)
{
    QFrame *card = Look::card(QStringLiteral("plAccountsCard"));
    auto *column = new QVBoxLayout(card);
    QHBoxLayout *bands = sideBySide(column);
    bands->addWidget(Look::band(QStringLiteral("EXPENSES"), Look::kRed), 1);
    bands->addWidget(Look::band(QStringLiteral("INCOME"), Look::kGreen), 1);

    QHBoxLayout *sides = sideBySide(column);
    sides->addWidget(groupColumn(statement.expenseGroups, QStringLiteral("🧾")), 1);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setStyleSheet(QStringLiteral("color: #E5E7EB;"));
    sides->addWidget(divider);
    auto *income = new QWidget;
    auto *incomeColumn = new QVBoxLayout(income);
    incomeColumn->setContentsMargins(0, 0, 0, 0);
    if (!statement.rentalIncome.isZero()) {
        // Part of its group's row already; shown for itself, never added in again.
        QPushButton *rental = Look::row(QStringLiteral("🏠"), QStringLiteral("Rental Income"),
            Look::plain(statement.rentalIncome), true);
        rental->setToolTip(QStringLiteral("Included in its group's amount"));
        connect(rental, &QPushButton::clicked, this, &ProfitLossMainView::rentalIncomeChosen);
        incomeColumn->addWidget(rental);
    }
    incomeColumn->addWidget(groupColumn(statement.incomeGroups, QStringLiteral("💰")), 1);
    sides->addWidget(income, 1);

    QHBoxLayout *totals = sideBySide(column);
    auto *expenseTotal = new QVBoxLayout;
    addTotal(expenseTotal, QStringLiteral("Total Expenses"),
        Look::signedForm(statement.totalExpenses()));
    auto *incomeTotal = new QVBoxLayout;
    addTotal(
        incomeTotal, QStringLiteral("Total Income"), Look::signedForm(statement.totalIncome()));
    totals->addLayout(expenseTotal, 1);
    totals->addLayout(incomeTotal, 1);
    return card;
}

QWidget *ProfitLossMainView::resultCard(const ProfitLossStatement &statement)
{
    QFrame *card = Look::card(QStringLiteral("plResultCard"));
    auto *line = new QHBoxLayout(card);
    line->setSpacing(16);
    line->addWidget(Look::tile(QStringLiteral("Gross Profit"), Look::plain(statement.grossProfit),
                        Look::resultColor(statement.grossProfit), QStringLiteral("plGrossProfit")),
        1);
    const Money net = statement.netProfit;
    line->addWidget(
        Look::tile(net.isNegative() ? QStringLiteral("Net Loss") : QStringLiteral("Net Profit"),
            Look::plain(net), Look::resultColor(net), QStringLiteral("plNetProfit")),
        1);
    return card;
}

} // namespace torvane
