/*
 * Builds the sample pages of the audit workspace from literal records. Small helpers make labels,
 * chips, rows and cards; each page method joins them and hands the parts to samplePage, which adds
 * the badge and the scrolling. Nothing is stored here: the programs and findings pages report
 * clicks through callbacks supplied by the caller. Colour is carried as a tone name set as a
 * widget property, and statusTone and severityTone choose it from the exact wording of a record.
 * Widgets are made without a parent and are taken over by the layout they are added to.
 */
#include "ui/audit/audit_sample_pages.h"

#include "ui/audit/audit_charts.h"
#include "ui/foundation/app_chart.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/gst/gst_return_views.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

// The tones of the application's sheet the sample pages mark their states in.
constexpr const char *kSampleRed = "negative";
constexpr const char *kSampleOrange = "warning";
constexpr const char *kBlue = "link";
constexpr const char *kSampleGreen = "positive";
constexpr const char *kSamplePurple = "brand";
constexpr const char *kSampleGrey = "muted";
// The same tone as kSampleOrange, so a card and a chip using one each are tinted alike.
constexpr const char *kSampleDeepOrange = "warning";
constexpr const char *kTeal = "teal";

// Uses the size that belongs to the label's look; sampleText is the variant for an explicit size.
// Names repeat across cards, so an object name stands for a kind of label, not a single one.
QLabel *sampleLabel(
    const QString &text, const char *ink = "text", bool bold = false, const QString &name = {})
{
    auto *l = new GlyphLabel(text);
    TextLook::set(l, ink, bold);
    l->setObjectName(name);
    return l;
}

QLabel *sampleText(const QString &text, TypeScale::Size size, const char *ink = "text",
    bool bold = false, const QString &name = {})
{
    return TextLook::label(text, size, ink, bold, name);
}

// A symbol or a word on a soft wash of its tone.
QLabel *toned(const QString &text, const char *look, const char *tone, const QString &name = {})
{
    // look selects the shape and tint the wash behind the text, while the text itself takes the
    // same tone as its ink.
    QLabel *label = sampleLabel(text, tone, false, name);
    label->setProperty("look", look);
    label->setProperty("tint", tone);
    return label;
}

QLabel *chip(const QString &text, const char *tone, const QString &name)
{
    return toned(text, "auditChip", tone, name);
}

// A scrolling page headed by the "Sample" badge.
QWidget *samplePage(const QList<QWidget *> &parts)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(16);
    auto *head = new QHBoxLayout;
    head->addWidget(GstReturnViews::sampleBadge());
    head->addWidget(
        sampleLabel(QStringLiteral("Example content, not this organization's audit"), "muted"));
    head->addStretch(1);
    column->addLayout(head);
    // The parts appear in list order, and the layout gives them to content, so callers must not
    // delete or reuse them.
    for (QWidget *part : parts)
        column->addWidget(part);
    // Keeps short pages packed at the top instead of spreading the parts over the height.
    column->addStretch(1);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

// An equal stretch on each cell shares the width evenly, whatever the cells contain, as far as
// their minimum sizes allow.
QWidget *row(const QList<QWidget *> &cells)
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    for (QWidget *cell : cells)
        line->addWidget(cell, 1);
    return box;
}

// Returns the frame without a layout; the caller has to install one before adding content.
QWidget *tintedCard(const char *tone, const QString &name = QStringLiteral("auditCard"))
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setProperty("look", "toneCard");
    card->setProperty("ink", tone);
    return card;
}

// The change chip goes by the first character alone: "+5%" is green, while "-2" or text without a
// plus is red. Whether the change is good for that measure plays no part, and tone colours only
// the card and glyph.
QWidget *kpiCard(const QString &title, const QString &value, const QString &change,
    const QString &glyph, const char *tone, const QString &note)
{
    QWidget *card = tintedCard(tone);
    auto *column = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    top->addWidget(toned(glyph, "auditGlyph", tone));
    top->addStretch(1);
    top->addWidget(chip(
        change, change.startsWith('+') ? kSampleGreen : kSampleRed, QStringLiteral("auditChange")));
    column->addLayout(top);
    column->addWidget(sampleLabel(title, "muted"));
    column->addWidget(sampleText(value, TypeScale::Size::Headline, "text", true));
    column->addWidget(sampleText(note, TypeScale::Size::Caption, "muted"));
    return card;
}

