/*
 * Runs the stock analytics screen: it holds the chosen period and category, has the figures loaded
 * through runAsync() and rebuilds the sections from them. A new period or an applied category ends
 * in load(), which counts the run in m_loading and calls refresh() both before the run and when
 * its result lands. refresh() shows either the progress bar or the content, and makes the sections
 * only when no run is left. The header and the product list are built once and stay; the sections
 * between them are remade.
 */
#include "ui/analytics/stock_analytics.h"

#include "core/clock.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/analytics_dashboard_frame.h"
#include "ui/analytics/analytics_period_bar.h"
#include "ui/analytics/stock_analytics_sections.h"
#include "ui/analytics/stock_list_section.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/clear_layout.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/masters/window_product_management.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/date_picker_bottom_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QToolButton *toolButton(const QString &name, const QString &glyph, const QString &tip)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

QComboBox *settingsBox(QVBoxLayout *column, const QString &label, const QString &name,
    const QStringList &items, const QString &current)
{
    column->addWidget(AnalysisStyle::lookLabel(label, {}, "analysisLabel"));
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    // indexOf() gives -1 for a text that is not among the items, and the maximum turns that into
    // 0. A category missing from the current list therefore opens on the first entry, while one
    // found at 3 stays at 3.
    box->setCurrentIndex(std::max<int>(0, int(items.indexOf(current))));
    column->addWidget(box);
    return box;
}

} // namespace

// The texts are both what the period box shows and what the code compares: choosePeriod() looks
// for "Custom" and periodOf() for the others, so a text changed here has to change there too.
const QStringList StockAnalytics::kPeriods {
    "Today", "This Week", "This Month", "This Year", "Custom"};

StockAnalytics::StockAnalytics(const Row &organization, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_clock(Clock::orSystem(clock))
{
    // Set before load(), which copies m_period into its run.
    m_period = periodOf(m_selectedPeriod, m_clock->now().date());
    // buildBody() runs while the arguments are made, so the progress bar, the content, the
    // sections' layout and the list exist by the time load() calls refresh(), which uses them
    // unchecked.
    m_frame = AnalyticsDashboardFrame::install(this, "stockAnalytics", "analysisScreen",
        organization, QStringLiteral("Stock Analytics"), buildBody());
    load();
}

void StockAnalytics::registerDestination()
{
    DestinationRegistry::registerDestination(QStringLiteral("StockAnalytics"),
        [](const DestinationArgs &args) { return new StockAnalytics(args.organization); });
}

// "Today" and "This Year" are worked out here; other names go to the period bar, and the last day
// of the range it returns is replaced by today. On 15 May, "This Year" runs from 1 January to 15
// May. A name the bar has no range for gives nullopt.
std::optional<DateRange> StockAnalytics::periodOf(const QString &period, const QDate &today)
{
    if (period == QLatin1String("Today"))
        return DateRange {today, today};
    if (period == QLatin1String("This Year"))
        return DateRange {QDate(today.year(), 1, 1), today};
    if (auto range = AnalyticsPeriodBar::periodOf(period, {}, {}, today)) {
        range->to = today;
        return range;
    }
    return std::nullopt;
}

QWidget *StockAnalytics::buildBody()
{
    auto *body = new QWidget;
    auto *stack = new QVBoxLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    auto *progress = new QProgressBar;
    // A range of 0 to 0 makes Qt show a busy bar without a percentage, as the run reports no
    // progress.
    progress->setRange(0, 0);
    progress->setMaximumWidth(240);
    m_progress = new QWidget;
    m_progress->setObjectName("stockLoading");
    auto *centre = new QVBoxLayout(m_progress);
    centre->addStretch(1);
    centre->addWidget(progress, 0, Qt::AlignHCenter);
    centre->addStretch(1);
    // The bar and the scroll area share this layout, and refresh() shows one and hides the other.
    stack->addWidget(m_progress);

    const auto [scroll, content, column]
        = AnalyticsDashboardFrame::body(QStringLiteral("stockAnalyticsScroll"), {}, 20);
    m_content = scroll;
    column->addWidget(headerSection());
    m_sections = new QVBoxLayout;
    m_sections->setSpacing(24);
    column->addLayout(m_sections);
    m_list = new StockListSection;
    // The navigator is looked up when the request comes, not while the page is being built; where
    // none is found the request does nothing.
    connect(m_list, &StockListSection::addProductsRequested, this, [this] {
        if (Navigator *navigator = Navigator::of(this))
            navigator->push(new WindowProductManagement(m_organization));
    });
    column->addWidget(m_list);
    column->addStretch(1);
    scroll->setWidget(content);
    stack->addWidget(scroll);
    return body;
}

QWidget *StockAnalytics::headerSection()
{
    auto *card = new QFrame;
    card->setObjectName("stockHeader");
    card->setProperty("look", "whitePanel");
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(20, 16, 20, 16);
    QLabel *icon = AnalysisStyle::lookLabel(QStringLiteral("📦"), {}, "analysisLargeGlyph");
    AnalysisCard::applyTile(icon, AnalysisStyle::blue(), "wash", 12);
    icon->setFixedSize(48, 48);
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon);
    auto *titles = new QVBoxLayout;
    titles->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("Stock Analytics"), "stockTitle", "analysisValue"));
    titles->addWidget(AnalysisStyle::lookLabel(
        QStringLiteral("Comprehensive stock analysis and insights"), {}, "muted"));
    row->addLayout(titles, 1);
    m_periodBox = new QComboBox;
    m_periodBox->setObjectName("stockPeriod");
    m_periodBox->addItems(kPeriods);
    m_periodBox->setCurrentText(m_selectedPeriod);
    // activated comes from the user's choice alone, and also when the current entry is picked
    // again, so a second "Custom" opens the date picker once more.
    connect(m_periodBox, &QComboBox::activated, this,
        [this] { choosePeriod(m_periodBox->currentText()); });
    row->addWidget(m_periodBox);
    QToolButton *exportButton = toolButton("stockExport", QStringLiteral("⤓"), "Export Data");
    connect(exportButton, &QToolButton::clicked, this, &StockAnalytics::showExportOptions);
    row->addWidget(exportButton);
    QToolButton *settings = toolButton("stockSettings", QStringLiteral("⚙"), "Analytics Settings");
    connect(settings, &QToolButton::clicked, this, &StockAnalytics::showSettings);
    row->addWidget(settings);
    QToolButton *reload = toolButton("stockRefresh", QStringLiteral("⟳"), "Refresh Data");
    connect(reload, &QToolButton::clicked, this, &StockAnalytics::load);
    row->addWidget(reload);
    return card;
}

