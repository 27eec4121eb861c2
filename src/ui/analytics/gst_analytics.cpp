/*
 * Runs the GST analysis screen: it loads figures asynchronously, keeps them beside the user's
 * selection and redraws the sections from those members. A choice in the filters goes through
 * selectionChanged(); if it needs new data, queryFor() turns the selection into a query,
 * loadGstData() runs it and install() derives the summary, the comparison and the register rows.
 * rebuild() then pushes all this into the widgets, so the members must be set before it is called.
 * Products and filing state load separately and redraw just the part that shows them. The PDF
 * export uses the same summary and rows as the screen.
 */
#include "ui/analytics/gst_analytics.h"

#include "core/organization_map.h"
#include "services/documents/unified_sharing_service.h"
#include "services/gst/gst_analytics_periods.h"
#include "services/gst/gst_analytics_report.h"
#include "services/gst/gst_usage_register.h"
#include "services/stock/product_service.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/gst_compliance_section.h"
#include "ui/analytics/gst_product_section.h"
#include "ui/analytics/gst_summary_section.h"
#include "ui/analytics/gst_usage_register_view.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/view_fade.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/showcase_frame.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace torvane {

namespace {

QComboBox *headerList(const QString &name, const QStringList &entries)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(entries);
    return box;
}

// Empties a layout that is about to be refilled. takeAt() hands over the item, so it is deleted
// here, apart from its widget. Widgets inside a nested layout would be left in place, so the
// layouts given here hold their widgets directly.
void clearLayout(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        // Out of the tree at once, gone once the event being handled is done with it.
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
}

// The products and the GST figures are read from the organization's data folder.
bool hasDataFolder(const Row &organization)
{
    return !OrganizationMap::text(organization, OrganizationMap::kDataPath).isEmpty();
}

// Fills only the two tax totals and lets summary() do the arithmetic, so the earlier period is
// totalled by the same rules as the current one.
Row totalsOf(const GstTaxes &output, const GstTaxes &input)
{
    GstAnalyticsFigures figures;
    figures.output = output;
    figures.input = input;
    return figures.summary();
}

} // namespace

// The periods and their first entries go into m_selection before buildBody(), which hands it to
// the filters. The loads come last, since their callbacks draw on sections that buildBody()
// creates. loadProducts() precedes the first rebuild() so that its loading flag is already set
// when the filters are drawn.
GSTAnalytics::GSTAnalytics(const Row &organization, bool isSidebarCollapsed,
    std::function<void(bool)> onToggleSidebar, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_onToggleSidebar(std::move(onToggleSidebar))
    , m_summary(GstAnalyticsFigures().summary())
    , m_chooser([](QWidget *parent, const QString &suggested) {
        // An empty path means the dialog was cancelled; exportPdf() relies on that.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(parent, QStringLiteral("Save GST Analytics PDF"),
            folder + u'/' + suggested, QStringLiteral("PDF files (*.pdf)"));
    })
{
    setObjectName("gstAnalytics");
    m_selection.months = GstAnalyticsPeriods::months(m_today);
    m_selection.financialYears = GstAnalyticsPeriods::financialYears(m_today);
    m_selection.month = m_selection.months.value(0);
    m_selection.financialYear = m_selection.financialYears.value(0);
    // The screen keeps its own flag; the opener's toggle is not called from here.
    m_frame = new ShowcaseFrame(
        organization, isSidebarCollapsed, {}, QStringLiteral("GST Analytics"), buildBody(), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    loadProducts();
    loadFiling();
    // A load draws the screen as it starts; without one, the screen is drawn here.
    if (!hasDataFolder(m_organization))
        rebuild();
    loadGstData(false);
}

void GSTAnalytics::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("GSTAnalytics"), [](const DestinationArgs &args) {
            return new GSTAnalytics(args.organization, args.isCollapsed, args.onToggleSidebar);
        });
}

