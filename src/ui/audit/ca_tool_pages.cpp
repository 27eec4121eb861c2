/*
 * Assembles the dashboards behind the tabs of the accountant tools screen from literal sample
 * figures and the chosen client's name. Each page function makes a header, a row of four summary
 * cards and the columns below, and returns one widget without a parent, which the caller must
 * place or delete. Small helpers do the layout: stack builds columns, side sets widgets next to
 * each other, and dashboardPage joins the parts for five of the six pages. The context brings the
 * name and two callbacks: openTool goes to the tool grids, clearClient to the edit button of the
 * financial page.
 */
#include "ui/audit/ca_tool_pages.h"

#include "ui/audit/ca_tool_cards.h"
#include "ui/foundation/glyph_label.h"
#include "ui/gst/gst_return_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torvane {

namespace {

using C = CAToolCards;

// Puts `content` in a frameless scroll area, which becomes its owner. The content needs its layout
// before it arrives here, as the callers see to, because a QScrollArea does not show a layout that
// is added to its widget afterwards.
QScrollArea *caScrolled(QWidget *content)
{
    auto *area = new QScrollArea;
    // With resizing on, the content stretches to the viewport and scrolls only once its minimum
    // size no longer fits. Otherwise it would stay at its own size hint, and the stretches at the
    // foot of the columns would have no spare room to take up.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

// A column of widgets, top-aligned, `gap` apart; a stretch below unless the last one fills.
QWidget *stack(const QList<QWidget *> &parts, int gap = 16, bool lastFills = false)
{
    // The parts arrive without a parent; adding them to the layout makes this box their owner. An
    // empty list gives an empty box.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gap);
    // A filling last part has factor 1 and the others 0, so it gets the height left over: in a
    // column 600 high, a section of 250 and a gap of 16 leave it 334.
    for (int i = 0; i < parts.size(); ++i)
        column->addWidget(parts[i], lastFills && i == parts.size() - 1 ? 1 : 0);
    // Takes the spare height that would otherwise be shared out among the parts and pull them
    // taller than their content. It is left out when the last part fills, or the two would split
    // the spare height between them.
    if (!lastFills)
        column->addStretch(1);
    return box;
}

// Sets widgets next to each other, sharing the width by weight as far as their minimum widths
// allow. It serves both the card rows and the page columns. With 1032 to divide, a gap of 16 and
// weights {1, 2, 1}, the two gaps leave 1000, split into 250, 500 and 250.
QWidget *side(const QList<QWidget *> &columns, const QList<int> &weights, int gap = 16)
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(gap);
    // A weight missing from the list counts as 1 instead of reading past its end; surplus weights
    // are ignored.
    for (int i = 0; i < columns.size(); ++i)
        line->addWidget(columns[i], weights.value(i, 1));
    return box;
}

// Tells the user that the numbers on the page are samples. dashboardPage and the financial page
// both insert it, so a page laid out in any other way has to add it itself.
QWidget *sampleLine()
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(GstReturnViews::sampleBadge());
    auto *note = new GlyphLabel(QStringLiteral("Example figures, the same for every client"));
    note->setProperty("look", "muted");
    line->addWidget(note);
    // Keeps the badge and the note together at the left instead of spreading them over the full
    // width.
    line->addStretch(1);
    return box;
}

// A grid that scrolls within what is left of its column.
QWidget *scrollingGrid(QWidget *grid)
{
    // The holder stands between the grid and the scroll area so that its stretch can take the
    // spare height. Set straight into the resizable area, a short grid would be pulled to the full
    // height of the viewport.
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(grid);
    column->addStretch(1);
    return caScrolled(holder);
}

// What differs between the headers of the four pages that use dashboardHeader. They fill it by
// position, and four of its six fields are strings, so reordering the fields could still compile
// while mixing up the texts.
struct DashboardLook
{
    C::Hue accent;
    QString title;
    QString subtitle;
    QString statusIcon;
    C::Hue statusColour;
    QString statusText;
};

