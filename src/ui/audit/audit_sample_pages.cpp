#include "ui/audit/audit_sample_pages.h"

#include "ui/audit/audit_charts.h"
#include "ui/foundation/app_chart.h"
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

const QColor kSampleRed(0xD3, 0x2F, 0x2F);
const QColor kSampleOrange(0xF5, 0x7C, 0x00);
const QColor kBlue(0x19, 0x76, 0xD2);
const QColor kSampleGreen(0x38, 0x8E, 0x3C);
const QColor kSamplePurple(0x7B, 0x1F, 0xA2);
const QColor kSampleGrey(0x75, 0x75, 0x75);
const QColor kSampleDeepOrange(0xFF, 0x57, 0x22);
const QColor kTeal(0x00, 0x89, 0x7B);

QString rgba(const QColor &colour, double alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha);
}

QLabel *sampleLabel(const QString &text, const QString &style = {}, const QString &name = {})
{
    auto *l = new QLabel(text);
    l->setStyleSheet(style);
    l->setObjectName(name);
    return l;
}

QLabel *chip(const QString &text, const QColor &colour, double alpha, const QString &name)
{
    return sampleLabel(text,
        QStringLiteral("color: %1; background: %2; border: 1px solid %1; border-radius: 10px; "
                       "padding: 2px 10px; font-weight: bold;")
            .arg(colour.name(), rgba(colour, alpha)),
        name);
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
    head->addWidget(sampleLabel(QStringLiteral("Example content, not this organization's audit"),
        QStringLiteral("color: #9E9E9E;")));
    head->addStretch(1);
    column->addLayout(head);
    for (QWidget *part : parts)
        column->addWidget(part);
    column->addStretch(1);
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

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

QWidget *tintedCard(const QColor &colour, const QString &name = QStringLiteral("auditCard"))
{
    auto *card = new QFrame;
    card->setObjectName(name);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid %2; "
                                       "border-radius: 12px; }")
                            .arg(name, rgba(colour, 0.3)));
    return card;
}

QWidget *kpiCard(const QString &title, const QString &value, const QString &change,
    const QString &glyph, const QColor &colour, const QString &note)
{
    QWidget *card = tintedCard(colour);
    auto *column = new QVBoxLayout(card);
    auto *top = new QHBoxLayout;
    top->addWidget(sampleLabel(glyph,
        QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 6px;")
            .arg(colour.name(), rgba(colour, 0.1))));
    top->addStretch(1);
    const QColor changeColour = change.startsWith('+') ? kSampleGreen : kSampleRed;
    top->addWidget(chip(change, changeColour, 0.1, QStringLiteral("auditChange")));
    column->addLayout(top);
    column->addWidget(sampleLabel(title, QStringLiteral("color: #757575;")));
    column->addWidget(sampleLabel(value, QStringLiteral("font-size: 22px; font-weight: bold;")));
    column->addWidget(sampleLabel(note, QStringLiteral("color: #9E9E9E; font-size: 11px;")));
    return card;
}

QWidget *complianceCard(
    const QString &title, const QString &value, const QString &glyph, const QColor &colour)
{
    QWidget *card = tintedCard(colour);
    auto *column = new QVBoxLayout(card);
    column->addWidget(
        sampleLabel(glyph, QStringLiteral("color: %1; font-size: 22px;").arg(colour.name())));
    column->addWidget(sampleLabel(title, QStringLiteral("font-weight: bold;")));
    column->addWidget(sampleLabel(value,
        QStringLiteral("color: %1; font-size: 22px; font-weight: bold;").arg(colour.name())));
    return card;
}

// A titled card with a tinted header band and its rows below.
QWidget *analysisCard(
    const QString &title, const QString &glyph, const QColor &colour, const QList<QWidget *> &rows)
{
    QWidget *card = tintedCard(colour);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 12);
    column->addWidget(sampleLabel(glyph + QStringLiteral("  ") + title,
        QStringLiteral("background: %1; font-weight: bold; padding: 12px; border-top-left-radius: "
                       "12px; border-top-right-radius: 12px;")
            .arg(rgba(colour, 0.1))));
    for (QWidget *item : rows) {
        item->setContentsMargins(12, 0, 12, 0);
        column->addWidget(item);
    }
    return card;
}

QWidget *metricRow(
    const QString &text, const QString &value, const QString &badge, const QColor &colour)
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->addWidget(sampleLabel(text), 2);
    if (!value.isEmpty())
        line->addWidget(sampleLabel(value,
                            QStringLiteral("font-weight: bold; qproperty-alignment: "
                                           "AlignCenter;")),
            1);
    line->addWidget(chip(badge, colour, 0.1, QStringLiteral("auditBadge")), 1);
    return box;
}

