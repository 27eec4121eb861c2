#pragma once

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLineSeries;
class QPieSeries;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

class AppChart;
struct DayBookFigures;

// The day book's "Chart Flow" view, all from the books: the week's receipts, payments and their
// difference against the week before, the receipts and payments of each of the seven days, how
// today's sales, purchases and expenses share the day, and the ten newest receipts and payments.
class DayBookChartView : public QWidget
{
    Q_OBJECT

public:
    explicit DayBookChartView(QWidget *parent = nullptr);

    void setFigures(const DayBookFigures &figures);
    void setLoading(bool loading);

    QLineSeries *receiptSeries() const { return m_receipts; }
    QLineSeries *paymentSeries() const { return m_payments; }
    QPieSeries *distribution() const { return m_ring; }
    AppChart *cashFlowChart() const { return m_cashFlow; }
    AppChart *distributionChart() const { return m_ringChart; }
    QComboBox *periodBox() const { return m_period; }

signals:
    void periodChosen(const QString &period);

private:
    QWidget *cashFlowCard();
    QWidget *distributionCard();
    void fillSummary(const DayBookFigures &figures);
    void fillCashFlow(const DayBookFigures &figures);
    void fillDistribution(const DayBookFigures &figures);
    void fillRecent(const DayBookFigures &figures);

    QStackedWidget *m_stack;
    QGridLayout *m_summary;
    AppChart *m_cashFlow;
    QLineSeries *m_receipts;
    QLineSeries *m_payments;
    QComboBox *m_period;
    AppChart *m_ringChart;
    QPieSeries *m_ring;
    QVBoxLayout *m_legend;
    QVBoxLayout *m_recent;
};

} // namespace torvane
