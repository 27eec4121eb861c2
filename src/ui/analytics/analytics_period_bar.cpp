/*
 * Keeps a chosen timeframe and two optional dates, and turns them into a range of days. Taps on a
 * switch or a picked date change those fields, then refresh() redraws from them, then the screen's
 * reaction runs, so a reaction already sees the new choice. Setting the timeframe from code
 * redraws without calling a reaction. The range itself is worked out on request by a static
 * function that needs no widget, which lets a screen use it with timeframes the bar has no switch
 * for.
 */
#include "ui/analytics/analytics_period_bar.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/pickers/date_picker_bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

// Shared by the switches and the date panel so that both end at the same right edge.
constexpr int kBarWidth = 600;

// Takes the day from the clock of the navigator around the widget. Without a navigator a null
// clock is passed on and orSystem supplies one. The lookup is made at each call, so it follows the
// widget if it is placed under a navigator after construction.
QDate todayAt(const QWidget *context)
{
    const Navigator *navigator = Navigator::of(context);
    return Clock::orSystem(navigator ? navigator->clock() : nullptr)->now().date();
}

} // namespace

AnalyticsPeriodBar::AnalyticsPeriodBar(AppTheme::Role accent, Reactions reactions, QWidget *parent)
    : QWidget(parent)
    , m_accent(accent)
    , m_reactions(std::move(reactions))
{
    setObjectName("analyticsPeriodBar");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto *bar = new QFrame;
    bar->setObjectName("periodSwitches");
    bar->setMaximumWidth(kBarWidth);
    bar->setProperty("look", "periodStrip");
    auto *switches = new QHBoxLayout(bar);
    switches->setContentsMargins(4, 4, 4, 4);
    switches->setSpacing(4);
    // Matched to kTimeframes by position: a timeframe added there needs a glyph here, or the
    // lookup in the loop runs past the end.
    const QStringList glyphs {QStringLiteral("🗓"), QStringLiteral("📆"), QStringLiteral("📅")};
    for (qsizetype i = 0; i < kTimeframes.size(); ++i)
        switches->addWidget(switchOption(kTimeframes.at(i), glyphs.at(i)), 1);
    column->addWidget(bar);

    m_custom = new QFrame;
    m_custom->setObjectName("customDateSelector");
    m_custom->setMaximumWidth(kBarWidth);
    m_custom->setProperty("look", "periodDates");
    auto *fields = new QHBoxLayout(m_custom);
    fields->setContentsMargins(12, 12, 12, 12);
    fields->setSpacing(12);
    fields->addWidget(dateField(QStringLiteral("startDate"), QStringLiteral("Start Date")), 1);
    fields->addWidget(dateField(QStringLiteral("endDate"), QStringLiteral("End Date")), 1);
    column->addWidget(m_custom);
    // Comes last because it uses the switches, the date panel and both value labels. It sets the
    // opening state: "Monthly" lit, the date panel hidden and both dates unset.
    refresh();
}

QPushButton *AnalyticsPeriodBar::switchOption(const QString &label, const QString &glyph)
{
    auto *option = new QPushButton(glyph + QStringLiteral("  ") + label);
    option->setObjectName(QStringLiteral("period") + label);
    // refresh() compares this property with the chosen timeframe to decide which switch is lit, so
    // it holds the bare label without the glyph.
    option->setProperty("timeframe", label);
    option->setCursor(Qt::PointingHandCursor);
    option->setProperty("look", "periodSwitch");
    option->setProperty("accent", AppTheme::name(m_accent));
    // The field is set before the reaction runs because the reaction may read timeframe() or
    // period() back from the bar. Choosing "Custom" calls it too, even while a date is missing and
    // there is no period yet.
    connect(option, &QPushButton::clicked, this, [this, label] {
        m_timeframe = label;
        refresh();
        if (m_reactions.afterTimeframe)
            m_reactions.afterTimeframe(label);
    });
    m_switches.append(option);
    return option;
}

