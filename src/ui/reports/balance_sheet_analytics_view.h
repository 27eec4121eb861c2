#pragma once

#include <QWidget>

class QVBoxLayout;

namespace torvane {

class BalanceSheetSections;

// The balance sheet's analytics view: metric cards (liquidity, debt to equity, working
// capital, equity), the composition of both sides as percentage bars and three health
// verdicts, all drawn from the sheet's figures; it loads and keeps nothing of its own.
class BalanceSheetAnalyticsView : public QWidget
{
    Q_OBJECT

public:
    explicit BalanceSheetAnalyticsView(QWidget *parent = nullptr);

    void setFigures(const BalanceSheetSections &sheet);

private:
    QVBoxLayout *m_column;
};

} // namespace torvane