void StockAnalytics::choosePeriod(const QString &period)
{
    m_selectedPeriod = period;
    // m_period keeps its former range until the picker returns a new one, so nothing is loaded
    // yet.
    if (period == QLatin1String("Custom"))
        return pickCustomPeriod();
    m_period = periodOf(period, m_clock->now().date());
    load();
}

void StockAnalytics::pickCustomPeriod()
{
    const QDate today = m_clock->now().date();
    // Opens on the range in use, or on the month holding today when there is none, and limits the
    // choice to the days from kEarliest to today.
    BottomSheet *sheet
        = DatePickerBottomSheet::showRange(this, m_period.value_or(DateRange::monthHolding(today)),
            QStringLiteral("Period"), {AnalyticsPeriodBar::kEarliest, today});
    if (!sheet)
        return;
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &picked) {
        // A sheet that finishes without a valid date range leaves the period and the figures as
        // they are.
        if (!picked.canConvert<DateRange>() || !picked.isValid())
            return;
        m_period = picked.value<DateRange>();
        load();
    });
}

void StockAnalytics::showSettings()
{
    auto *content = new QWidget;
    content->setObjectName("stockSettingsDialog");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(8);
    column->addWidget(
        AnalysisStyle::lookLabel(QStringLiteral("Analytics Settings"), {}, "analysisStat"));
    QComboBox *valuation = settingsBox(column, "Valuation Method", "stockValuation",
        {"Weighted Average", "FIFO", "LIFO"}, "Weighted Average");
    // Entry 0 is the one valuation that can stay chosen. Another one brings the message and the
    // box returns to 0; setting the index from code does not emit activated, so this handler is
    // not entered again.
    connect(valuation, &QComboBox::activated, content, [this, valuation] {
        if (valuation->currentIndex() == 0)
            return;
        MessageComponent::nothingDone(this,
            QStringLiteral("%1 valuation (the books keep weighted-average cost only)")
                .arg(valuation->currentText()));
        valuation->setCurrentIndex(0);
    });
    // The choices come from the figures of the last successful load, after the entry that stands
    // for no filter.
    QComboBox *category = settingsBox(column, "Category Filter", "stockCategory",
        QStringList {"All Categories"} + m_figures.categories, m_category);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("stockSettingsCancel");
    auto *apply = new QPushButton(QStringLiteral("Apply"));
    apply->setObjectName("stockSettingsApply");
    actions->addWidget(cancel);
    actions->addWidget(apply);
    column->addLayout(actions);
    connect(cancel, &QPushButton::clicked, content,
        [content] { BottomSheet::of(content)->finish(false); });
    // The choice is read before the sheet is finished, since the box is part of that sheet.
    // m_category is written here and not while the user browses the box, so Cancel has nothing to
    // undo.
    connect(apply, &QPushButton::clicked, content, [this, content, category] {
        m_category = category->currentText();
        BottomSheet::of(content)->finish(true);
        load();
    });
    BottomSheet::open(
        this, content, {.placement = BottomSheet::Placement::Center, .maxWidth = 420});
}

