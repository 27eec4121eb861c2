#pragma once

#include "core/row.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QStackedWidget;

namespace torvane {

// The financial-year report's analytics tab: the period's revenue, expenses and net profit and
// the assets, liabilities and net worth at its end, as the books give them; "No report
// generated" while it has no figures.
class FinancialYearAnalyticsView : public QWidget
{
    Q_OBJECT

public:
    explicit FinancialYearAnalyticsView(QWidget *parent = nullptr);

    // Reads the figures of the period afresh.
    void load(const QDate &from, const QDate &to);
    bool isLoading() const { return m_loading; }
    const Row &figures() const { return m_figures; }

signals:
    void loaded();

private:
    QWidget *metricCard(const QString &title, const QString &glyph, const QString &objectName);
    QWidget *positionLine(const QString &label, const QString &glyph, const QString &objectName);
    void showFigures();

    Row m_figures;
    bool m_loading = false;
    int m_loadSerial = 0;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_period = nullptr;
};

} // namespace torvane