QWidget *complianceCard(
    const QString &title, const QString &value, const QString &glyph, const char *tone)
{
    QWidget *card = tintedCard(tone);
    auto *column = new QVBoxLayout(card);
    column->addWidget(sampleText(glyph, TypeScale::Size::Headline, tone));
    column->addWidget(sampleLabel(title, "text", true));
    column->addWidget(sampleText(value, TypeScale::Size::Headline, tone, true));
    return card;
}

// A titled card with a tinted header band and its rows below.
QWidget *analysisCard(
    const QString &title, const QString &glyph, const char *tone, const QList<QWidget *> &rows)
{
    // The card's side margins are zero so that the header band reaches both edges; the rows get
    // their own 12 px inset below instead.
    QWidget *card = tintedCard(tone);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 12);
    QLabel *head = sampleLabel(glyph + QStringLiteral("  ") + title, "text", true);
    head->setProperty("look", "auditCardHead");
    head->setProperty("wash", tone);
    column->addWidget(head);
    for (QWidget *item : rows) {
        item->setContentsMargins(12, 0, 12, 0);
        column->addWidget(item);
    }
    return card;
}

// The widths follow the stretches 2, 1 and 1, so text gets about half and value and badge a
// quarter each. An empty value drops the middle cell, leaving two thirds for the text and one
// third for the badge.
QWidget *metricRow(
    const QString &text, const QString &value, const QString &badge, const char *tone)
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->addWidget(sampleLabel(text), 2);
    if (!value.isEmpty()) {
        QLabel *shown = sampleLabel(value, "text", true);
        shown->setAlignment(Qt::AlignCenter);
        line->addWidget(shown, 1);
    }
    line->addWidget(chip(badge, tone, QStringLiteral("auditBadge")), 1);
    return box;
}

// Each record needs at least three entries in the order text, value, status. The status serves
// both as the badge's wording and as the key for its tone.
QList<QWidget *> statusRows(const QList<QStringList> &records)
{
    QList<QWidget *> rows;
    for (const QStringList &r : records)
        rows << metricRow(r[0], r[1], r[2], AuditSamplePages::statusTone(r[2]));
    return rows;
}

// trailing may be null, in which case the row ends with the text. Otherwise the stretch on the
// text pushes it to the right edge.
QWidget *listRow(const QString &lead, const char *tone, const QString &title, const QString &under,
    QWidget *trailing)
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->addWidget(toned(lead, "auditRoundGlyph", tone));
    auto *text = new QVBoxLayout;
    text->addWidget(sampleLabel(title, "text", true));
    text->addWidget(sampleLabel(under, "muted"));
    line->addLayout(text, 1);
    if (trailing)
        line->addWidget(trailing);
    return box;
}