// Joins the tab's own icon with the look of the page. The status pill gets an object name so that
// it can be looked up later; the financial and client pages call headerPanel themselves and leave
// their second pill unnamed.
QWidget *dashboardHeader(
    const CAToolCategory &category, const CAToolPages::Context &context, const DashboardLook &look)
{
    return C::headerPanel(category.icon, look.accent, look.title, look.subtitle,
        {C::clientPill(context.client),
            C::pill(look.statusIcon, look.statusText, look.statusColour, "caStatusPill")});
}

// Header, sample line, summary cards and a lower area of `height` (0: as tall as it is).
QWidget *dashboardPage(
    QWidget *header, const QList<QWidget *> &cards, QWidget *lower, int height, bool scrolls)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(header);
    column->addWidget(sampleLine());
    // Four equal shares, matching the four cards each caller passes.
    column->addWidget(side(cards, {1, 1, 1, 1}));
    // A scroll area asks for only a modest height, whatever it holds, so pages that scroll and
    // also have scroll areas in `lower` pass a fixed 600 or 700 to give those room. With 0 the
    // widget keeps the limits its caller set.
    if (height > 0)
        lower->setFixedHeight(height);
    // Without page scrolling, the lower area takes whatever height the header and cards leave.
    // With it, the area gets no extra share, and the stretch added below absorbs the rest when the
    // viewport is taller than the page.
    column->addWidget(lower, scrolls ? 0 : 1);
    if (scrolls) {
        column->addStretch(1);
        return caScrolled(content);
    }
    // Here the header and cards stay in place, and any scrolling is left to areas inside `lower`.
    return content;
}

// Button for dropping the chosen client. `clear` must hold a function, since calling an empty
// std::function throws std::bad_function_call, and that would happen only at the click.
QWidget *editButton(const std::function<void()> &clear)
{
    auto *button = new QPushButton(C::glyph("edit"));
    button->setObjectName("caEditClient");
    // The button's face is a lone glyph, so the tooltip and the accessible name carry its meaning.
    button->setToolTip(QStringLiteral("Choose another client"));
    button->setAccessibleName(QStringLiteral("Choose another client"));
    button->setProperty("look", "caEditButton");
    // The callback is captured by value because the reference may no longer be valid by the time
    // of a click. With the button as context object, the connection ends when the button is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, button, [clear] { clear(); });
    return button;
}

} // namespace

