/*
 * Builds a screen of three tabs in one card: a form for a report type and a period, a fixed empty
 * history, and an analytics view made on demand. m_period and m_reportType hold the choices, and
 * the widgets mirror them. A picked date goes from openDatePicker through setPeriod to showPeriod,
 * which rewrites the date buttons and the summary and reloads the analytics view if there is one.
 * A chosen type goes through selectReportType, which rewrites the description and the generate
 * button.
 */
#include "ui/reports/window_financial_year_screen.h"

#include "core/date_format.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/lazy_page.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/text_look.h"
#include "ui/ledgers/ledger_style.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/reports/financial_year_analytics_view.h"
#include "ui/reports/profit_loss_look.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

QLabel *yearLabel(const QString &text, const QString &objectName, const char *look)
{
    QLabel *label = LedgerStyle::label(text, objectName);
    label->setProperty("look", look);
    return label;
}

QLabel *yearHeading(const QString &text, const QString &objectName, TypeScale::Size size)
{
    QLabel *label = LedgerStyle::label(text, objectName);
    TextLook::set(label, size, "text", true);
    return label;
}

} // namespace

// The period and the type are set in the initialisers because generateTab already reads
// m_reportType for its texts. showPeriod comes last, since it writes to the date buttons and the
// summary that generateTab makes.
WindowFinancialYearScreen::WindowFinancialYearScreen(const Row &organization, QWidget *parent)
    : QWidget(parent)
    , m_period(defaultPeriod(QDate::currentDate()))
    , m_reportType(reportTypes().first())
{
    setObjectName("windowFinancialYearScreen");
    auto *card = ProfitLossLook::card(QStringLiteral("financialYearCard"));
    auto *column = new QVBoxLayout(card);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName("financialYearTabs");
    m_tabs->setProperty("look", "reportTabs");
    m_tabs->addTab(generateTab(), QStringLiteral("Generate Report"));
    m_tabs->addTab(historyTab(), QStringLiteral("Report History"));
    // The figures read the whole period's ledger and stock: only once the tab is opened.
    m_analyticsPage = new LazyPage([this] { return analyticsTab(); });
    m_tabs->addTab(m_analyticsPage, QStringLiteral("Analytics"));
    column->addWidget(m_tabs);
    m_frame = new WorkingScreenFrame(organization, {.narrowLayout = false}, card, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    showPeriod();
}

void WindowFinancialYearScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        QStringLiteral("WindowFinancialYearScreen"), [](const DestinationArgs &args) {
            return new WindowFinancialYearScreen(args.organization);
        });
}

const QStringList &WindowFinancialYearScreen::reportTypes()
{
    static const QStringList types {QStringLiteral("Annual Report"),
        QStringLiteral("Quarterly Report"), QStringLiteral("Monthly Report"),
        QStringLiteral("Custom Period Report")};
    return types;
}

// The descriptions pair with reportTypes() by position, so both lists must keep the same order and
// length: "Quarterly Report" is at index 1 and gets the 3-month text. A type that is not listed
// gives -1 and so the prompt to select one.
QString WindowFinancialYearScreen::describe(const QString &reportType)
{
    static const QStringList descriptions {
        QStringLiteral("Complete financial overview for the entire financial year including P&L, "
                       "Balance Sheet, and Cash Flow statements."),
        QStringLiteral("Financial summary for a 3-month period with key performance indicators "
                       "and trend analysis."),
        QStringLiteral("Detailed monthly financial analysis with month-over-month comparisons and "
                       "budget variance."),
        QStringLiteral("Flexible reporting for any custom date range with comprehensive financial "
                       "metrics."),
    };
    const qsizetype at = reportTypes().indexOf(reportType);
    return at < 0 ? QStringLiteral("Select a report type to see its description.")
                  : descriptions.at(at);
}

// The 1 April handed over is that of today's calendar year, which may still lie ahead: for 10
// February 2026 it is 1 April 2026, while the year wanted began on 1 April 2025.
DateRange WindowFinancialYearScreen::defaultPeriod(const QDate &today)
{
    return DateRange::financialYearHolding(today, QDate(today.year(), 4, 1));
}