// Builds one card from the program and the caller's callbacks. The assignee is read here, once, so
// a later assignment shows only when the card is built again. actions.assigneeOf must be set,
// since calling an empty std::function throws.
QWidget *programCard(
    const AuditSamplePages::Program &program, const AuditSamplePages::ProgramActions &actions)
{
    const double progress = AuditSamplePages::progressOf(program);
    // Comparing with 1.0 exactly is sound here: two equal whole numbers, such as 12 and 12, divide
    // to exactly 1.0.
    const char *tone = progress == 1.0 ? kSampleGreen : kBlue;
    QWidget *card = tintedCard(tone, QStringLiteral("auditProgramCard"));
    // Cards share one object name, so the program's name is kept as a property to tell them apart.
    card->setProperty("program", program.name);
    auto *column = new QVBoxLayout(card);
    column->addWidget(sampleText(program.name, TypeScale::Size::Subtitle, "text", true));
    const QString assignee = actions.assigneeOf(program.name);
    // An empty name means nobody is assigned, and the line is left out rather than shown blank.
    if (!assignee.isEmpty()) {
        QLabel *assigned = sampleLabel(QStringLiteral("Assigned to: ") + assignee, "text", false,
            QStringLiteral("auditProgramAssignee"));
        assigned->setProperty("look", "italicText");
        column->addWidget(assigned);
    }
    auto *counts = new QHBoxLayout;
    counts->addWidget(sampleLabel(
        QStringLiteral("%1/%2 procedures completed").arg(program.completed, program.procedures),
        "muted", false, QStringLiteral("auditProgramCounts")));
    counts->addStretch(1);
    counts->addWidget(sampleLabel(QString::number(AuditSamplePages::percentOf(program)) + '%', tone,
        true, QStringLiteral("auditProgramPercent")));
    column->addLayout(counts);
    auto *bar = new QProgressBar;
    bar->setObjectName("auditProgramBar");
    // Works in tenths of a percent, finer than the printed figure: 8 of 18 sets the bar to 444
    // while the label reads 44%.
    bar->setRange(0, 1000);
    bar->setValue(int(std::lround(progress * 1000)));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setProperty("look", "auditBar");
    bar->setProperty("tone", tone);
    column->addWidget(bar);
    auto *buttons = new QHBoxLayout;
    const QString name = program.name;
    // Capturing by reference is fine for this helper, as it is called only before programCard
    // returns. The click handler runs later and so takes copies of the callback and the name.
    const auto button = [&](const QString &text, const char *object,
                            const std::function<void(const QString &)> &action) {
        auto *b = new QPushButton(text);
        b->setObjectName(object);
        b->setFlat(true);
        QObject::connect(b, &QPushButton::clicked, b, [action, name] { action(name); });
        buttons->addWidget(b);
    };
    button(QStringLiteral("👤 Assign To"), "auditAssign", actions.assign);
    button(QStringLiteral("📎 Add Evidence"), "auditEvidence", actions.addEvidence);
    button(QStringLiteral("💬 Comments"), "auditComments", actions.comments);
    column->addLayout(buttons);
    return card;
}

} // namespace

// The names are also the keys under which the screen keeps comments and assignments, so they must
// be unique and the same on every call. The counts are text and are parsed by progressOf.
QList<AuditSamplePages::Program> AuditSamplePages::programs()
{
    return {{"Revenue Cycle Audit Program", "15", "12"}, {"Expenditure Cycle Program", "18", "8"},
        {"Inventory Audit Program", "12", "12"}, {"Fixed Assets Program", "10", "5"}};
}

// Gives the completed share, 12 of 15 being 0.8. A count that is not a number gives 0, as does a
// total of zero or less, which also rules out dividing by zero. The result is not clamped, so
// completed is expected not to exceed procedures.
double AuditSamplePages::progressOf(const Program &program)
{
    bool ok = false;
    const int procedures = program.procedures.toInt(&ok);
    if (!ok || procedures <= 0)
        return 0;
    const int completed = program.completed.toInt(&ok);
    // The cast comes before the division; dividing the two ints would give 0 for anything
    // unfinished.
    return ok ? double(completed) / procedures : 0;
}

int AuditSamplePages::percentOf(const Program &program)
{
    return int(std::floor(progressOf(program) * 100 + 0.5));
}

// Serves the wordings of several pages at once: schedules, control ratings and reports. The match
// is exact and case-sensitive, and wording not listed, such as the findings' "Open" and "Closed",
// gets the grey tone.
const char *AuditSamplePages::statusTone(const QString &status)
{
    if (status == "Completed" || status == "Strong" || status == "Final")
        return kSampleGreen;
    if (status == "In Progress" || status == "Adequate" || status == "In Review")
        return kBlue;
    if (status == "Pending" || status == "Draft")
        return kSampleOrange;
    if (status == "Weak")
        return kSampleRed;
    return kSampleGrey;
}

// Expects the bare word, so findings() passes the severity without the warning sign it puts in
// front of it on the chip.
const char *AuditSamplePages::severityTone(const QString &severity)
{
    if (severity == "High")
        return kSampleRed;
    if (severity == "Medium")
        return kSampleOrange;
    if (severity == "Low")
        return kBlue;
    return kSampleGrey;
}