// The one page not laid out by dashboardPage: its header sits outside the scroll area and stays in
// view while the figures move beneath it. It takes only the icon and title from the category and
// shows no tool grid. It is also the only page with the edit button.
QWidget *CAToolPages::financialAnalysis(const CAToolCategory &category, const Context &context)
{
    QWidget *header = C::headerPanel(category.icon, C::accent(), category.title + " Dashboard",
        QStringLiteral("Comprehensive financial insights and performance metrics"),
        {C::clientPill(context.client),
            C::pill("access_time", QStringLiteral("Last Updated: Today"), C::blue())},
        editButton(context.clearClient));

    // The margins are zero because the outer layout already puts 24 around the header and the
    // scroll area alike; a second margin here would push the cards out of line with the header.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(sampleLine());
    // The change texts need their sign, because kpiCard colours the chip by a leading "+": "12.5%"
    // without it would show as red even for a rise.
    column->addWidget(side(
        {C::kpiCard(
             "Total Revenue", "₹8,50,00,000", "+12.5%", "trending_up", C::green(), "vs last year"),
            C::kpiCard("Net Profit", "₹1,08,00,000", "+8.3%", "monetization_on", C::blue(),
                "margin: 12.7%"),
            C::kpiCard("Total Assets", "₹12,40,00,000", "+15.2%", "account_balance", C::purple(),
                "asset growth"),
            C::kpiCard("ROE", "15.2%", "+2.1%", "show_chart", C::orange(), "return on equity")},
        {1, 1, 1, 1}));
    // One row of an analysis. The pointers refer to string literals, which last as long as the
    // program, so the temporary lists may go once the rows are built. QString decodes them as
    // UTF-8, which the rupee sign relies on.
    struct Metric
    {
        const char *name, *value, *rating;
        C::Hue colour;
    };
    // Turns metrics into rows, in the order given, and frames them under one heading. `colour`
    // belongs to the section, while each metric brings its own for its row: "Cash Ratio" is orange
    // inside a cyan section.
    const auto analysis = [](const QString &title, const QString &icon, C::Hue colour,
                              const QList<Metric> &metrics) {
        QList<QWidget *> rows;
        for (const Metric &m : metrics)
            rows << C::metricRow(m.name, m.value, m.rating, m.colour);
        return C::section(title, icon, colour, rows);
    };
    QWidget *left = stack({analysis("Liquidity Analysis", "water_drop", C::cyan(),
                               {{"Current Ratio", "2.5", "Excellent", C::green()},
                                   {"Quick Ratio", "1.8", "Good", C::blue()},
                                   {"Cash Ratio", "0.9", "Adequate", C::orange()},
                                   {"Working Capital", "₹1,25,00,000", "Strong", C::green()}}),
        analysis("Profitability Ratios", "trending_up", C::green(),
            {{"Gross Profit Margin", "35.4%", "Above Average", C::green()},
                {"Operating Margin", "18.7%", "Good", C::blue()},
                {"Net Profit Margin", "12.8%", "Healthy", C::green()},
                {"EBITDA Margin", "22.3%", "Strong", C::green()}})});
    QWidget *right = stack({analysis("Efficiency Metrics", "speed", C::indigo(),
                                {{"Asset Turnover", "0.68x", "Moderate", C::orange()},
                                    {"Inventory Turnover", "6.2x", "Efficient", C::green()},
                                    {"Receivables Turnover", "8.4x", "Good", C::blue()},
                                    {"Payables Turnover", "12.1x", "Optimal", C::green()}}),
        analysis("Leverage Analysis", "balance", C::deepOrange(),
            {{"Debt-to-Equity", "0.45", "Conservative", C::green()},
                {"Debt Ratio", "31.0%", "Moderate", C::blue()},
                {"Interest Coverage", "12.5x", "Strong", C::green()},
                {"Debt Service Coverage", "2.8x", "Adequate", C::blue()}})});
    column->addWidget(side({left, right}, {1, 1}));
    column->addStretch(1);

    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(24, 24, 24, 24);
    outer->setSpacing(16);
    outer->addWidget(header);
    // The factor of 1 gives the scroll area all the height the header does not need.
    outer->addWidget(caScrolled(content), 1);
    return page;
}

