#pragma once

#include "core/row.h"
#include "services/analytics/product_analytics_figures.h"

#include <QWidget>

class QComboBox;
class QVBoxLayout;

namespace torvane {

class AnalyticsPeriodBar;
class Clock;
class WorkingScreenFrame;

// The product analytics page: the products' stock and sales of the timeframe and category
// chosen, twelve months of the metric chosen, the top products and what the books say of them.
// It loads when it opens and again when the timeframe or the category changes; it writes
// nothing and calls no service while nobody is signed in.
class ProductAnalytics : public QWidget
{
    Q_OBJECT

public:
    static const QStringList kTimeframes;
    static const QStringList kMetrics;

    explicit ProductAnalytics(
        const Row &organization, Clock *clock = nullptr, QWidget *parent = nullptr);

    static void registerDestination();
    // The days a timeframe covers on `today` ("Last 7 Days" and "Last 30 Days" end today).
    static std::optional<DateRange> periodOf(const QString &timeframe,
        const std::optional<QDate> &start, const std::optional<QDate> &end, const QDate &today);

    WorkingScreenFrame *frame() const { return m_frame; }
    const ProductAnalyticsFigures &figures() const { return m_figures; }
    bool isLoading() const { return m_loading; }

signals:
    void loaded();

private:
    QWidget *buildBody();
    QWidget *headerSection();
    QWidget *headline();
    QComboBox *filter(QVBoxLayout *column, const QString &label, const QString &name,
        const QStringList &items, const QString &current);
    void chooseTimeframe(const QString &timeframe);
    void load();
    void refresh();
    void fillCategories();

    Clock *m_clock;
    QString m_timeframe = QStringLiteral("Monthly");
    QString m_category = QStringLiteral("All Categories");
    QString m_metric = QStringLiteral("Revenue");
    ProductAnalyticsFigures m_figures;
    bool m_loading = true;
    bool m_reloadWanted = false;
    bool m_loadedOnce = false;
    WorkingScreenFrame *m_frame;
    AnalyticsPeriodBar *m_periodBar;
    QVBoxLayout *m_headline;
    QVBoxLayout *m_cards;
    QComboBox *m_timeframeBox;
    QComboBox *m_categoryBox;
};

} // namespace torvane