// A row of KPI cards over one card of status rows. In the schedule the middle entry of a record is
// the phase's duration.
QWidget *AuditSamplePages::planning()
{
    return samplePage(
        {row({kpiCard("Risk Assessment", "85%", "+5%", "⚠", kSampleOrange, "vs last audit"),
             kpiCard("Materiality", "₹50,000", "+10%", "🏛", kBlue, "increased threshold"),
             kpiCard("Audit Hours", "120 hrs", "-10 hrs", "⏱", kSampleGreen, "efficiency gain")}),
            analysisCard("Audit Planning Schedule", "🗓", kSampleDeepOrange,
                statusRows({{"Planning Phase", "2 weeks", "Completed"},
                    {"Risk Assessment", "1 week", "Completed"},
                    {"Testing Phase", "4 weeks", "In Progress"},
                    {"Review Phase", "1 week", "Pending"},
                    {"Reporting Phase", "1 week", "Pending"}}))});
}

// The same layout as planning(), with a paper's reference number in the middle column in place of
// a duration.
QWidget *AuditSamplePages::workingPapers()
{
    return samplePage(
        {row({kpiCard("Total Papers", "45", "+5", "📄", kBlue, "new areas covered"),
             kpiCard("Completed", "32", "+10", "✔", kSampleGreen, "ahead of schedule"),
             kpiCard("In Progress", "8", "-2", "⏳", kSampleOrange, "nearing completion"),
             kpiCard("Pending", "5", "-3", "🕑", kSampleRed, "requires attention")}),
            analysisCard("Working Papers Status", "📂", kBlue,
                statusRows({{"Cash & Bank Verification", "WP-001", "Completed"},
                    {"Inventory Testing", "WP-002", "In Progress"},
                    {"Receivables Confirmation", "WP-003", "Completed"},
                    {"Fixed Assets Verification", "WP-004", "Pending"},
                    {"Payables Testing", "WP-005", "In Progress"},
                    {"Revenue Recognition", "WP-006", "Completed"}}))});
}

// Makes one card per program, in the order of programs(). The click callbacks are copied into the
// buttons, so actions itself may go out of scope once the page is returned.
QWidget *AuditSamplePages::programsPage(const ProgramActions &actions)
{
    QList<QWidget *> cards;
    for (const Program &program : programs())
        cards << programCard(program, actions);
    return samplePage(cards);
}

QWidget *AuditSamplePages::internalControls()
{
    QList<QWidget *> rows;
    const QList<std::pair<QString, QString>> controls = {{"Authorization Controls", "Strong"},
        {"Segregation of Duties", "Adequate"}, {"Documentation Controls", "Weak"},
        {"Physical Controls", "Strong"}, {"IT Controls", "Adequate"}};
    // The empty value makes metricRow leave out its middle column, so a control shows just its
    // name and rating.
    for (const auto &[area, rating] : controls)
        rows << metricRow(area, QString(), rating, statusTone(rating));
    return samplePage({analysisCard("Internal Controls Assessment", "🛡", kSamplePurple, rows)});
}