QWidget *CAToolPages::clientManagement(const CAToolCategory &category, const Context &context)
{
    QWidget *header = C::headerPanel(category.icon, C::blue(), category.title + " Hub",
        QStringLiteral("Comprehensive client relationship and service management"),
        {C::clientPill(context.client),
            C::pill("check_circle", QStringLiteral("Active Client"), C::green())});
    QList<QWidget *> cards = {C::documentStatCard("Client Profile", "Complete", "person",
                                  C::green(), "All details verified"),
        C::documentStatCard("Active Services", "8", "work", C::blue(), "Ongoing projects"),
        C::documentStatCard(
            "Pending Queries", "3", "help_center", C::orange(), "Awaiting response"),
        C::documentStatCard("Next Meeting", "Mar 25", "schedule", C::purple(), "Quarterly review")};
    // deadlineItem serves for messages here: the state goes where other pages put a date, and the
    // age where they put the days left. progressItem reads its number from the text, so "85%"
    // fills the bar to 85 of 100; the text must stay a plain number with a percent sign.
    QWidget *first = stack(
        {C::section("Recent Communications", "message", C::blue(),
             {C::deadlineItem("Query: GST Return Filing", "Resolved", "2 hours ago", C::green()),
                 C::deadlineItem(
                     "Meeting Request: Tax Planning", "Scheduled", "Yesterday", C::blue()),
                 C::deadlineItem(
                     "Document Request: Bank Statements", "Pending", "2 days ago", C::orange()),
                 C::deadlineItem(
                     "Compliance Update: ROC Filing", "Completed", "3 days ago", C::green())}),
            C::section("Service Progress", "track_changes", C::green(),
                {C::progressItem("Annual Audit", "85%", C::green()),
                    C::progressItem("Tax Return Filing", "60%", C::blue()),
                    C::progressItem("GST Compliance", "100%", C::green()),
                    C::progressItem("ROC Filing", "40%", C::orange())})});
    QWidget *second = stack({C::section("Client Information", "info", C::indigo(),
                                 {C::clientDetailItem("Company Type", "Private Limited"),
                                     C::clientDetailItem("Registration Date", "15-Mar-2020"),
                                     C::clientDetailItem("PAN Number", "ABCDE1234F"),
                                     C::clientDetailItem("GST Number", "27ABCDE1234F1Z5"),
                                     C::clientDetailItem("Annual Turnover", "₹2.5 Crores")}),
        C::section("Billing & Payments", "payment", C::teal(),
            {C::billingItem("Outstanding Amount", "₹45,000", C::red()),
                C::billingItem("Last Payment", "₹25,000 (Mar 10)", C::green()),
                C::billingItem("Monthly Retainer", "₹15,000", C::blue()),
                C::billingItem("Next Invoice Due", "Mar 30, 2024", C::orange())})});
    using E = C::RowEnd;
    // The quick actions keep their height and the tool grid, as the filling last part, scrolls in
    // what remains of the 600 passed to dashboardPage below.
    QWidget *third = stack(
        {C::section("Quick Actions", "flash_on", C::purple(),
             {C::actionItem("Send Message", "message", C::blue(), E::Arrow),
                 C::actionItem("Schedule Meeting", "schedule", C::green(), E::Arrow),
                 C::actionItem("Generate Invoice", "receipt", C::orange(), E::Arrow),
                 C::actionItem("Upload Document", "upload_file", C::indigo(), E::Arrow)}),
            scrollingGrid(
                C::toolGrid(category.tools, C::ToolCard::Compact, 2, 12, context.openTool))},
        16, true);
    return dashboardPage(header, cards, side({first, second, third}, {1, 1, 1}), 600, true);
}

// The one page that does not scroll as a whole. dashboardPage gets height 0 and no scrolling, so
// the lower area fills the window and its two columns scroll separately.
QWidget *CAToolPages::complianceTools(const CAToolCategory &category, const Context &context)
{
    // The pill's count is literal text, not worked out from the cards, so the two have to be
    // edited together. Three of the four cards show a state other than "Current".
    QWidget *header = dashboardHeader(category, context,
        {C::red(), category.title + " Dashboard",
            QStringLiteral("Regulatory compliance monitoring and filing tools"), "warning",
            C::orange(), QStringLiteral("3 Pending")});
    QList<QWidget *> cards = {C::complianceStatusCard("GST Compliance", "Current", "receipt_long",
                                  C::green(), "Next: GSTR-3B due 20th"),
        C::complianceStatusCard(
            "TDS Returns", "Overdue", "calculate", C::red(), "Q4 TDS due 15 days ago"),
        C::complianceStatusCard("Income Tax", "Upcoming", "account_balance_wallet", C::orange(),
            "ITR filing due in 45 days"),
        C::complianceStatusCard(
            "Audit Status", "In Progress", "checklist", C::blue(), "Annual audit 60% complete")};
    using E = C::RowEnd;
    // The days left are literal as well, neither derived from the dates beside them nor from
    // today's date. Hues are likewise picked by hand for each row.
    QWidget *left = caScrolled(stack(
        {C::section("Quick Actions", "flash_on", C::purple(),
             {C::actionItem("File GSTR-1", "upload_file", C::blue(), E::Arrow),
                 C::actionItem("Generate TDS Certificate", "description", C::green(), E::Arrow),
                 C::actionItem("Calculate Advance Tax", "calculate", C::orange(), E::Arrow),
                 C::actionItem("Download Forms", "download", C::indigo(), E::Arrow)}),
            C::section("Upcoming Deadlines", "schedule", C::red(),
                {C::deadlineItem("GSTR-3B Filing", "20 Mar 2024", "5 days left", C::orange()),
                    C::deadlineItem("TDS Payment", "07 Apr 2024", "18 days left", C::green()),
                    C::deadlineItem("ESI Return", "15 Apr 2024", "26 days left", C::blue()),
                    C::deadlineItem("PF Return", "25 Apr 2024", "36 days left", C::green())})}));
    QWidget *right = scrollingGrid(
        C::toolGrid(category.tools, C::ToolCard::Enhanced, 2, 16, context.openTool));
    return dashboardPage(header, cards, side({left, right}, {1, 1}), 0, false);
}