QList<QWidget *> statusRows(const QList<QStringList> &records)
{
    QList<QWidget *> rows;
    for (const QStringList &r : records)
        rows << metricRow(r[0], r[1], r[2], AuditSamplePages::statusColor(r[2]));
    return rows;
}

QWidget *listRow(const QString &lead, const QColor &colour, const QString &title,
    const QString &under, QWidget *trailing)
{
    auto *box = new QWidget;
    auto *line = new QHBoxLayout(box);
    line->addWidget(sampleLabel(lead,
        QStringLiteral("color: %1; background: %2; border-radius: 16px; padding: 6px;")
            .arg(colour.name(), rgba(colour, 0.1))));
    auto *text = new QVBoxLayout;
    text->addWidget(sampleLabel(title, QStringLiteral("font-weight: 600;")));
    text->addWidget(sampleLabel(under, QStringLiteral("color: #757575;")));
    line->addLayout(text, 1);
    if (trailing)
        line->addWidget(trailing);
    return box;
}

QWidget *programCard(
    const AuditSamplePages::Program &program, const AuditSamplePages::ProgramActions &actions)
{
    const double progress = AuditSamplePages::progressOf(program);
    const QColor colour = progress == 1.0 ? kSampleGreen : kBlue;
    QWidget *card = tintedCard(colour, QStringLiteral("auditProgramCard"));
    card->setProperty("program", program.name);
    auto *column = new QVBoxLayout(card);
    column->addWidget(
        sampleLabel(program.name, QStringLiteral("font-weight: bold; font-size: 15px;")));
    const QString assignee = actions.assigneeOf(program.name);
    if (!assignee.isEmpty())
        column->addWidget(sampleLabel(QStringLiteral("Assigned to: ") + assignee,
            QStringLiteral("font-style: italic;"), QStringLiteral("auditProgramAssignee")));
    auto *counts = new QHBoxLayout;
    counts->addWidget(sampleLabel(
        QStringLiteral("%1/%2 procedures completed").arg(program.completed, program.procedures),
        QStringLiteral("color: #757575;"), QStringLiteral("auditProgramCounts")));
    counts->addStretch(1);
    counts->addWidget(sampleLabel(QString::number(AuditSamplePages::percentOf(program)) + '%',
        QStringLiteral("color: %1; font-weight: bold;").arg(colour.name()),
        QStringLiteral("auditProgramPercent")));
    column->addLayout(counts);
    auto *bar = new QProgressBar;
    bar->setObjectName("auditProgramBar");
    bar->setRange(0, 1000);
    bar->setValue(int(std::lround(progress * 1000)));
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setStyleSheet(QStringLiteral("QProgressBar { background: #EEEEEE; border: none; } "
                                      "QProgressBar::chunk { background: %1; }")
                           .arg(colour.name()));
    column->addWidget(bar);
    auto *buttons = new QHBoxLayout;
    const QString name = program.name;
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

QList<AuditSamplePages::Program> AuditSamplePages::programs()
{
    return {{"Revenue Cycle Audit Program", "15", "12"}, {"Expenditure Cycle Program", "18", "8"},
        {"Inventory Audit Program", "12", "12"}, {"Fixed Assets Program", "10", "5"}};
}

double AuditSamplePages::progressOf(const Program &program)
{
    bool ok = false;
    const int procedures = program.procedures.toInt(&ok);
    if (!ok || procedures <= 0)
        return 0;
    const int completed = program.completed.toInt(&ok);
    return ok ? double(completed) / procedures : 0;
}

int AuditSamplePages::percentOf(const Program &program)
{
    return int(std::floor(progressOf(program) * 100 + 0.5));
}

QColor AuditSamplePages::statusColor(const QString &status)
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

QColor AuditSamplePages::severityColor(const QString &severity)
{
    if (severity == "High")
        return kSampleRed;
    if (severity == "Medium")
        return kSampleOrange;
    if (severity == "Low")
        return kBlue;
    return kSampleGrey;
}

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
    for (const auto &[area, rating] : controls)
        rows << metricRow(area, QString(), rating, statusColor(rating));
    return samplePage({analysisCard("Internal Controls Assessment", "🛡", kSamplePurple, rows)});
}

