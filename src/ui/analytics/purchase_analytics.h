#pragma once

#include "core/row.h"
#include "services/analytics/purchase_analytics_figures.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace torvane {

class Clock;
class PurchaseInsightsView;
class WorkingScreenFrame;

// One page of figures, charts and forecasts over the signed-in user's purchases: five headline
// figures, the control panel, five quick figures, the forecast panel and the view chosen
// (Dashboard, Forecasting, AI Insights and placeholders for the rest). The purchases are loaded
// once when it opens; the figures are worked out then and again when a filter changes. It
// writes nothing.
class PurchaseAnalytics : public QWidget
{
    Q_OBJECT

public:
    static const QStringList kViews;

    explicit PurchaseAnalytics(
        const Row &organization, Clock *clock = nullptr, QWidget *parent = nullptr);

    static void registerDestination();

    WorkingScreenFrame *frame() const { return m_frame; }
    bool isLoaded() const { return m_loaded; }
    const PurchaseAnalyticsFigures &figures() const { return m_figures; }
    PurchaseInsightsView *insightsView() const { return m_insights; }

signals:
    void loaded();

private:
    QWidget *buildBody();
    QWidget *headerCard();
    QWidget *controlPanel();
    QWidget *quickStats();
    QWidget *selectedView();
    QPushButton *chip(const QString &label, const QString &objectName, bool *flag);
    void load();
    void recompute();
    void refresh();
    void fillChoices();
    void choose(QComboBox *box, QString *field, const QString &value);
    void chooseChartType(const QString &type);
    QDate today() const;

    Clock *m_clock;
    PurchaseRecords m_records;
    PurchaseAnalyticsFigures::Filter m_filter;
    PurchaseAnalyticsFigures m_figures;
    bool m_loaded = false;
    QString m_view = QStringLiteral("Dashboard");
    QString m_chartType = QStringLiteral("Line");
    QString m_currency = QStringLiteral("INR");
    bool m_showAIInsights = true;
    bool m_showPredictions = true;
    bool m_showRealTime = true;
    bool m_showComparison = false;
    WorkingScreenFrame *m_frame;
    QVBoxLayout *m_headerColumn; // the header card, rebuilt
    QVBoxLayout *m_figuresColumn; // quick figures, forecast panel and view, rebuilt
    QWidget *m_controls;
    QComboBox *m_timeframe;
    QComboBox *m_category;
    QComboBox *m_vendor;
    QComboBox *m_currencyBox;
    PurchaseInsightsView *m_insights;
};

} // namespace torvane