QWidget *CAToolPages::documentManagement(const CAToolCategory &category, const Context &context)
{
    QWidget *header = dashboardHeader(category, context,
        {C::teal(), category.title + " Center",
            QStringLiteral("Secure document storage and management system"), "folder", C::blue(),
            QStringLiteral("247 Documents")});
    // These totals agree by hand, not by code. The categories below add up as 45 + 67 + 23 + 34 +
    // 28 + 19 + 31 = 247, the number in both the header pill and the first card, and 2.4 GB of 10
    // GB is 24%. Changing one figure means changing the others.
    QList<QWidget *> cards = {
        C::documentStatCard("Total Documents", "247", "description", C::blue(), "+12 this month"),
        C::documentStatCard("Storage Used", "2.4 GB", "storage", C::green(), "24% of 10GB"),
        C::documentStatCard("Expiring Soon", "8", "schedule", C::orange(), "Next 30 days"),
        C::documentStatCard("Shared Files", "34", "share", C::purple(), "Active shares")};
    QWidget *left = stack({C::section("Document Categories", "folder_open", C::teal(),
        {C::categoryItem("Financial Statements", "45", "account_balance", C::blue()),
            C::categoryItem("Tax Documents", "67", "receipt_long", C::green()),
            C::categoryItem("Legal Documents", "23", "gavel", C::red()),
            C::categoryItem("Audit Papers", "34", "checklist", C::purple()),
            C::categoryItem("Certificates", "28", "verified", C::orange()),
            C::categoryItem("Contracts", "19", "description", C::indigo()),
            C::categoryItem("Bank Statements", "31", "account_balance_wallet", C::cyan())})});
    // Icon and hue are passed for each file, not derived from its extension. The rows follow one
    // pattern that a new one should keep: red for pdf, green for xlsx, blue for docx.
    QWidget *middle = stack({C::section("Recent Documents", "history", C::blue(),
        {C::documentItem("Annual_Report_2024.pdf", "2.4 MB", "Today", "picture_as_pdf", C::red()),
            C::documentItem(
                "GST_Return_March.xlsx", "1.2 MB", "Yesterday", "table_chart", C::green()),
            C::documentItem(
                "Audit_Checklist.docx", "856 KB", "2 days ago", "description", C::blue()),
            C::documentItem(
                "Bank_Statement_SBI.pdf", "3.1 MB", "3 days ago", "picture_as_pdf", C::red()),
            C::documentItem(
                "TDS_Certificate_Q4.pdf", "1.8 MB", "5 days ago", "picture_as_pdf", C::red()),
            C::documentItem(
                "Income_Tax_Return.pdf", "2.2 MB", "1 week ago", "picture_as_pdf", C::red())})});
    using E = C::RowEnd;
    // Unlike the other pages with a tool grid, this one adds it without a scroll area of its own,
    // which avoids a second scroll bar inside a page that already scrolls.
    QWidget *right
        = stack({C::section("Quick Actions", "flash_on", C::orange(),
                     {C::actionItem("Upload Document", "upload_file", C::blue(), E::None),
                         C::actionItem("Create Folder", "create_new_folder", C::green(), E::None),
                         C::actionItem("Scan Document", "scanner", C::purple(), E::None),
                         C::actionItem("Digital Sign", "draw", C::red(), E::None)}),
            C::toolGrid(category.tools, C::ToolCard::Compact, 2, 12, context.openTool)});
    // The lower area grows to its grid, so the page scrolls to reach every tool.
    QWidget *lower = side({left, middle, right}, {1, 2, 1});
    // This minimum holds only because the call below passes height 0. A positive height would
    // replace it, since setFixedHeight sets the minimum and the maximum together.
    lower->setMinimumHeight(600);
    return dashboardPage(header, cards, lower, 0, true);
}