void StockAnalytics::showExportOptions()
{
    auto *content = new QWidget;
    content->setObjectName("stockExportSheet");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 16);
    for (const auto &[name, label, what] :
        {std::tuple {"exportPdf", "📄 Export as PDF", "PDF export"},
            {"exportExcel", "📊 Export as Excel", "Excel export"},
            {"shareReport", "🔗 Share Report", "Sharing the report"}}) {
        auto *entry = new QPushButton(QString::fromUtf8(label));
        entry->setObjectName(QString::fromLatin1(name));
        entry->setFlat(true);
        // The init-capture copies the structured binding into the handler. It is a pointer to a
        // string literal, so it stays valid after the loop has ended.
        connect(entry, &QPushButton::clicked, content, [this, content, what = what] {
            BottomSheet::of(content)->finish(true);
            MessageComponent::nothingDone(this, QString::fromLatin1(what));
        });
        column->addWidget(entry);
    }
    BottomSheet::open(this, content);
}

void StockAnalytics::showProductDetails(const Row &product)
{
    QWidget *content = StockAnalyticsSections::details(product);
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName("stockDetailsClose");
    connect(close, &QPushButton::clicked, content,
        [content] { BottomSheet::of(content)->finish(true); });
    // The cast relies on details() giving its content a QGridLayout. The item count serves as a
    // row number that is sure to be free: a title and seven pairs of labels make 15 items, while
    // the rows in use end at 7.
    static_cast<QGridLayout *>(content->layout())
        ->addWidget(close, content->layout()->count(), 1, Qt::AlignRight);
    BottomSheet::open(
        this, content, {.placement = BottomSheet::Placement::Center, .maxWidth = 420});
}

void StockAnalytics::refresh()
{
    m_progress->setVisible(m_loading > 0);
    m_content->setVisible(m_loading == 0);
    // The sections are made from the figures that land, not again behind the progress bar.
    if (m_loading > 0)
        return;
    // The former sections go first, or the new ones would be added below them.
    clearLayout(m_sections);
    const Row summary = m_figures.analytics.value(QStringLiteral("summary")).toMap();
    const QVariantList products
        = m_figures.analytics.value(QStringLiteral("productAnalytics")).toList();
    m_sections->addWidget(StockAnalyticsSections::keyMetrics(summary));
    m_sections->addWidget(StockAnalyticsSections::charts(m_figures));
    m_sections->addWidget(StockAnalyticsSections::performance(m_figures));
    m_sections->addWidget(StockAnalyticsSections::movement(m_figures));
    // The details open from the event loop once the click has been handled, not from inside the
    // button's own signal. The product is copied into the queued call because the reference may
    // not outlive the click.
    m_sections->addWidget(StockAnalyticsSections::topProducts(products, [this](const Row &product) {
        QMetaObject::invokeMethod(
            this, [this, product] { showProductDetails(product); }, Qt::QueuedConnection);
    }));
    m_sections->addWidget(StockAnalyticsSections::alerts(summary));
    m_list->setProducts(products);
}

void StockAnalytics::load()
{
    // A count rather than a flag, since runs may overlap. Two quick presses of Refresh make it 2;
    // the first result brings it to 1 and refresh() stops at the progress bar, and the second
    // brings it to 0 and the sections are made.
    ++m_loading;
    refresh();
    // The run works on copies of the period, category and day, so choices made on the page
    // meanwhile do not reach it.
    const std::optional<DateRange> period = m_period;
    // The box's entry for no filter is a label, not a category, so it is turned into a blank one.
    const QString category = m_category == QLatin1String("All Categories") ? QString() : m_category;
    const QDate today = m_clock->now().date();
    runAsync(
        this,
        [period, category, today] { return StockAnalyticsFigures::load(period, category, today); },
        [this](const AsyncResult<StockAnalyticsFigures> &result) {
            --m_loading;
            // A failed run keeps the former figures, and the sections are made from those again.
            // loaded() is emitted after a failure too.
            if (result.ok())
                m_figures = result.value();
            refresh();
            emit loaded();
        });
}

} // namespace torvane
