#include "ui/gst/tax_management_screen.h"

#include "core/date_range.h"
#include "services/gst/gst_return_service.h"
#include "services/gst/tax_account_service.h"
#include "ui/foundation/message_component.h"
#include "ui/foundation/run_async.h"
#include "ui/gst/gst_return_views.h"
#include "ui/navigation/destination_registry.h"
#include "ui/navigation/working_screen_frame.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

using Views = GstReturnViews;
using Sample = std::pair<const char *, const char *>;

struct SampleTab
{
    const char *label;
    std::array<Sample, 3> cards;
    const char *listTitle;
    std::vector<Sample> rows;
};

const std::array<SampleTab, 4> &sampleTabs()
{
    static const std::array<SampleTab, 4> tabs {{
        {"Tax Planning",
            {{{"Current Year Tax", "₹2,45,000"}, {"Tax Saved", "₹85,000"},
                {"Advance Tax", "₹1,80,000"}}},
            "Tax Planning Strategies",
            {{"80C Investments", "Limit: ₹1,50,000 | Used: ₹1,20,000 — Save ₹9,000"},
                {"Medical Insurance", "Limit: ₹25,000 | Used: ₹18,000 — Save ₹5,400"},
                {"Home Loan Interest", "Limit: ₹2,00,000 | Used: ₹1,85,000 — Save ₹55,500"},
                {"NPS Contribution", "Limit: ₹50,000 | Used: ₹30,000 — Save ₹9,000"},
                {"Education Loan Interest", "Limit: No Limit | Used: ₹45,000 — Save ₹13,500"}}},
        {"Income Tax",
            {{{"Gross Income", "₹12,50,000"}, {"Deductions", "₹3,25,000"},
                {"Tax Liability", "₹2,45,000"}}},
            "Income Tax Computation",
            {{"Salary Income", "₹10,50,000"}, {"House Property Income", "₹2,00,000"},
                {"Gross Total Income", "₹12,50,000"},
                {"Less: Deductions u/s 80C to 80U", "₹3,25,000"}, {"Taxable Income", "₹9,25,000"},
                {"Tax Liability", "₹2,45,000"}}},
        {"TDS/TCS",
            {{{"TDS Deducted", "₹85,000"}, {"TDS Deposited", "₹82,000"},
                {"Pending TDS", "₹3,000"}}},
            "TDS Certificates",
            {{"ABC Pvt Ltd", "Amount: ₹25,000 | TDS: ₹2,500 · Q4 FY24"},
                {"XYZ Industries", "Amount: ₹45,000 | TDS: ₹4,500 · Q4 FY24"},
                {"Tech Solutions", "Amount: ₹15,000 | TDS: ₹1,500 · Q3 FY24"},
                {"Global Enterprises", "Amount: ₹35,000 | TDS: ₹3,500 · Q3 FY24"},
                {"Smart Systems", "Amount: ₹20,000 | TDS: ₹2,000 · Q2 FY24"}}},
        {"Tax Calendar", {}, "Tax Compliance Calendar",
            {{"GSTR-3B Filing", "Due: 20-Apr-2024 · Upcoming"},
                {"TDS Return Q4", "Due: 31-May-2024 · Upcoming"},
                {"Advance Tax Q1", "Due: 15-Jun-2024 · Upcoming"},
                {"GST Annual Return", "Due: 31-Dec-2024 · Future"},
                {"Income Tax Return", "Due: 31-Jul-2024 · Future"},
                {"GSTR-1 Filing", "Due: 11-Apr-2024 · Overdue"},
                {"TDS Payment March", "Due: 07-Apr-2024 · Completed"},
                {"ESI Return", "Due: 15-Apr-2024 · Upcoming"}}},
    }};
    return tabs;
}

QWidget *figureCard(const QString &title, const QString &value, bool sample, QLabel **valueLabel)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    auto *caption = new QLabel(title);
    caption->setStyleSheet("color: #757575; font-size: 14px;");
    auto *figure = new QLabel(value);
    figure->setObjectName(QStringLiteral("taxFigure") + QString(title).remove(u' '));
    figure->setStyleSheet("font-size: 20px; font-weight: bold;");
    column->addWidget(caption, 0, Qt::AlignCenter);
    column->addWidget(figure, 0, Qt::AlignCenter);
    if (sample)
        column->addWidget(Views::sampleBadge(), 0, Qt::AlignCenter);
    if (valueLabel)
        *valueLabel = figure;
    return Views::card(box);
}