QWidget *AuditSamplePages::findings(const std::function<void()> &addFinding)
{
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
        column->addWidget(sampleLabel(f[0], QStringLiteral("font-size: 16px; font-weight: bold;"),
            QStringLiteral("auditFindingTitle")));
        for (QLabel *text : {sampleLabel(f[1]),
                 sampleLabel(QStringLiteral("Recommendation: ") + f[4],
                     QStringLiteral("font-style: italic;"))}) {
            text->setWordWrap(true);
            column->addWidget(text);
        }
        auto *chips = new QHBoxLayout;
        chips->addWidget(chip(f[3], statusColor(f[3]), 0.2, QStringLiteral("auditFindingStatus")));
        chips->addStretch(1);
        chips->addWidget(chip(QStringLiteral("⚠ ") + f[2], severityColor(f[2]), 0.2,
            QStringLiteral("auditFindingSeverity")));
        column->addLayout(chips);
        cards << card;
    }
    auto *add = new QPushButton(QStringLiteral("+"));
    add->setObjectName("auditAddFinding");
    add->setToolTip(QStringLiteral("Add Finding"));
    add->setFixedSize(56, 56);
    add->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 28px; "
                                      "font-size: 26px;")
                           .arg(kSampleDeepOrange.name()));
    QObject::connect(add, &QPushButton::clicked, add, [addFinding] { addFinding(); });
    auto *corner = new QWidget;
    auto *line = new QHBoxLayout(corner);
    line->addStretch(1);
    line->addWidget(add);
    cards << corner;
    return samplePage(cards);
}

QWidget *AuditSamplePages::riskAssessment()
{
    const auto gauge = [](const QString &title, const QString &level, int percent,
                           const QColor &colour) {
        QWidget *card = tintedCard(colour);
        auto *column = new QVBoxLayout(card);
        auto *bar = new QProgressBar;
        bar->setValue(percent);
        bar->setTextVisible(false);
        bar->setFixedHeight(8);
        bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; } "
                                          "QProgressBar::chunk { background: %2; }")
                               .arg(rgba(colour, 0.2), colour.name()));
        column->addWidget(bar);
        column->addWidget(sampleLabel(title, QStringLiteral("font-weight: bold;")));
        column->addWidget(sampleLabel(QStringLiteral("%1% - %2").arg(percent).arg(level),
            QStringLiteral("color: %1;").arg(colour.name()), QStringLiteral("auditRiskLevel")));
        return card;
    };
    auto *matrix = new QWidget;
    auto *grid = new QGridLayout(matrix);
    grid->setSpacing(0);
    const QList<QStringList> cells = {{"Risk Area", "Probability", "Impact", "Risk Level"},
        {"Revenue Recognition", "High", "High", "Critical"},
        {"Inventory Valuation", "Medium", "High", "High"}};
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < 4; ++c) {
            QString colour = r == 0 ? QStringLiteral("black") : QStringLiteral("#616161");
            if (r > 0 && c == 3)
                colour = (r == 1 ? kSampleRed : kSampleOrange).name();
            grid->addWidget(
                sampleLabel(cells[r][c],
                    QStringLiteral("border: 1px solid #E0E0E0; padding: 8px; color: %1; %2")
                        .arg(colour, r == 0 ? "font-weight: bold;" : "")),
                r, c);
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
        const QColor colour = statusColor(t[1]);
        const QString icon = t[1] == "Complete" ? "✔" : t[1] == "In Progress" ? "⏳" : "🕑";
        rows << listRow(icon, colour, t[0], QStringLiteral("Due: ") + t[2],
            chip(t[1], colour, 0.1, QStringLiteral("auditTaskStatus")));
    }
    return samplePage({row({complianceCard("SOX Compliance", "95%", "✔", kSampleGreen),
                           complianceCard("GAAP Standards", "88%", "📏", kBlue),
                           complianceCard("Internal Policies", "92%", "📜", kSamplePurple)}),
        analysisCard("Compliance Checklist", "☑", kSampleGreen, rows)});
}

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
            chip(QStringLiteral("Active"), kSampleGreen, 0.1, QStringLiteral("auditMember")));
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
    for (const QStringList &r : records) {
        auto *right = new QWidget;
        auto *line = new QHBoxLayout(right);
        line->addWidget(chip(r[2], statusColor(r[2]), 0.1, QStringLiteral("auditReportStatus")));
        line->addWidget(sampleLabel(QStringLiteral("⬇"), QStringLiteral("color: #9E9E9E;")));
        rows << listRow(QStringLiteral("📄"), kTeal, r[0], QStringLiteral("Date: ") + r[1], right);
    }
    return samplePage({analysisCard("Audit Reports", "📰", kTeal, rows)});
}

} // namespace torvane