QString WindowFinancialYearScreen::periodSummary(const QDate &start, const QDate &end)
{
    // daysTo leaves out one end, so a day is added: 1 April 2025 to 31 March 2026 is 364 + 1 = 365
    // days.
    const qint64 days = start.daysTo(end) + 1;
    // Rounds to the nearest whole month: 365 / 30.44 is 11.99 and gives 12, while 15 days come to
    // 0.49 and show as 0 months.
    const long long months = std::llround(double(days) / 30.44);
    return QStringLiteral("Period: %1 days (%2 months) • From %3 to %4")
        .arg(days)
        .arg(months)
        .arg(DateFormat::display(start), DateFormat::display(end));
}

// generateTab casts the layout of the returned card to QVBoxLayout without a check, so the card
// must keep that layout type. The title's object name is derived: "financialPeriod" gives
// "financialPeriodTitle".
QWidget *WindowFinancialYearScreen::sectionCard(const QString &title, const QString &objectName)
{
    QFrame *card = ProfitLossLook::card(objectName);
    auto *column = new QVBoxLayout(card);
    column->addWidget(yearLabel(title, objectName + QStringLiteral("Title"), "strong"));
    return card;
}

// The button has no text until showPeriod writes the date into it. `forStart` is captured by value
// and decides which end of the period a click edits; the stretch of 1 gives both fields an equal
// share of the row.
QPushButton *WindowFinancialYearScreen::dateField(
    const QString &label, const QString &objectName, bool forStart, QHBoxLayout *into)
{
    auto *box = new QVBoxLayout;
    box->addWidget(yearLabel(label, objectName + QStringLiteral("Label"), "muted"));
    auto *button = new QPushButton;
    button->setObjectName(objectName);
    button->setProperty("look", "reportField");
    connect(button, &QPushButton::clicked, this, [this, forStart] { openDatePicker(forStart); });
    box->addWidget(button);
    into->addLayout(box, 1);
    return button;
}

QWidget *WindowFinancialYearScreen::generateTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(yearHeading(QStringLiteral("Financial Year Report Generator"),
        QStringLiteral("generatorTitle"), TypeScale::Size::Headline));

    QWidget *configuration = sectionCard(
        QStringLiteral("Report Configuration"), QStringLiteral("reportConfiguration"));
    auto *configColumn = static_cast<QVBoxLayout *>(configuration->layout());
    configColumn->addWidget(
        yearLabel(QStringLiteral("Report Type"), QStringLiteral("reportTypeLabel"), "muted"));
    m_typeChoice = new QComboBox;
    m_typeChoice->setObjectName("reportTypeChoice");
    m_typeChoice->addItems(reportTypes());
    // Connected only after addItems, which selects the first entry and emits currentTextChanged.
    // Connected earlier, that signal would run selectReportType while m_description and m_generate
    // are still null.
    connect(m_typeChoice, &QComboBox::currentTextChanged, this,
        &WindowFinancialYearScreen::selectReportType);
    configColumn->addWidget(m_typeChoice);
    configColumn->addWidget(yearLabel(QStringLiteral("Report Type Information"),
        QStringLiteral("reportTypeInfoTitle"), "strong"));
    m_description
        = yearLabel(describe(m_reportType), QStringLiteral("reportTypeDescription"), "reportNote");
    m_description->setWordWrap(true);
    configColumn->addWidget(m_description);
    column->addWidget(configuration);

    QWidget *period
        = sectionCard(QStringLiteral("Financial Period"), QStringLiteral("financialPeriod"));
    auto *periodColumn = static_cast<QVBoxLayout *>(period->layout());
    auto *dates = new QHBoxLayout;
    m_start
        = dateField(QStringLiteral("Start Date"), QStringLiteral("startDateField"), true, dates);
    m_end = dateField(QStringLiteral("End Date"), QStringLiteral("endDateField"), false, dates);
    periodColumn->addLayout(dates);
    m_summary = yearLabel(QString(), QStringLiteral("periodSummary"), "positive");
    periodColumn->addWidget(m_summary);
    column->addWidget(period);

    m_generate = new QPushButton;
    m_generate->setObjectName("generateReportButton");
    m_generate->setProperty("look", "reportGenerate");
    m_generate->setText(QStringLiteral("Generate ") + m_reportType);
    connect(m_generate, &QPushButton::clicked, this, &WindowFinancialYearScreen::generateReport);
    column->addWidget(m_generate);
    column->addStretch();

    return LedgerMasterParts::scrollPage(page);
}