QWidget *CAToolPages::regulatoryTools(const CAToolCategory &category, const Context &context)
{
    QWidget *header = dashboardHeader(category, context,
        {C::indigo(), category.title + " Dashboard",
            QStringLiteral("Regulatory compliance monitoring and reporting tools"), "shield",
            C::blue(), QStringLiteral("All Compliant")});
    QList<QWidget *> cards = {C::regulatoryStatusCard("MCA Compliance", "Current", "redodivu",
                                  C::green(), "Next filing: 30 days"),
        C::regulatoryStatusCard(
            "RBI Reporting", "Pending", "account_balance", C::orange(), "ECB return due soon"),
        C::regulatoryStatusCard(
            "SEBI Compliance", "Updated", "trending_up", C::blue(), "All disclosures filed"),
        C::regulatoryStatusCard(
            "FEMA Compliance", "Review", "language", C::purple(), "Annual return pending")};
    // The whole left column scrolls within the fixed height. The third text of a status row is
    // free: a date, a due date or a share of work done. Nothing here sorts the deadlines by date,
    // so a new row shows up where it is written.
    QWidget *left = caScrolled(stack(
        {C::section("Compliance Status", "check_circle", C::green(),
             {C::complianceStatusItem("Annual Return (AOC-4)", "Filed", "Mar 15, 2024", C::green()),
                 C::complianceStatusItem("Board Resolution", "Pending", "Due: Mar 30", C::orange()),
                 C::complianceStatusItem(
                     "Statutory Audit", "In Progress", "60% Complete", C::blue()),
                 C::complianceStatusItem("ROC Filing", "Overdue", "5 days late", C::red()),
                 C::complianceStatusItem(
                     "DIN/DSC Renewal", "Current", "Valid till Dec 2024", C::green())}),
            C::section("Upcoming Deadlines", "schedule", C::red(),
                {C::deadlineItem("Form MGT-7", "30 Mar 2024", "10 days left", C::orange()),
                    C::deadlineItem(
                        "Income Tax Return", "31 Jul 2024", "123 days left", C::green()),
                    C::deadlineItem("FEMA Annual Return", "15 Apr 2024", "26 days left", C::blue()),
                    C::deadlineItem(
                        "RBI ECB Return", "07 Apr 2024", "18 days left", C::orange())})}));
    using E = C::RowEnd;
    // In this column only the grid scrolls, so the quick actions stay in view above it while the
    // user looks through the tools.
    QWidget *right = stack(
        {C::section("Quick Actions", "flash_on", C::purple(),
             {C::actionItem("File Annual Return", "upload_file", C::blue(), E::Arrow),
                 C::actionItem("Generate Compliance Report", "assessment", C::green(), E::Arrow),
                 C::actionItem("Check Filing Status", "search", C::orange(), E::Arrow),
                 C::actionItem("Download Forms", "download", C::indigo(), E::Arrow)}),
            scrollingGrid(
                C::toolGrid(category.tools, C::ToolCard::Enhanced, 2, 16, context.openTool))},
        16, true);
    return dashboardPage(header, cards, side({left, right}, {1, 1}), 600, true);
}