QWidget *listCard(const QString &title, const std::vector<Sample> &rows)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    auto *head = new QHBoxLayout;
    head->addWidget(Views::title(title));
    head->addWidget(Views::sampleBadge());
    head->addStretch(1);
    column->addLayout(head);
    for (const auto &[name, detail] : rows)
        column->addWidget(new QLabel(QStringLiteral("<b>%1</b><br><span style='color:#616161'>%2"
                                                    "</span>")
                                         .arg(QString::fromUtf8(name), QString::fromUtf8(detail))));
    return Views::card(box);
}

QWidget *page(QWidget *cards, QWidget *list)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(24);
    if (cards)
        column->addWidget(cards);
    if (list)
        column->addWidget(list);
    column->addStretch(1);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

QWidget *sampleCards(const std::array<Sample, 3> &cards)
{
    auto *row = new QWidget;
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(16);
    int column = 0;
    for (const auto &[title, value] : cards)
        grid->addWidget(
            figureCard(QString::fromUtf8(title), QString::fromUtf8(value), true, nullptr), 0,
            column++);
    return row;
}

QWidget *sampleTab(const SampleTab &tab)
{
    return page(tab.cards.front().first ? sampleCards(tab.cards) : nullptr,
        listCard(QString::fromUtf8(tab.listTitle), tab.rows));
}

} // namespace

TaxManagementScreen::TaxManagementScreen(
    const Row &organization, const QDate &today, QWidget *parent)
    : QWidget(parent)
    , m_organization(organization)
    , m_today(today.isValid() ? today : QDate::currentDate())
{
    setObjectName("taxManagementScreen");
    const auto &samples = sampleTabs();
    m_tabs = new CentralizedTabBarView(
        {{QStringLiteral("Tax Planning"), {}, [&samples] { return sampleTab(samples[0]); }},
            {QStringLiteral("Income Tax"), {}, [&samples] { return sampleTab(samples[1]); }},
            {QStringLiteral("GST Management"), {}, [this] { return gstTab(); }},
            {QStringLiteral("TDS/TCS"), {}, [&samples] { return sampleTab(samples[2]); }},
            {QStringLiteral("Tax Calendar"), {}, [&samples] { return sampleTab(samples[3]); }}},
        CentralizedTabBarView::Pages::Kept);
    m_frame = new WorkingScreenFrame(organization,
        {.shortTitle = QStringLiteral("Tax Management"), .collapsibleSidebar = true}, m_tabs, this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    load();
}

void TaxManagementScreen::registerDestination()
{
    DestinationRegistry::registerDestination(
        "TaxManagementScreen", [](const DestinationArgs &args) {
            auto *screen = new TaxManagementScreen(args.organization);
            screen->frame()->setSidebarCollapsed(args.isCollapsed);
            return screen;
        });
}

QWidget *TaxManagementScreen::gstTab()
{
    auto *row = new QWidget;
    auto *grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(16);
    grid->addWidget(figureCard("GST Collected", "…", false, &m_collected), 0, 0);
    grid->addWidget(figureCard("Input Credit", "…", false, &m_inputCredit), 0, 1);
    grid->addWidget(figureCard("GST Payable", "…", false, &m_payable), 0, 2);
    return page(row,
        listCard(QStringLiteral("GST Returns Status"),
            {{"GSTR-1 (March 2024)", "Due: 11-Apr-2024 · Filed"},
                {"GSTR-3B (March 2024)", "Due: 20-Apr-2024 · Pending"},
                {"GSTR-1 (February 2024)", "Due: 11-Mar-2024 · Filed"},
                {"GSTR-3B (February 2024)", "Due: 20-Mar-2024 · Filed"}}));
}

QString TaxManagementScreen::gstFigure(const QString &title) const
{
    if (title == QLatin1String("GST Collected"))
        return m_collected->text();
    if (title == QLatin1String("Input Credit"))
        return m_inputCredit->text();
    return m_payable->text();
}

void TaxManagementScreen::load()
{
    const DateRange year = GstReturnService::financialYear(m_organization, m_today);
    runAsync(
        this, [year] { return TaxAccountService::gstPosition(year.from, year.to); },
        [this](const AsyncResult<TaxAccountService::GstPosition> &result) {
            if (!result.ok()) {
                MessageComponent::error(
                    this, QStringLiteral("Error loading GST figures: ") + result.error());
                return;
            }
            const TaxAccountService::GstPosition p = result.value();
            m_collected->setText(Views::rupees(p.collected));
            m_inputCredit->setText(Views::rupees(p.inputCredit));
            m_payable->setText(Views::rupees(p.payable()));
            emit figuresLoaded();
        });
}

} // namespace torvane