QWidget *WindowFinancialYearScreen::historyTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *heading = new QHBoxLayout;
    heading->addWidget(yearHeading(QStringLiteral("Financial Year Reports History"),
                           QStringLiteral("historyTitle"), TypeScale::Size::Headline),
        1);
    // Nothing makes reports yet, so the history is always empty.
    heading->addWidget(yearLabel(
        QStringLiteral("Total Reports: 0"), QStringLiteral("historyCount"), "reportCount"));
    column->addLayout(heading);
    column->addStretch();
    column->addWidget(
        yearLabel(QStringLiteral("🗎"), QString(), "mutedGlyph"), 0, Qt::AlignHCenter);
    column->addWidget(yearLabel(QStringLiteral("No financial reports available"),
                          QStringLiteral("historyEmpty"), "muted"),
        0, Qt::AlignHCenter);
    column->addStretch();
    return page;
}

// Reads m_period when the lazy page is filled, so a period changed before the tab was opened is
// the one loaded. From then on showPeriod does the reloading.
QWidget *WindowFinancialYearScreen::analyticsTab()
{
    m_analytics = new FinancialYearAnalyticsView;
    m_analytics->load(m_period.from, m_period.to);
    return m_analytics;
}

FinancialYearAnalyticsView *WindowFinancialYearScreen::analytics()
{
    // Called for its side effect: filling the page runs analyticsTab, which sets m_analytics.
    // Without it the pointer would stay null until the tab had been opened.
    m_analyticsPage->content();
    return m_analytics;
}

void WindowFinancialYearScreen::selectReportType(const QString &reportType)
{
    m_reportType = reportType;
    // A direct call has to move the box too. setCurrentText then emits currentTextChanged and
    // enters this method again with the same text, where the comparison finds them equal and the
    // nesting ends.
    if (m_typeChoice->currentText() != reportType)
        m_typeChoice->setCurrentText(reportType);
    m_description->setText(describe(reportType));
    m_generate->setText(QStringLiteral("Generate ") + reportType);
}

void WindowFinancialYearScreen::setPeriod(const DateRange &period)
{
    m_period = period;
    showPeriod();
}

void WindowFinancialYearScreen::showPeriod()
{
    m_start->setText(QStringLiteral("📅 ") + DateFormat::display(m_period.from));
    m_end->setText(QStringLiteral("📅 ") + DateFormat::display(m_period.to));
    m_summary->setText(QStringLiteral("✔ ") + periodSummary(m_period.from, m_period.to));
    // Null until the analytics page has been filled, so changing the dates before that reads no
    // figures.
    if (m_analytics)
        m_analytics->load(m_period.from, m_period.to);
}

void WindowFinancialYearScreen::openDatePicker(bool forStart)
{
    const QDate current = forStart ? m_period.from : m_period.to;
    BottomSheet *sheet = DatePickerBottomSheet::show(this, QDateTime(current, QTime(0, 0)),
        forStart ? QStringLiteral("Start Date") : QStringLiteral("End Date"),
        {QDate(2000, 1, 1), QDate(2101, 1, 1)});
    if (!sheet)
        return;
    connect(sheet, &BottomSheet::finished, this, [this, forStart](const QVariant &answer) {
        const QDate picked = answer.toDateTime().date();
        // An answer without a value, or one that holds no date, leaves the period as it was.
        if (!answer.isValid() || !picked.isValid())
            return;
        // Copies the period as it stands when the answer arrives, not when the sheet opened, so
        // the other end keeps its latest value.
        DateRange period = m_period;
        (forStart ? period.from : period.to) = picked;
        setPeriod(period);
    });
}

// All three markers are filled by a single arg call, so a percent sign inside the report type
// could not be mistaken for a marker.
void WindowFinancialYearScreen::generateReport()
{
    // Making the report is not built, so nothing may claim that one was made.
    MessageComponent::warning(this,
        QStringLiteral("No %1 was made for %2 to %3: generating reports is not available yet.")
            .arg(
                m_reportType, DateFormat::display(m_period.from), DateFormat::display(m_period.to)),
        4000);
}

} // namespace torvane