// Creates the lasting sections once, and rebuild() fills them. The top items and the product card
// get just a layout here, because rebuild() replaces those widgets on every pass.
QWidget *GSTAnalytics::buildBody()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName("gstAnalyticsScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName("gstAnalyticsContent");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    column->addWidget(headerSection());
    m_filters
        = new GstAnalyticsFilters(m_selection, [this](bool reload) { selectionChanged(reload); });
    column->addWidget(m_filters);
    m_summarySection = new GstSummarySection;
    column->addWidget(m_summarySection);
    m_topItems = new QVBoxLayout;
    column->addLayout(m_topItems);
    // A new order re-sorts the usage already loaded, so no query is run. The order is also stored,
    // as install() and the PDF use it later.
    m_register = new GstUsageRegisterView({.sorted =
                                               [this](const QString &order) {
                                                   m_selection.usageOrder = order;
                                                   m_registerRows = GstUsageRegister::rows(
                                                       m_figures.usage, order);
                                                   rebuild();
                                               },
        .exported = [this](const QString &option) { exportOption(option); }});
    column->addWidget(m_register);
    m_productHolder = new QVBoxLayout;
    column->addLayout(m_productHolder);
    m_compliance = new GstComplianceSection;
    column->addWidget(m_compliance);
    column->addStretch(1);
    scroll->setWidget(content);
    fadeInView(scroll, 800, QEasingCurve::OutCubic);
    return scroll;
}

QWidget *GSTAnalytics::headerSection()
{
    auto *header = new QWidget;
    header->setObjectName("gstHeaderSection");
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QVBoxLayout;
    titles->addWidget(AnalysisStyle::lookLabel("GST Analytics", "gstTitle", "analysisValue"));
    titles->addWidget(AnalysisStyle::lookLabel(
        "Comprehensive GST analysis and compliance tracking", "gstSubtitle", "muted"));
    row->addLayout(titles);
    row->addStretch(1);
    m_headerTimeframe = headerList("gstHeaderTimeframe", GstAnalyticsSelection::kTimeframes);
    // activated fires for a user's pick, not for the text that rebuild() sets, so this can't loop.
    connect(m_headerTimeframe, &QComboBox::activated, this, [this](int index) {
        m_selection.timeframe = m_headerTimeframe->itemText(index);
        rebuild();
    });
    m_headerGstType = headerList("gstHeaderGstType", {"All", "CGST", "SGST", "IGST"});
    connect(m_headerGstType, &QComboBox::activated, this,
        [this](int index) { m_selection.gstType = m_headerGstType->itemText(index); });
    m_headerReturnType = headerList(
        "gstHeaderReturnType", {"GSTR-1", "GSTR-2A", "GSTR-2B", "GSTR-3B", "GSTR-4", "GSTR-9"});
    m_headerReturnType->setProperty("look", "accentList");
    connect(m_headerReturnType, &QComboBox::activated, this,
        [this](int index) { m_selection.returnType = m_headerReturnType->itemText(index); });
    m_refresh = new QPushButton(QStringLiteral("⟳"));
    m_refresh->setObjectName("gstRefresh");
    m_refresh->setToolTip(QStringLiteral("Refresh"));
    m_refresh->setFixedSize(36, 36);
    m_refresh->setAccessibleName(QStringLiteral("Refresh"));
    m_refresh->setProperty("look", "refreshButton");
    connect(m_refresh, &QPushButton::clicked, this, &GSTAnalytics::refresh);
    for (QWidget *control :
        QList<QWidget *> {m_headerTimeframe, m_headerGstType, m_headerReturnType, m_refresh})
        row->addWidget(control);
    return header;
}

// Reads the filing state and the figures again, but not the products. Passing true makes the load
// report its outcome.
void GSTAnalytics::refresh()
{
    loadFiling();
    loadGstData(true);
}

void GSTAnalytics::loadProducts()
{
    if (!hasDataFolder(m_organization))
        return;
    m_loadingProducts = true;
    runAsync(
        this, [] { return ProductService::getAllProducts(); },
        [this](const AsyncResult<RowList> &result) {
            // A failed read gives an empty list, and the flag is cleared either way so that the
            // filters aren't told of a load that has ended.
            m_products = result.valueOr({});
            m_loadingProducts = false;
            // Only the product list shows them; the rest stays as it was drawn.
            m_filters->refresh(m_products, m_loadingProducts);
        });
}