QPushButton *AnalyticsPeriodBar::dateField(const QString &name, const QString &label)
{
    auto *field = new QPushButton;
    field->setObjectName(name + QStringLiteral("Field"));
    field->setCursor(Qt::PointingHandCursor);
    // A push button takes its size from its own text and icon, not from a layout placed inside it.
    // This one has no text, so the height for the caption and value is set by hand.
    field->setMinimumHeight(56);
    field->setProperty("look", "periodDate");
    auto *row = new QHBoxLayout(field);
    row->setContentsMargins(12, 6, 12, 6);
    auto *icon = new GlyphLabel(QStringLiteral("📅"));
    icon->setProperty("look", "analysisGlyph");
    row->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *caption = new GlyphLabel(label);
    caption->setProperty("look", "analysisCaption");
    texts->addWidget(caption);
    auto *value = new GlyphLabel;
    value->setObjectName(name + QStringLiteral("Value"));
    value->setProperty("look", "periodDateValue");
    texts->addWidget(value);
    row->addLayout(texts, 1);
    // The name decides which label pointer is filled and which date a click changes. A name other
    // than "startDate" counts as the end date.
    const bool start = name == QLatin1String("startDate");
    (start ? m_startValue : m_endValue) = value;
    connect(field, &QPushButton::clicked, this, [this, start] { pickDate(start); });
    return field;
}

// Opens the picker on the date already held, or on today if there is none.
void AnalyticsPeriodBar::pickDate(bool start)
{
    const QDate today = todayAt(this);
    const std::optional<QDate> current = start ? m_start : m_end;
    BottomSheet *sheet
        = DatePickerBottomSheet::show(this, QDateTime(current.value_or(today), QTime(0, 0)),
            start ? QStringLiteral("Start Date") : QStringLiteral("End Date"), {kEarliest, today});
    // An invalid result means nothing was picked, and the earlier date stays. After the first of
    // the two dates the fields are redrawn but no reaction runs. The dates are passed as picked: a
    // start of 10 March and an end of 5 March arrive in that order, and periodOf() sorts them.
    connect(sheet, &BottomSheet::finished, this, [this, start](const QVariant &picked) {
        if (!picked.isValid())
            return;
        (start ? m_start : m_end) = picked.toDateTime().date();
        refresh();
        if (m_start && m_end && m_reactions.afterCustomPeriod)
            m_reactions.afterCustomPeriod(*m_start, *m_end);
    });
}

// Calls no reaction, so a screen can keep another control in step with the bar without starting a
// loop; the caller does its own reload.
void AnalyticsPeriodBar::setTimeframe(const QString &timeframe)
{
    m_timeframe = timeframe;
    refresh();
}

// Redraws everything from the fields, so each change to the timeframe or a date must be followed
// by a call to it.
void AnalyticsPeriodBar::refresh()
{
    for (QPushButton *option : m_switches) {
        const bool chosen = option->property("timeframe").toString() == m_timeframe;
        AppStyleSheet::setState(option, "chosen", chosen);
    }
    m_custom->setVisible(m_timeframe == QLatin1String("Custom"));
    for (auto [label, date] : {std::pair {m_startValue, m_start}, {m_endValue, m_end}}) {
        label->setText(dateText(date));
        AppStyleSheet::setState(label, "chosen", date.has_value());
    }
}

std::optional<DateRange> AnalyticsPeriodBar::period() const
{
    return periodOn(todayAt(this));
}

// For a caller that has already fixed the day and wants the range to agree with it.
std::optional<DateRange> AnalyticsPeriodBar::periodOn(const QDate &today) const
{
    return periodOf(m_timeframe, m_start, m_end, today);
}

QString AnalyticsPeriodBar::dateText(const std::optional<QDate> &date)
{
    if (!date)
        return QStringLiteral("Select date");
    return QStringLiteral("%1/%2/%3").arg(date->day()).arg(date->month()).arg(date->year());
}

std::optional<DateRange> AnalyticsPeriodBar::periodOf(const QString &timeframe,
    const std::optional<QDate> &start, const std::optional<QDate> &end, const QDate &today)
{
    if (timeframe == QLatin1String("Monthly") || timeframe == QLatin1String("This Month"))
        return DateRange::monthHolding(today);
    // The 1 April passed on lies in today's calendar year, which is after today from January to
    // March. On 10 February 2025 it is 1 April 2025, while the financial year holding that day
    // began on 1 April 2024.
    if (timeframe == QLatin1String("Yearly"))
        return DateRange::financialYearHolding(today, QDate(today.year(), 4, 1));
    if (timeframe == QLatin1String("This Week")) {
        // Qt counts Monday as 1 and Sunday as 7. Wednesday 5 March 2025 goes back two days to
        // Monday the 3rd, and Sunday the 9th goes back six days to the same Monday.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return DateRange {monday, monday.addDays(6)};
    }
    if (timeframe == QLatin1String("Custom") && start && end)
        return DateRange {std::min(*start, *end), std::max(*start, *end)};
    // Also reached by "Custom" with a date missing, so a caller must decide what no period means
    // for it.
    return std::nullopt;
}

} // namespace torvane
