#pragma once

#include "core/row.h"
#include "services/analytics/sales_analytics_figures.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class Clock;
class SalesAssistantBox;
class WorkingScreenFrame;

// The sales analytics page: four headline figures, the control panel, the assistant box, the
// stats row and the view chosen (the Dashboard, or a placeholder). The figures of the chosen
// timeframe and category are loaded when it opens and again when either changes. It writes
// nothing.
class SalesAnalytics : public QWidget
{
    Q_OBJECT

public:
    static const QStringList kViews;
    static const QStringList kTimeframes;

    explicit SalesAnalytics(
        const Row &organization, Clock *clock = nullptr, QWidget *parent = nullptr);

    static void registerDestination();

    WorkingScreenFrame *frame() const { return m_frame; }
    bool isLoaded() const { return m_loaded; }
    const SalesAnalyticsFigures &figures() const { return m_figures; }
    SalesAssistantBox *assistant() const { return m_assistant; }

signals:
    void loaded();

private:
    QWidget *buildBody();
    QWidget *headerCard();
    QWidget *loadingCard();
    QWidget *controlPanel();
    QWidget *selectedView();
    void load();
    void refresh();
    void fillCategories();
    void expandRows();
    void showAllRows();

    Clock *m_clock;
    SalesAnalyticsFigures::Filter m_filter;
    SalesAnalyticsFigures m_figures;
    bool m_loaded = false;
    bool m_loading = false;
    bool m_reloadWanted = false;
    QString m_view = QStringLiteral("Dashboard");
    QString m_chartType = QStringLiteral("Line");
    bool m_showAIInsights = true;
    bool m_showAllRows = false;
    bool m_expandingRows = false;
    bool m_rowsRead = true;
    bool m_secondPassed = false;
    WorkingScreenFrame *m_frame;
    QVBoxLayout *m_headerColumn;
    QVBoxLayout *m_figuresColumn;
    QComboBox *m_category = nullptr;
    SalesAssistantBox *m_assistant = nullptr;
};

} // namespace torvane
