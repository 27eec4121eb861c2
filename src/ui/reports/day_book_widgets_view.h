#pragma once

#include <QWidget>

class QGridLayout;
class QStackedWidget;

namespace torvane {

struct DayBookFigures;

// The day book's "Widgets" view: today's purchase and sales cards, the four metric cards, the
// expense card and the four net cards, each section a progress indicator while the figures
// load. Cost of goods and the figures built on it say "Estimate" when the cost is a share of the
// day's purchases.
class DayBookWidgetsView : public QWidget
{
    Q_OBJECT

public:
    explicit DayBookWidgetsView(QWidget *parent = nullptr);

    void setFigures(const DayBookFigures &figures);
    void setLoading(bool loading);

private:
    QStackedWidget *section(QWidget *content);

    QList<QStackedWidget *> m_sections;
    QGridLayout *m_today;
    QGridLayout *m_metrics;
    QGridLayout *m_expense;
    QGridLayout *m_net;
};

} // namespace torvane
