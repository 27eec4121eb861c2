/*
 * Turns the period's totals and the stored filing state into two cards, replacing the earlier pair
 * on every call to show. What is said is decided in alerts, which builds plain data and touches no
 * widget; alertCard then draws each entry. The kind string is the link between the two, choosing
 * the colour and glyph through kLooks and the badge through needsAction. A missing filing state
 * shortens the alert list and leaves a note in the overview card.
 */
#include "ui/analytics/gst_compliance_section.h"

#include "core/number_text.h"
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
    AppTheme::Role role;
    const char *glyph;
};

// lookOf falls back on index 1, so "info" has to stay second when entries are added or moved.
const KindLook kLooks[] = {{"warning", AppTheme::Role::AnalyticsAccent, "⚠"},
    {"info", AppTheme::Role::Accent, "🕒"}, {"success", AppTheme::Role::SuccessFill, "✅"},
    {"reminder", AppTheme::Role::BrandText, "📅"}};

// The reference points into the static table, so callers may keep it. An unknown kind is drawn as
// "info".
const KindLook &lookOf(const QString &kind)
{
    for (const KindLook &look : kLooks)
        if (kind == QLatin1String(look.kind))
            return look;
    return kLooks[1];
}

// The locale is fixed to English so that month names match the English sentences around them on
// any system, as in "November 2026".
QString monthText(const QDate &month)
{
    return QLocale(QLocale::English).toString(month, QStringLiteral("MMMM yyyy"));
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

// The order of the appends is the order on screen. With a net liability of 60000, nothing paid and
// GSTR-3B not filed, the result is a warning, the score and a reminder; without a filing state it
// is the warning alone.
QList<GstComplianceSection::Alert> GstComplianceSection::alerts(
    const Row &summary, const std::optional<GstFilingState> &filing)
{
    QList<Alert> out;
    const double net = summary.value("netLiability").toDouble();
    const double paid = summary.value("totalPaid").toDouble();
    // The limit itself raises no alert: 50000 stays silent and 50001 warns.
    if (net > 50000)
        out.append({"warning", "High GST Liability Alert",
            QStringLiteral("Your GST liability is %1. Consider planning for payment.")
                .arg(NumberText::rupees(net))});
    if (paid > 0)
        out.append({"info", "Input Credit Utilization",
            QStringLiteral("You have %1 input credit. Utilize before expiry.")
                .arg(NumberText::rupees(paid))});
    // Everything below reads the filing state, so the alerts drawn from the totals must come
    // before this return.
    if (!filing)
        return out;
    const int score = filing->score();
    // Each arg fills the lowest numbered marker left, so the calls must follow the order score,
    // filed months, months. The bare percent sign after %1 is no marker and stays in the text.
    out.append({"success", "Compliance Score Update",
        QStringLiteral("Your compliance score is %1%: GSTR-3B filed for %2 of %3 months.")
            .arg(score)
            .arg(filing->filedMonths)
            .arg(filing->months)});
    const QString month = monthText(filing->month);
    // Only the exact text "Filed" counts as filed; any other state leads to the reminder with the
    // due date.
    if (filing->gstr3b == QLatin1String("Filed"))
        out.append({"success", "GST Filing Reminder",
            QStringLiteral("GSTR-3B for %1 is filed.").arg(month)});
    else
        out.append({"reminder", "GST Filing Reminder",
            QStringLiteral("GSTR-3B for %1 is due on %2. Don't miss the deadline!")
                .arg(month, dayText(filing->due))});
    return out;
}

// Taking the item out first means the layout no longer holds it when its widget is destroyed. The
// widgets are deleted at once, so show must not be called from a handler of something inside these
// cards.
void GstComplianceSection::clear()
{
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Clearing comes first, or each call would stack two more cards under the old ones.
void GstComplianceSection::show(const Row &summary, const std::optional<GstFilingState> &filing)
{
    clear();
    auto *alertsCard = new AnalysisCard(
        "gstSmartAlerts", "🔔", "Smart GST Alerts", {.tile = AppTheme::Role::AnalyticsAccent});
    alertsCard->body()->addWidget(AnalysisStyle::lookLabel(
        "Real-time alerts to keep your GST compliance on track", {}, "muted"));
    for (const Alert &alert : alerts(summary, filing))
        alertsCard->body()->addWidget(alertCard(alert));
    m_column->addWidget(alertsCard);
    m_column->addWidget(overview(filing));
}

// One role from the table colours the stripe, the glyph and the badge, so they cannot differ
// within a card.
QWidget *GstComplianceSection::alertCard(const Alert &alert)
{
    const KindLook &look = lookOf(alert.kind);
    auto *card = new QFrame;
    card->setObjectName("gstAlertCard");
    AnalysisCard::applyTile(card, look.role, "stripe");
    auto *row = new QHBoxLayout(card);
    QLabel *glyph = AnalysisStyle::lookLabel(QString::fromUtf8(look.glyph), {}, "analysisGlyph");
    AnalysisStyle::paint(glyph, "ink", look.role);
    row->addWidget(glyph);
    auto *texts = new QVBoxLayout;
    texts->addWidget(AnalysisStyle::lookLabel(alert.title, "gstAlertTitle", "strong"));
    texts->addWidget(AnalysisStyle::lookLabel(alert.message, "gstAlertMessage", "muted"));
    row->addLayout(texts, 1);
    if (needsAction(alert.kind)) {
        QLabel *badge = AnalysisStyle::lookLabel("Action Required", "gstAlertBadge", "actionBadge");
        AnalysisStyle::paint(badge, "fill", look.role);
        row->addWidget(badge);
    }
    return card;
}

QWidget *GstComplianceSection::overview(const std::optional<GstFilingState> &filing)
{
    auto *card = new AnalysisCard("gstComplianceOverview", "🛡", "GST Compliance Overview",
        {.tile = AppTheme::Role::PositiveFill});
    card->body()->addWidget(AnalysisStyle::lookLabel(
        "Stay on top of your GST compliance. View your filing status, upcoming deadlines, and "
        "compliance score.",
        {}, "muted"));
    // The two columns start without a parent and are filled first; setLayout in the loop at the
    // end hands each one, with its labels, to a frame.
    auto *panels = new QHBoxLayout;
    auto *status = new QVBoxLayout;
    status->addWidget(AnalysisStyle::lookLabel("✔ Filing Status", {}, "strong"));
    auto *score = new QVBoxLayout;
    score->addWidget(AnalysisStyle::lookLabel("📊 Compliance Score", {}, "strong"));
    // Both panels are still drawn without a filing state: the status panel holds the note and the
    // score panel only its heading.
    if (!filing) {
        status->addWidget(AnalysisStyle::lookLabel(
            "The stored returns could not be read", "gstFilingUnknown", "muted"));
    } else {
        const QString month = monthText(filing->month);
        // The hyphen is dropped for the object name, so "GSTR-1" becomes "gstFilingGSTR1" while
        // the visible text keeps it.
        for (const auto &[name, state] : {std::pair {QStringLiteral("GSTR-1"), filing->gstr1},
                 {QStringLiteral("GSTR-3B"), filing->gstr3b}})
            status->addWidget(
                AnalysisStyle::lookLabel(QStringLiteral("%1 (%2): %3").arg(name, month, state),
                    QStringLiteral("gstFiling") + QString(name).remove(u'-'), "strong",
                    state == QLatin1String("Filed") ? "positive" : "accent"));
        status->addWidget(
            AnalysisStyle::lookLabel(QStringLiteral("Due: %1").arg(dayText(filing->due)),
                "gstFilingDue", "strong", "accent"));
        // The same score() feeds the alert above, so the two percentages agree.
        score->addWidget(AnalysisStyle::lookLabel(
            QStringLiteral("%1%").arg(filing->score()), "gstScore", "analysisValue", "positive"));
        score->addWidget(AnalysisStyle::lookLabel(
            QStringLiteral("GSTR-3B filed for %1 of %2 months of the financial year")
                .arg(filing->filedMonths)
                .arg(filing->months),
            "gstScoreNote", "muted"));
    }
    // Equal stretch gives the two panels the same share of the width, however long their texts
    // are.
    for (QVBoxLayout *panel : {status, score}) {
        auto *box = new QFrame;
        box->setProperty("look", "expenseItem");
        box->setLayout(panel);
        panels->addWidget(box, 1);
    }
    card->body()->addLayout(panels);
    return card;
}

} // namespace torvane