void GSTAnalytics::loadFiling()
{
    const QString organizationId = OrganizationMap::text(m_organization, OrganizationMap::kId);
    runAsync(
        this,
        [organizationId, now = m_today] {
            return GstAnalyticsService::filingState(organizationId, now);
        },
        [this](const AsyncResult<GstFilingState> &result) {
            // A failed read also sets m_filingRead and is passed on as an empty m_filing. Until
            // the first answer, rebuild() leaves the compliance cards alone.
            m_filing = result.ok() ? std::optional(result.value()) : std::nullopt;
            m_filingRead = true;
            // Only the compliance cards show the filing; the rest stays as it was drawn.
            m_compliance->show(m_summary, m_filing);
        });
}

// Maps the selection to a query. A direction other than "Input" or "Output" keeps the query's
// default, and so do the fields that belong to a timeframe that isn't chosen.
GstAnalyticsQuery GSTAnalytics::queryFor(const GstAnalyticsSelection &s)
{
    GstAnalyticsQuery query;
    if (s.direction == QLatin1String("Input"))
        query.direction = GstAnalyticsQuery::Direction::input;
    else if (s.direction == QLatin1String("Output"))
        query.direction = GstAnalyticsQuery::Direction::output;
    std::optional<GstAnalyticsPeriods::Days> days;
    // days is assigned inside the condition, so an unresolved period counts as no match: "Monthly"
    // with a month that month() can't resolve fails here, fails the "Yearly" test too, and leaves
    // from, to and previous at their defaults. A match sets the comparison period as well.
    if (s.timeframe == QLatin1String("Monthly") && (days = GstAnalyticsPeriods::month(s.month)))
        query.previous = GstAnalyticsPeriods::monthBefore(*days);
    else if (s.timeframe == QLatin1String("Yearly")
        && (days = GstAnalyticsPeriods::financialYear(s.financialYear)))
        query.previous = GstAnalyticsPeriods::yearBefore(*days);
    if (days) {
        query.from = days->first;
        query.to = days->second;
    }
    if (s.timeframe == QLatin1String("Custom Date")) {
        query.from = s.customStart;
        query.to = s.customEnd;
    }
    if (s.timeframe == QLatin1String("Product Wise")) {
        query.productWise = true;
        query.product = s.product;
    }
    return query;
}

void GSTAnalytics::loadGstData(bool announce)
{
    if (!hasDataFolder(m_organization)) {
        if (announce)
            MessageComponent::nothingDone(this, QStringLiteral("Refreshing without a data folder"));
        return;
    }
    // Each load takes the next number. If load 1 is running when a filter starts load 2, m_loadId
    // is 2; the reply to 1 then returns without touching m_loading, so the refresh button stays
    // disabled until the reply to 2.
    const int id = ++m_loadId;
    m_loading = true;
    rebuild();
    const GstAnalyticsQuery query = queryFor(m_selection);
    runAsync(
        this, [loader = m_loader, query] { return loader(query); },
        [this, id, announce](const AsyncResult<GstAnalyticsFigures> &result) {
            // A load overtaken by a later one leaves the screen to that one.
            if (id != m_loadId)
                return;
            m_loading = false;
            // On failure nothing is installed and the previous figures stay on screen.
            if (result.ok())
                install(result.value());
            if (announce && result.ok())
                MessageComponent::success(this, QStringLiteral("GST data refreshed!"));
            else if (announce)
                MessageComponent::error(
                    this, QStringLiteral("GST data could not be refreshed: ") + result.error());
            rebuild();
            // Comes after the redraw, so a listener finds the screen up to date; a failed load
            // emits it too.
            emit loaded();
        });
}

void GSTAnalytics::install(const GstAnalyticsFigures &figures)
{
    m_figures = figures;
    m_summary = figures.summary();
    // Cleared first so that a load without an earlier period doesn't keep the last comparison;
    // both sides are needed to form one.
    m_previous.reset();
    if (figures.previousOutput && figures.previousInput)
        m_previous = totalsOf(*figures.previousOutput, *figures.previousInput);
    // Uses the order chosen by now, which may have changed while the load ran.
    m_registerRows = GstUsageRegister::rows(figures.usage, m_selection.usageOrder);
}