// Makes a card for each record and closes the page with the add button, which only calls
// addFinding; the list does not change by itself.
QWidget *AuditSamplePages::findings(const std::function<void()> &addFinding)
{
    // The entries of a record are, in order, title, description, severity, status and
    // recommendation, and are read below by index from f[0] to f[4].
    const QList<QStringList> records = {
        {"Inadequate Segregation of Duties",
            "The same employee is responsible for both creating and approving purchase orders.",
            "High", "Open", "Implement separate roles for creating and approving purchase orders."},
        {"Lack of Regular Bank Reconciliation",
            "Bank reconciliations are not performed on a monthly basis, leading to discrepancies.",
            "Medium", "In Progress", "Perform bank reconciliations at the end of each month."},
        {"Outdated Antivirus Software",
            "The antivirus software on several company computers is outdated and not receiving "
            "updates.",
            "Low", "Closed", "Update all antivirus software and enable automatic updates."},
    };
    QList<QWidget *> cards;
    for (const QStringList &f : records) {
        QWidget *card = tintedCard(kSampleGrey, QStringLiteral("auditFindingCard"));
        auto *column = new QVBoxLayout(card);
        column->addWidget(sampleText(
            f[0], TypeScale::Size::Subtitle, "text", true, QStringLiteral("auditFindingTitle")));
        QLabel *recommendation = sampleLabel(QStringLiteral("Recommendation: ") + f[4]);
        recommendation->setProperty("look", "italicText");
        // Both are full sentences: without wrapping, each would ask for its whole length on one
        // line and force the page wide.
        for (QLabel *text : {sampleLabel(f[1]), recommendation}) {
            text->setWordWrap(true);
            column->addWidget(text);
        }
        auto *chips = new QHBoxLayout;
        chips->addWidget(chip(f[3], statusTone(f[3]), QStringLiteral("auditFindingStatus")));
        chips->addStretch(1);
        chips->addWidget(chip(QStringLiteral("⚠ ") + f[2], severityTone(f[2]),
            QStringLiteral("auditFindingSeverity")));
        column->addLayout(chips);
        cards << card;
    }
    auto *add = new QPushButton(QStringLiteral("+"));
    add->setObjectName("auditAddFinding");
    add->setToolTip(QStringLiteral("Add Finding"));
    add->setAccessibleName(QStringLiteral("Add Finding"));
    add->setFixedSize(56, 56);
    add->setProperty("look", "auditFab");
    // addFinding is copied because the page outlives this call; the lambda also drops the checked
    // flag that clicked sends.
    QObject::connect(add, &QPushButton::clicked, add, [addFinding] { addFinding(); });
    // A holder for the button, with a stretch on its left to keep it at the right edge. It is the
    // last part of the page and scrolls along with the cards.
    auto *corner = new QWidget;
    auto *line = new QHBoxLayout(corner);
    line->addStretch(1);
    line->addWidget(add);
    cards << corner;
    return samplePage(cards);
}

// Puts three gauges over a small matrix laid out in a grid, both with fixed figures.
QWidget *AuditSamplePages::riskAssessment()
{
    const auto gauge
        = [](const QString &title, const QString &level, int percent, const char *tone) {
              QWidget *card = tintedCard(tone);
              auto *column = new QVBoxLayout(card);
              auto *bar = new QProgressBar;
              // The bar keeps QProgressBar's default range of 0 to 100, so the percentage can be
              // set directly.
              bar->setValue(percent);
              bar->setTextVisible(false);
              bar->setFixedHeight(8);
              bar->setProperty("look", "auditGauge");
              bar->setProperty("tone", tone);
              column->addWidget(bar);
              column->addWidget(sampleLabel(title, "text", true));
              // The percent sign after the first marker is literal text: 85 and "High" give "85% -
              // High".
              column->addWidget(sampleLabel(QStringLiteral("%1% - %2").arg(percent).arg(level),
                  tone, false, QStringLiteral("auditRiskLevel")));
              return card;
          };
    auto *matrix = new QWidget;
    auto *grid = new QGridLayout(matrix);
    // No gaps between cells, so that they read as one table.
    grid->setSpacing(0);
    // The first entry is the heading row. Each row must have four entries, because the inner loop
    // runs over four columns whatever the row's length.
    const QList<QStringList> cells = {{"Risk Area", "Probability", "Impact", "Risk Level"},
        {"Revenue Recognition", "High", "High", "Critical"},
        {"Inventory Valuation", "Medium", "High", "High"}};
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < 4; ++c) {
            const char *ink = r == 0 ? "text" : "muted";
            // The level's tone follows the row number, not its wording: row 1 is red and any later
            // row orange. A row added or moved needs this choice looked at again.
            if (r > 0 && c == 3)
                ink = r == 1 ? kSampleRed : kSampleOrange;
            QLabel *cell = sampleLabel(cells[r][c], ink, r == 0);
            cell->setProperty("look", "auditCell");
            grid->addWidget(cell, r, c);
        }
    return samplePage({row({gauge("Financial Risk", "High", 85, kSampleRed),
                           gauge("Operational Risk", "Medium", 65, kSampleOrange),
                           gauge("Compliance Risk", "Low", 25, kSampleGreen)}),
        analysisCard("Risk Assessment Matrix", "▦", kSampleRed, {matrix})});
}

