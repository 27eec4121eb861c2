/*
 * Lays out the day book page and feeds its two views from one set of figures. The constructor
 * builds the title bar, range card, view switch and view stack, and leaves loading until after the
 * first frame. When loadData ends, the figures go to the widgets view, and to the charts if they
 * exist by then. The charts are made on demand, and makeCharts brings new ones up to the page's
 * present state through showCharts. The chosen range and period are stored on the page and take no
 * part in the load.
 */
#include "ui/reports/book_report_screen.h"

#include "core/clock.h"
#include "core/console.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/lazy_page.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/sheet_header.h"
#include "ui/masters/master_screen_lifecycle.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/reports/day_book_chart_view.h"
#include "ui/reports/day_book_widgets_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Writes day and month without leading zeros, so 5 March 2024 becomes 5/3/2024.
QString dayWritten(const QDate &day)
{
    return day.toString(QStringLiteral("d/M/yyyy"));
}

QToolButton *barButton(const QString &glyph, const QString &tip, const char *objectName)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(objectName));
    button->setText(glyph);
    button->setToolTip(tip);
    // The button's text is a bare glyph, so the tip also serves as the name that assistive tools
    // read out.
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    return button;
}

// Prefers the clock of the Navigator around the widget and falls back to the system clock when the
// widget stands in none.
Clock *clockOf(const QWidget *widget)
{
    const Navigator *navigator = Navigator::of(widget);
    return navigator ? navigator->clock() : Clock::system();
}

} // namespace