void GSTAnalytics::selectionChanged(bool reload)
{
    // Draws at once, since a choice may need no reload, and a reload without a data folder returns
    // before drawing.
    rebuild();
    if (reload)
        loadGstData(false);
}

void GSTAnalytics::rebuild()
{
    for (const auto &[box, value] :
        {std::pair {m_headerTimeframe, m_selection.timeframe},
            {m_headerGstType, m_selection.gstType}, {m_headerReturnType, m_selection.returnType}}) {
        // Keeps the box from signalling while it is brought in line with the selection. A value
        // the list doesn't hold leaves the box as it is.
        const QSignalBlocker quiet(box);
        box->setCurrentText(value);
    }
    m_refresh->setEnabled(!m_loading);
    m_refresh->setText(m_loading ? QStringLiteral("…") : QStringLiteral("⟳"));
    m_filters->refresh(m_products, m_loadingProducts);
    m_summarySection->show({.summary = m_summary,
        .previous = m_previous,
        .trend = m_figures.trend(m_today),
        .loading = m_loading,
        .today = m_today});
    clearLayout(m_topItems);
    m_topItems->addWidget(GstProductSection::topItems(m_summary, m_previous));
    m_register->show(m_registerRows, m_selection.usageOrder);
    // Cleared before the test, so leaving "Product Wise" removes the card.
    clearLayout(m_productHolder);
    if (m_selection.timeframe == QLatin1String("Product Wise") && m_selection.product)
        m_productHolder->addWidget(GstProductSection::product(*m_selection.product, m_figures));
    if (m_filingRead)
        m_compliance->show(m_summary, m_filing);
}

void GSTAnalytics::exportOption(const QString &option)
{
    if (option == QLatin1String("pdf"))
        return exportPdf();
    const std::pair<const char *, const char *> idle[] = {{"print", "Printing the GST data"},
        {"gmail", "Sending the GST report by Gmail"}, {"community", "Sharing to Zamko Community"},
        {"download", "Downloading the GST data as Excel"}};
    for (const auto &[key, what] : idle)
        if (option == QLatin1String(key))
            MessageComponent::nothingDone(this, QString::fromLatin1(what));
}

// Renders before asking for a path, so a failed rendering ends without a dialog. It draws on the
// summary and rows already held and starts no new load.
void GSTAnalytics::exportPdf()
{
    MessageComponent::info(this, QStringLiteral("Generating PDF..."));
    QByteArray pdf;
    try {
        pdf = GstAnalyticsReport::render({.timeframe = m_selection.timeframe,
            .month = m_selection.month,
            .product = m_selection.product.value_or(QString()),
            .sortOrder = m_selection.usageOrder,
            .summary = m_summary,
            .rows = m_registerRows,
            .generated = QDateTime::currentDateTime()});
    } catch (const std::exception &error) {
        MessageComponent::error(this, QStringLiteral("Error generating PDF: ") + error.what());
        return;
    }
    const QString path = m_chooser(this, GstAnalyticsReport::suggestedName(m_today));
    if (path.isEmpty()) {
        MessageComponent::info(this, QStringLiteral("No file was chosen; the PDF was not saved."));
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failure
    // before that leaves an existing file as it was. A short write counts as a failure: 600 bytes
    // written of 1,000 differs from pdf.size(), and commit() isn't reached.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        MessageComponent::error(
            this, QStringLiteral("Error generating PDF: ") + file.errorString());
        return;
    }
    QWidget *message
        = MessageComponent::success(this, QStringLiteral("PDF saved to: ") + path, 4000);
    // The path is captured by value, because the action runs after this method has returned.
    MessageComponent::addAction(message, QStringLiteral("Open"),
        [path] { UnifiedSharingService::openUrl(QUrl::fromLocalFile(path)); });
}

} // namespace torvane
