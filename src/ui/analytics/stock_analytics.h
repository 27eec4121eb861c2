#pragma once

#include "core/date_range.h"
#include "core/row.h"
#include "services/analytics/stock_analytics_figures.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QVBoxLayout;

namespace torvane {

class Clock;
class StockListSection;
class WorkingScreenFrame;

// The stock analytics page: the stock on hand and its value as of now, with the sales, their
// cost and the movements of the period chosen, over the products of the category chosen. It
// loads when it opens and again on Refresh, a new period and the settings' Apply; it writes
// nothing.
class StockAnalytics : public QWidget
{
    Q_OBJECT

public:
    static const QStringList kPeriods;

    explicit StockAnalytics(
        const Row &organization, Clock *clock = nullptr, QWidget *parent = nullptr);

    static void registerDestination();
    // The days a period covers on `today`; "This Week" from Monday, "This Month" and "This Year"
    // from their first day, each up to today.
    static std::optional<DateRange> periodOf(const QString &period, const QDate &today);

    WorkingScreenFrame *frame() const { return m_frame; }
    const StockAnalyticsFigures &figures() const { return m_figures; }
    std::optional<DateRange> period() const { return m_period; }
    bool isLoading() const { return m_loading > 0; }

signals:
    void loaded();

private:
    QWidget *buildBody();
    QWidget *headerSection();
    void choosePeriod(const QString &period);
    void pickCustomPeriod();
    void showSettings();
    void showExportOptions();
    void showProductDetails(const Row &product);
    void load();
    void refresh();

    Row m_organization;
    Clock *m_clock;
    QString m_selectedPeriod = QStringLiteral("This Month");
    std::optional<DateRange> m_period;
    QString m_category = QStringLiteral("All Categories");
    StockAnalyticsFigures m_figures;
    int m_loading = 0;
    WorkingScreenFrame *m_frame;
    QWidget *m_progress;
    QWidget *m_content;
    QVBoxLayout *m_sections;
    QComboBox *m_periodBox = nullptr;
    StockListSection *m_list;
};

} // namespace torvane
