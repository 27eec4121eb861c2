#pragma once

#include "services/reports/profit_loss_statement.h"

#include <QWidget>

class QVBoxLayout;

namespace torvane {

// The statement itself: the trading lines, the expense and income rows side by side with their
// totals, and the gross and net results. Group rows ask for their drill-down, the closing stock
// for the stock movements.
class ProfitLossMainView : public QWidget
{
    Q_OBJECT

public:
    explicit ProfitLossMainView(QWidget *parent = nullptr);

    void setStatement(const ProfitLossStatement &statement);

signals:
    void groupChosen(const QString &group, const QString &parentGroup, const QString &title);
    void closingStockChosen();
    void rentalIncomeChosen();

private:
    QWidget *tradingCard(const ProfitLossStatement &statement);
    QWidget *accountsCard(const ProfitLossStatement &statement);
    QWidget *resultCard(const ProfitLossStatement &statement);
    QWidget *groupColumn(const QList<ProfitLossStatement::Group> &groups, const QString &glyph);
    void addTotal(QVBoxLayout *column, const QString &name, const QString &amount);

    QVBoxLayout *m_column;
};

} // namespace torvane
