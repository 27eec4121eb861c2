#include "ui/analytics/gst_compliance_section.h"

#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace torvane {

namespace {

struct KindLook
{
    const char *kind;
    QColor color;
    const char *glyph;
};

const KindLook kLooks[]
    = {{"warning", QColor(0xFF, 0x6B, 0x35), "⚠"}, {"info", QColor(0x3B, 0x82, 0xF6), "🕒"},
        {"success", QColor(0x10, 0xB9, 0x81), "✅"}, {"reminder", QColor(0x8B, 0x5C, 0xF6), "📅"}};

const KindLook &lookOf(const QString &kind)
{
    for (const KindLook &look : kLooks)
        if (kind == QLatin1String(look.kind))
            return look;
    return kLooks[1];
}

QString amount(double value)
{
    return QStringLiteral("₹") + QString::number(value, 'f', 2);
}

QString monthText(const QDate &month)
{
    return QLocale(QLocale::English).toString(month, QStringLiteral("MMMM yyyy"));
}

QColor statusColor(const QString &status)
{
    return status == QLatin1String("Filed") ? QColor(0x10, 0xB9, 0x81) : QColor(0xFF, 0x6B, 0x35);
}

} // namespace

GstComplianceSection::GstComplianceSection(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("gstComplianceSection");
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
}

bool GstComplianceSection::needsAction(const QString &kind)
{
    return kind == QLatin1String("warning") || kind == QLatin1String("reminder");
}

QString GstComplianceSection::dayText(const QDate &day)
{
    return QLocale(QLocale::English).toString(day, QStringLiteral("d MMM yyyy"));
}

QList<GstComplianceSection::Alert> GstComplianceSection::alerts(
    const Row &summary, const std::optional<GstFilingState> &filing)
{
    QList<Alert> out;
    const double net = summary.value("netLiability").toDouble();
    const double paid = summary.value("totalPaid").toDouble();
    if (net > 50000)
        out.append({"warning", "High GST Liability Alert",
            QStringLiteral("Your GST liability is %1. Consider planning for payment.")
                .arg(amount(net))});
    if (paid > 0)
        out.append({"info", "Input Credit Utilization",
            QStringLiteral("You have %1 input credit. Utilize before expiry.").arg(amount(paid))});
    if (!filing)
        return out;
    const int score = filing->score();
    out.append({"success", "Compliance Score Update",
        QStringLiteral("Your compliance score is %1%: GSTR-3B filed for %2 of %3 months.")
            .arg(score)
            .arg(filing->filedMonths)
            .arg(filing->months)});
    const QString month = monthText(filing->month);
    if (filing->gstr3b == QLatin1String("Filed"))
        out.append({"success", "GST Filing Reminder",
            QStringLiteral("GSTR-3B for %1 is filed.").arg(month)});
    else
        out.append({"reminder", "GST Filing Reminder",
            QStringLiteral("GSTR-3B for %1 is due on %2. Don't miss the deadline!")
                .arg(month, dayText(filing->due))});
    return out;
}

void GstComplianceSection::clear()
{
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void GstComplianceSection::show(const Row &summary, const std::optional<GstFilingState> &filing)
{
    clear();
    auto *alertsCard = new AnalysisCard(
        "gstSmartAlerts", "🔔", "Smart GST Alerts", {.tile = QColor(0xFF, 0x6B, 0x35)});
    alertsCard->body()->addWidget(AnalysisStyle::label(
        "Real-time alerts to keep your GST compliance on track", {}, "color: #6B7280;"));
    for (const Alert &alert : alerts(summary, filing))
        alertsCard->body()->addWidget(alertCard(alert));
    m_column->addWidget(alertsCard);
    m_column->addWidget(overview(filing));
}

QWidget *GstComplianceSection::alertCard(const Alert &alert)
{
    const KindLook &look = lookOf(alert.kind);
    auto *card = new QFrame;
    card->setObjectName("gstAlertCard");
    card->setStyleSheet(QStringLiteral("#gstAlertCard { background: %1; border-radius: 10px; }")
                            .arg(AnalysisStyle::rgba(look.color, 0.08)));
    auto *row = new QHBoxLayout(card);
    row->addWidget(AnalysisStyle::label(QString::fromUtf8(look.glyph), {},
        QStringLiteral("font-size: 18px; color: %1;").arg(look.color.name())));
    auto *texts = new QVBoxLayout;
    texts->addWidget(
        AnalysisStyle::label(alert.title, "gstAlertTitle", "font-weight: 700; color: #111827;"));
    texts->addWidget(AnalysisStyle::label(alert.message, "gstAlertMessage", "color: #4B5563;"));
    row->addLayout(texts, 1);
    if (needsAction(alert.kind))
        row->addWidget(AnalysisStyle::label("Action Required", "gstAlertBadge",
            QStringLiteral("color: white; background: %1; border-radius: 8px; padding: 3px 8px;"
                           " font-size: 11px; font-weight: 600;")
                .arg(look.color.name())));
    return card;
}

QWidget *GstComplianceSection::overview(const std::optional<GstFilingState> &filing)
{
    auto *card = new AnalysisCard("gstComplianceOverview", "🛡", "GST Compliance Overview",
        {.tile = QColor(0x10, 0xB9, 0x81)});
    card->body()->addWidget(AnalysisStyle::label(
        "Stay on top of your GST compliance. View your filing status, upcoming deadlines, and "
        "compliance score.",
        {}, "color: #6B7280;"));
    auto *panels = new QHBoxLayout;
    auto *status = new QVBoxLayout;
    status->addWidget(AnalysisStyle::label("✔ Filing Status", {}, "font-weight: 700;"));
    auto *score = new QVBoxLayout;
    score->addWidget(AnalysisStyle::label("📊 Compliance Score", {}, "font-weight: 700;"));
    if (!filing) {
        status->addWidget(AnalysisStyle::label(
            "The stored returns could not be read", "gstFilingUnknown", "color: #6B7280;"));
    } else {
        const QString month = monthText(filing->month);
        for (const auto &[name, state] : {std::pair {QStringLiteral("GSTR-1"), filing->gstr1},
                 {QStringLiteral("GSTR-3B"), filing->gstr3b}})
            status->addWidget(
                AnalysisStyle::label(QStringLiteral("%1 (%2): %3").arg(name, month, state),
                    QStringLiteral("gstFiling") + QString(name).remove(u'-'),
                    QStringLiteral("color: %1; font-weight: 600;").arg(statusColor(state).name())));
        status->addWidget(AnalysisStyle::label(QStringLiteral("Due: %1").arg(dayText(filing->due)),
            "gstFilingDue", "color: #FF6B35; font-weight: 600;"));
        score->addWidget(AnalysisStyle::label(QStringLiteral("%1%").arg(filing->score()),
            "gstScore", "font-size: 24px; font-weight: 800; color: #10B981;"));
        score->addWidget(AnalysisStyle::label(
            QStringLiteral("GSTR-3B filed for %1 of %2 months of the financial year")
                .arg(filing->filedMonths)
                .arg(filing->months),
            "gstScoreNote", "color: #6B7280;"));
    }
    for (QVBoxLayout *panel : {status, score}) {
        auto *box = new QFrame;
        box->setStyleSheet("QFrame { background: #F9FAFB; border-radius: 10px; }");
        box->setLayout(panel);
        panels->addWidget(box, 1);
    }
    card->body()->addLayout(panels);
    return card;
}

} // namespace torvane
