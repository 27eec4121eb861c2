#pragma once

#include "core/date_range.h"
#include "core/row.h"

#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace torvane {

class FinancialYearAnalyticsView;
class LazyPage;
class WorkingScreenFrame;

// The financial-year report screen in the working frame: a report type and a period to report
// on, a history of the reports made and the period's figures from the books. Making a report is
// not available: the generate button says that nothing was made.
class WindowFinancialYearScreen : public QWidget
{
    Q_OBJECT

public:
    explicit WindowFinancialYearScreen(const Row &organization, QWidget *parent = nullptr);

    // Registered under "WindowFinancialYearScreen".
    static void registerDestination();

    static const QStringList &reportTypes();
    static QString describe(const QString &reportType);
    // The financial year from 1 April holding `today`.
    static DateRange defaultPeriod(const QDate &today);
    // "Period: 365 days (12 months) • From 01 Apr 2025 to 31 Mar 2026"; both days count.
    static QString periodSummary(const QDate &start, const QDate &end);

    const DateRange &period() const { return m_period; }
    void setPeriod(const DateRange &period);
    void selectReportType(const QString &reportType);
    void generateReport();
    void openDatePicker(bool forStart);

    WorkingScreenFrame *frame() const { return m_frame; }
    QTabWidget *tabs() const { return m_tabs; }
    // The analytics tab's view, made now (and its figures asked for) if the tab has not shown yet.
    FinancialYearAnalyticsView *analytics();

private:
    QWidget *generateTab();
    QWidget *historyTab();
    QWidget *analyticsTab();
    QWidget *sectionCard(const QString &title, const QString &objectName);
    QPushButton *dateField(
        const QString &label, const QString &objectName, bool forStart, QHBoxLayout *into);
    void showPeriod();

    DateRange m_period;
    QString m_reportType;
    WorkingScreenFrame *m_frame = nullptr;
    QTabWidget *m_tabs = nullptr;
    QComboBox *m_typeChoice = nullptr;
    QLabel *m_description = nullptr;
    QPushButton *m_start = nullptr;
    QPushButton *m_end = nullptr;
    QLabel *m_summary = nullptr;
    QPushButton *m_generate = nullptr;
    LazyPage *m_analyticsPage = nullptr;
    FinancialYearAnalyticsView *m_analytics = nullptr;
};

} // namespace torvane