QWidget *AuditSamplePages::compliance()
{
    QList<QWidget *> rows;
    const QList<QStringList> tasks = {{"Financial Statement Review", "Complete", "2024-03-15"},
        {"Internal Control Testing", "In Progress", "2024-03-20"},
        {"Management Representation Letter", "Pending", "2024-03-25"}};
    for (const QStringList &t : tasks) {
        const char *tone = statusTone(t[1]);
        // Any status other than the two tested gets the clock. The glyph and the chip share one
        // tone.
        const QString icon = t[1] == "Complete" ? "✔" : t[1] == "In Progress" ? "⏳" : "🕑";
        rows << listRow(icon, tone, t[0], QStringLiteral("Due: ") + t[2],
            chip(t[1], tone, QStringLiteral("auditTaskStatus")));
    }
    return samplePage({row({complianceCard("SOX Compliance", "95%", "✔", kSampleGreen),
                           complianceCard("GAAP Standards", "88%", "📏", kBlue),
                           complianceCard("Internal Policies", "92%", "📜", kSamplePurple)}),
        analysisCard("Compliance Checklist", "☑", kSampleGreen, rows)});
}

// Roles and workloads are fixed and matched to memberNames by position. The loop stops at the
// shorter of roles and names, so fewer than three names give fewer rows and names after the third
// are not shown. loads must stay as long as roles.
QWidget *AuditSamplePages::team(const QStringList &memberNames)
{
    const QStringList roles = {"Senior Auditor", "Audit Manager", "Junior Auditor"};
    const QStringList loads = {"85%", "70%", "60%"};
    QList<QWidget *> rows;
    for (int i = 0; i < roles.size() && i < memberNames.size(); ++i) {
        auto *right = new QWidget;
        auto *column = new QVBoxLayout(right);
        column->addWidget(sampleLabel(QStringLiteral("Workload: ") + loads[i]));
        column->addWidget(
            chip(QStringLiteral("Active"), kSampleGreen, QStringLiteral("auditMember")));
        // The first character of the name stands in for a portrait in the round glyph.
        rows << listRow(memberNames[i].left(1), kBlue, memberNames[i], roles[i], right);
    }
    return samplePage({row({complianceCard("Active Auditors", "8", "👤", kBlue),
                           complianceCard("Workload Distribution", "75%", "💼", kSampleGreen),
                           complianceCard("Avg. Experience", "5.2 years", "★", kSampleOrange)}),
        analysisCard("Team Members", "👥", kBlue, rows)});
}

QWidget *AuditSamplePages::analytics()
{
    QWidget *chart = AuditCharts::trendChart();
    // Fixes the chart's height, so that it does not grow or shrink with the scrolling page.
    chart->setFixedHeight(300);
    return samplePage({row({complianceCard("Audit Efficiency", "+15%", "↗", kSampleGreen),
                           complianceCard("Cost Savings", "₹2.5L", "💰", kBlue),
                           complianceCard("Time Reduction", "25%", "⏱", kSamplePurple)}),
        analysisCard("Audit Performance Trends", "📈", kBlue, {chart})});
}

QWidget *AuditSamplePages::reports()
{
    const QList<QStringList> records = {{"Management Letter", "2024-03-15", "Draft"},
        {"Audit Opinion", "2024-03-20", "In Review"},
        {"Internal Control Report", "2024-03-18", "Final"},
        {"Compliance Report", "2024-03-22", "Pending"}};
    QList<QWidget *> rows;
    // A record holds name, date and status. The status chip goes to the right of the row and the
    // date under the name.
    for (const QStringList &r : records) {
        auto *right = new QWidget;
        auto *line = new QHBoxLayout(right);
        line->addWidget(chip(r[2], statusTone(r[2]), QStringLiteral("auditReportStatus")));
        line->addWidget(sampleLabel(QStringLiteral("⬇"), "muted"));
        rows << listRow(QStringLiteral("📄"), kTeal, r[0], QStringLiteral("Date: ") + r[1], right);
    }
    return samplePage({analysisCard("Audit Reports", "📰", kTeal, rows)});
}

} // namespace torvane