QWidget *CAToolPages::advancedAnalytics(const CAToolCategory &category, const Context &context)
{
    // The title gets a prefix here where the other pages add a suffix, giving "AI-Powered Advanced
    // Analytics".
    QWidget *header = dashboardHeader(category, context,
        {C::deepPurple(), QStringLiteral("AI-Powered ") + category.title,
            QStringLiteral("Machine learning insights and predictive financial analytics"),
            "auto_awesome", C::deepPurple(), QStringLiteral("AI Active")});
    // Two texts follow the hue, first the badge and then the note; swapped, they would still
    // compile and put the long sentence in the badge.
    QList<QWidget *> cards = {C::insightCard("Risk Score", "7.2/10", "warning_amber", C::orange(),
                                  "Medium Risk", "Cash flow volatility detected"),
        C::insightCard("Growth Prediction", "+12.5%", "trending_up", C::green(), "Positive Trend",
            "Revenue growth expected"),
        C::insightCard(
            "Fraud Alert", "0 Issues", "security", C::blue(), "All Clear", "No anomalies detected"),
        C::insightCard("Benchmark Score", "85/100", "compare_arrows", C::purple(), "Above Average",
            "Industry comparison")};
    // complianceStatusItem stands in for a risk row here: the rating takes the status place and
    // the evidence the detail place. The hue follows the rating: green for "Low", orange for
    // "Medium", red for "High".
    QWidget *first
        = caScrolled(stack({C::section("Predictive Insights", "psychology", C::deepPurple(),
                                {C::predictionItem("Revenue Forecast", "+15.2%", "Next Quarter",
                                     C::green(), "High Confidence"),
                                    C::predictionItem("Cash Flow Risk", "Moderate", "Next 30 Days",
                                        C::orange(), "Monitor Closely"),
                                    C::predictionItem("Profit Margin", "+2.1%", "Next 6 Months",
                                        C::blue(), "Stable Growth"),
                                    C::predictionItem("Market Position", "Improving",
                                        "Industry Trend", C::green(), "Competitive Edge")}),
            C::section("Risk Assessment Matrix", "assessment", C::red(),
                {C::complianceStatusItem("Liquidity Risk", "Low", "2.5 Current Ratio", C::green()),
                    C::complianceStatusItem("Credit Risk", "Medium", "DSO: 45 days", C::orange()),
                    C::complianceStatusItem(
                        "Market Risk", "Low", "Diversified Portfolio", C::green()),
                    C::complianceStatusItem(
                        "Operational Risk", "High", "Key Person Dependency", C::red())})}));
    // benchmarkItem takes the company's figure first and the industry's second, so "Revenue
    // Growth" sets 12.5% against 8.2%. It gets no hue, and a higher figure is not better in every
    // row: for "Debt Ratio" 35% against 42% means less debt than the industry.
    QWidget *second = caScrolled(stack({C::section("Industry Benchmarking", "compare", C::teal(),
                                            {C::benchmarkItem("Revenue Growth", "12.5%", "8.2%"),
                                                C::benchmarkItem("Profit Margin", "15.8%", "12.1%"),
                                                C::benchmarkItem("ROE", "18.2%", "14.5%"),
                                                C::benchmarkItem("Debt Ratio", "35%", "42%"),
                                                C::benchmarkItem("Current Ratio", "2.1", "1.8")}),
        C::section("Anomaly Detection", "search", C::orange(),
            {C::anomalyItem("Expense Pattern", "Normal", C::green()),
                C::anomalyItem("Revenue Timing", "Irregular", C::orange()),
                C::anomalyItem("Payment Delays", "Detected", C::red()),
                C::anomalyItem("Inventory Levels", "Optimal", C::green())})}));
    using E = C::RowEnd;
    QWidget *third = stack(
        {C::section("AI-Powered Tools", "auto_awesome", C::indigo(),
             {C::actionItem("Smart Forecasting", "timeline", C::blue(), E::Sparkle),
                 C::actionItem("Pattern Recognition", "pattern", C::green(), E::Sparkle),
                 C::actionItem("Anomaly Scanner", "scanner", C::orange(), E::Sparkle),
                 C::actionItem("Risk Predictor", "warning", C::red(), E::Sparkle)}),
            scrollingGrid(
                C::toolGrid(category.tools, C::ToolCard::Compact, 2, 12, context.openTool))},
        16, true);
    // The first column is the widest: with 1432 to divide, two gaps of 16 leave 1400, and weights
    // 3, 2 and 2 give 600, 400 and 400. The three columns share a height of 700, within which the
    // first two scroll whole and the third only in its grid.
    return dashboardPage(header, cards, side({first, second, third}, {3, 2, 2}), 700, true);
}

} // namespace torvane
