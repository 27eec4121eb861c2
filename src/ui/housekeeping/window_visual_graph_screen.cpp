/*
 * Shows an organization's sales and purchase totals on a graph canvas, with a spinner in its place
 * until the figures arrive. The constructor builds the header and a two-page stack, then starts
 * loadTotals, which reads the summary through runAsync. The callback fills the two cards, switches
 * the stack to the canvas and announces the end with loaded(). Both pages must exist before the
 * load starts, because the callback writes to them.
 */
#include "ui/housekeeping/window_visual_graph_screen.h"

#include "core/number_text.h"
#include "core/organization_map.h"
#include "services/organization/organization_stats_service.h"
#include "ui/foundation/run_async.h"
#include "ui/housekeeping/graph_canvas.h"
#include "ui/housekeeping/graph_card.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/global_header.h"

#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace torvane {

WindowVisualGraphScreen::WindowVisualGraphScreen(const Row &organization, bool isCollapsed,
    std::function<void(bool)> onToggleSidebar, QWidget *parent)
    : QWidget(parent)
{
    Q_UNUSED(isCollapsed);
    setObjectName(QStringLiteral("windowVisualGraphScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "page");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new GlobalHeader(organization, false, std::move(onToggleSidebar),
        QStringLiteral("Visual Analytics"), false, this));

    // The stack shows the page added first, so the waiting page goes in before the canvas.
    m_pages = new QStackedWidget(this);
    auto *waiting = new QWidget(m_pages);
    auto *center = new QVBoxLayout(waiting);
    auto *spinner = new QProgressBar(waiting);
    spinner->setObjectName(QStringLiteral("visualGraphLoading"));
    // A range of 0 to 0 turns the bar into a busy indicator without a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(200);
    center->addWidget(spinner, 0, Qt::AlignCenter);
    m_pages->addWidget(waiting);
    m_canvas = new GraphCanvas(m_pages);
    m_pages->addWidget(m_canvas);
    column->addWidget(m_pages, 1);
    loadTotals(organization.value(OrganizationMap::kDataPath).toString());
}

void WindowVisualGraphScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowVisualGraphScreen"), [](const DestinationArgs &args) {
            return new WindowVisualGraphScreen(
                args.organization, args.isCollapsed, args.onToggleSidebar);
        });
}

// The data path is captured by value, so the read does not depend on the caller's string.
void WindowVisualGraphScreen::loadTotals(const QString &dataPath)
{
    runAsync(
        this, [dataPath] { return OrganizationStatsService::getFinancialSummary(dataPath); },
        [this](const AsyncResult<Row> &result) {
            // A failed read becomes an empty row, whose missing totals convert to 0, so both cards
            // then show a zero amount and the canvas still opens.
            const Row summary = result.valueOr({});
            m_canvas->salesCard()->setAmount(NumberText::indianRupees(
                summary.value(QStringLiteral("totalSalesAmount")).toDouble()));
            m_canvas->purchaseCard()->setAmount(NumberText::indianRupees(
                summary.value(QStringLiteral("totalPurchaseAmount")).toDouble()));
            m_loading = false;
            m_pages->setCurrentWidget(m_canvas);
            emit loaded();
        });
}

} // namespace torvane
