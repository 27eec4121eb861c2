#pragma once

#include "core/row.h"
#include "services/gst/gst_analytics_service.h"
#include "ui/analytics/gst_analytics_filters.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class GstAnalyticsFilters;
class GstComplianceSection;
class GstSummarySection;
class GstUsageRegisterView;
class ShowcaseFrame;

// The GST analytics: the organization's output and input GST by period, product and direction,
// the six-month trend, the GST usage register, alerts and the state of the stored returns, and
// the PDF report. Figures come from GstAnalyticsService; each load builds its figures apart and
// only the latest load's are shown. It writes nothing but the report the user saves.
//
//   navigator->push(new GSTAnalytics(organization, collapsed, onToggle));
class GSTAnalytics : public QWidget
{
    Q_OBJECT

public:
    // Asks where to save the report; an empty path is a cancel.
    using SaveChooser = std::function<QString(QWidget *parent, const QString &suggested)>;

    GSTAnalytics(const Row &organization, bool isSidebarCollapsed,
        std::function<void(bool)> onToggleSidebar, QWidget *parent = nullptr);

    static void registerDestination();

    void setSaveChooser(SaveChooser chooser) { m_chooser = std::move(chooser); }
    // What a load runs on the thread pool; GstAnalyticsService::load unless replaced.
    using Loader = std::function<GstAnalyticsFigures(const GstAnalyticsQuery &)>;
    void setLoader(Loader loader) { m_loader = std::move(loader); }
    // Loads again as the refresh control does.
    void refresh();
    const GstAnalyticsSelection &selection() const { return m_selection; }
    const GstAnalyticsFigures &figures() const { return m_figures; }
    const RowList &registerRows() const { return m_registerRows; }
    bool isLoading() const { return m_loading; }
    ShowcaseFrame *frame() const { return m_frame; }

    // The service question the current selection asks.
    static GstAnalyticsQuery queryFor(const GstAnalyticsSelection &selection);

signals:
    // After a load ended, installed or not.
    void loaded();

private:
    QWidget *buildBody();
    QWidget *headerSection();
    void loadProducts();
    void loadFiling();
    void loadGstData(bool announce);
    void install(const GstAnalyticsFigures &figures);
    void selectionChanged(bool reload);
    void rebuild();
    void exportOption(const QString &option);
    void exportPdf();

    Row m_organization;
    // The day the screen opened on: its month lists, trend and report name follow it.
    QDate m_today = QDate::currentDate();
    std::function<void(bool)> m_onToggleSidebar; // kept; the frame toggles its own sidebar
    GstAnalyticsSelection m_selection;
    GstAnalyticsFigures m_figures;
    Row m_summary;
    std::optional<Row> m_previous;
    std::optional<GstFilingState> m_filing;
    // The compliance cards wait for the first read of the stored returns, so that they never
    // say the returns could not be read before they were.
    bool m_filingRead = false;
    RowList m_registerRows;
    RowList m_products;
    bool m_loadingProducts = false;
    bool m_loading = false;
    int m_loadId = 0;
    SaveChooser m_chooser;
    Loader m_loader
        = [](const GstAnalyticsQuery &query) { return GstAnalyticsService::load(query); };

    ShowcaseFrame *m_frame;
    QComboBox *m_headerTimeframe = nullptr;
    QComboBox *m_headerGstType = nullptr;
    QComboBox *m_headerReturnType = nullptr;
    QPushButton *m_refresh = nullptr;
    GstAnalyticsFilters *m_filters = nullptr;
    GstSummarySection *m_summarySection = nullptr;
    QVBoxLayout *m_topItems = nullptr;
    GstUsageRegisterView *m_register = nullptr;
    QVBoxLayout *m_productHolder = nullptr;
    GstComplianceSection *m_compliance = nullptr;
};

} // namespace torvane