BookReportScreen::BookReportScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("bookReportScreen");
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(titleBar());

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    column->addWidget(rangeSelector());
    column->addWidget(viewSwitch());
    m_views = new QStackedWidget;
    m_widgets = new DayBookWidgetsView;
    // The lambda runs when the lazy page first needs its content, so the charts cost nothing if
    // the user stays on the widgets. The page is stack index 1, after the widgets at 0, as
    // setWidgetView expects.
    m_chartPage = new LazyPage([this] { return makeCharts(); });
    m_views->addWidget(m_widgets);
    m_views->addWidget(m_chartPage);
    column->addWidget(m_views, 1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName("dayBookScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);
    // Needs the two switch buttons and the filled stack, so it comes after all of them are built.
    setWidgetView(true);
    // Loading is queued for after the first frame, so the page can appear before the work begins.
    MasterScreenLifecycle::attach(
        this, {.afterFirstFrame = {[this] { loadData(); }}, .claimsBack = true});
}

DayBookChartView *BookReportScreen::chartView()
{
    return qobject_cast<DayBookChartView *>(m_chartPage->content());
}

// Sets m_charts, which is null until this runs; loadData tests it to know whether there are charts
// to update.
DayBookChartView *BookReportScreen::makeCharts()
{
    m_charts = new DayBookChartView;
    connect(m_charts, &DayBookChartView::periodChosen, this, [this](const QString &period) {
        // The choice is remembered but the figures stay as loaded. Picking "Daily" therefore
        // stores "Daily" and tells the user which days the chart covers.
        m_period = period;
        if (period != QLatin1String("Weekly"))
            MessageComponent::info(this, QStringLiteral("The chart shows the last seven days"));
    });
    showCharts();
    return m_charts;
}

// Brings the charts in line with the page, whether they were made during the load or after it.
// Call it only once m_charts is set.
void BookReportScreen::showCharts()
{
    // During a load the figures are held back, as m_figures has nothing to show yet. Afterwards
    // they are filled in before the waiting state is lifted, so the charts appear with their
    // content ready.
    if (!m_loading)
        m_charts->setFigures(m_figures);
    m_charts->setLoading(m_loading);
}

QWidget *BookReportScreen::titleBar()
{
    auto *bar = new QWidget;
    bar->setObjectName("dayBookTitleBar");
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    auto *back = barButton(QStringLiteral("←"), QStringLiteral("Back"), "dayBookBack");
    connect(back, &QToolButton::clicked, this, [this] { MasterScreenLifecycle::goBack(this); });
    auto *title = new GlyphLabel(QStringLiteral("Day Book"));
    title->setObjectName("dayBookTitle");
    title->setProperty("look", "ownerTitle");
    auto *filter = barButton(QStringLiteral("⚲"), QStringLiteral("Filter"), "dayBookFilter");
    connect(filter, &QToolButton::clicked, this, &BookReportScreen::showFilterOptions);
    auto *download = barButton(QStringLiteral("⤓"), QStringLiteral("Download"), "dayBookDownload");
    connect(download, &QToolButton::clicked, this, [this] {
        MessageComponent::info(this, QStringLiteral("Downloading the day book is not available"));
    });
    row->addWidget(back);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(filter);
    row->addWidget(download);
    return bar;
}

QWidget *BookReportScreen::rangeSelector()
{
    auto *cardWidget = new QWidget;
    cardWidget->setObjectName("dayBookRangeCard");
    cardWidget->setAttribute(Qt::WA_StyledBackground);
    cardWidget->setProperty("look", "dashboardCard");
    auto *row = new QHBoxLayout(cardWidget);
    row->addWidget(new GlyphLabel(QStringLiteral("📅")));
    auto *texts = new QVBoxLayout;
    m_rangeLabel = new GlyphLabel;
    m_rangeLabel->setObjectName("dayBookRangeLabel");
    m_dayLabel = new GlyphLabel;
    m_dayLabel->setObjectName("dayBookFiguresDay");
    m_dayLabel->setProperty("look", "caption");
    texts->addWidget(m_rangeLabel);
    texts->addWidget(m_dayLabel);
    row->addLayout(texts, 1);
    auto *change = new QPushButton(QStringLiteral("Change"));
    change->setObjectName("dayBookRangeChange");
    change->setFlat(true);
    connect(change, &QPushButton::clicked, this, &BookReportScreen::selectDateRange);
    row->addWidget(change);
    // Writes the first text of the range label, so it must come after the label is made. The day
    // label stays blank until loadData writes it.
    refreshRange();
    return cardWidget;
}

QWidget *BookReportScreen::viewSwitch()
{
    auto *bar = new QWidget;
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_widgetsButton = new QPushButton(QStringLiteral("▦  Widgets"));
    m_widgetsButton->setObjectName("dayBookWidgetsButton");
    m_chartButton = new QPushButton(QStringLiteral("📈  Chart Flow"));
    m_chartButton->setObjectName("dayBookChartButton");
    for (QPushButton *button : {m_widgetsButton, m_chartButton}) {
        button->setCheckable(true);
        button->setMinimumHeight(40);
        row->addWidget(button, 1);
    }
    // The clicked button has already toggled itself; setWidgetView sets both again, so exactly one
    // stays checked even when the active one is clicked.
    connect(m_widgetsButton, &QPushButton::clicked, this, [this] { setWidgetView(true); });
    connect(m_chartButton, &QPushButton::clicked, this, [this] { setWidgetView(false); });
    return bar;
}

void BookReportScreen::setWidgetView(bool widgets)
{
    m_widgetView = widgets;
    m_widgetsButton->setChecked(widgets);
    m_chartButton->setChecked(!widgets);
    m_views->setCurrentIndex(widgets ? 0 : 1);
}

// Shows the range as "1/3/2024 - 5/3/2024", or the prompt while none has been chosen.
void BookReportScreen::refreshRange()
{
    m_rangeLabel->setText(m_range
            ? dayWritten(m_range->from) + QStringLiteral(" - ") + dayWritten(m_range->to)
            : QStringLiteral("Select Date Range"));
}

void BookReportScreen::selectDateRange()
{
    const QDate today = QDate::currentDate();
    // Opens on the range chosen earlier, or on today alone if there is none.
    BottomSheet *sheet
        = DatePickerBottomSheet::showRange(this, m_range.value_or(DateRange {today, today}),
            QStringLiteral("Select Date Range"), {QDate(2020, 1, 1), today});
    if (!sheet)
        return;
    connect(sheet, &BottomSheet::finished, this, [this](const QVariant &value) {
        // A sheet that finishes without a value leaves the earlier range as it was.
        if (!value.isValid())
            return;
        // Only the label follows the new range; no load is started.
        m_range = value.value<DateRange>();
        refreshRange();
    });
}

void BookReportScreen::showFilterOptions()
{
    auto *content = new QWidget;
    content->setObjectName("dayBookFilterSheet");
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 12, 24, 24);
    addSheetHandle(column);
    for (const char *choice : {"All Transactions", "Receipts Only", "Payments Only"}) {
        auto *row = new QPushButton(QString::fromLatin1(choice));
        row->setObjectName("dayBookFilterChoice");
        row->setFlat(true);
        column->addWidget(row);
        // The three choices act alike: close the sheet, then explain that nothing is filtered. The
        // content is captured because the sheet is looked up from it at the time of the click,
        // when it has been opened. The message is shown on the page, which stays when the sheet
        // goes.
        connect(row, &QPushButton::clicked, this, [this, content] {
            if (BottomSheet *sheet = BottomSheet::of(content))
                sheet->finish(true);
            MessageComponent::info(this, QStringLiteral("The day book shows every voucher"));
        });
    }
    BottomSheet::open(this, content);
}

// Puts the views into their waiting state, then fetches the figures and hands them out. It runs
// once, from the constructor's first-frame hook, so replies can't overtake one another.
void BookReportScreen::loadData()
{
    m_loading = true;
    m_widgets->setLoading(true);
    if (m_charts)
        m_charts->setLoading(true);
    // Fetched before the work starts so that the work itself needs no widget. The same clock dates
    // the label and the figures.
    Clock *clock = clockOf(this);
    m_dayLabel->setText(
        QStringLiteral("The figures are today's, %1").arg(dayWritten(clock->now().date())));
    runAsync(
        this, [clock] { return DayBookFigures::load(clock); },
        [this](const AsyncResult<DayBookFigures> &result) {
            // Has to be cleared before showCharts, which passes the figures on only when no load
            // is running.
            m_loading = false;
            // An error is written to the console and m_figures keeps its value. The views are
            // still filled and leave the waiting state, so a failed load doesn't leave the page
            // waiting for ever.
            if (result.ok())
                m_figures = result.value();
            else
                Console::print(QStringLiteral("Error loading day book: ") + result.error());
            m_widgets->setFigures(m_figures);
            m_widgets->setLoading(false);
            if (m_charts)
                showCharts();
            // Sent after a failure too, so a listener should not take it as a sign of success.
            emit loaded();
        });
}

} // namespace torvane
