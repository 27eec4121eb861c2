#pragma once

#include "core/date_range.h"
#include "ui/foundation/app_theme.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace torvane {

// The period choice of the analytics screens: the switches "Monthly", "Yearly" and "Custom" in
// the screen's accent colour and, while "Custom" is chosen, the start and end date fields, each
// picked between 1 January 2020 and today. The dates are kept while another period is chosen.
//
//   auto *period = new AnalyticsPeriodBar(AppTheme::Role::AnalyticsAccent,
//       {.afterTimeframe = [this](const QString &) { reload(); },
//        .afterCustomPeriod = [this](QDate, QDate) { reload(); }});
class AnalyticsPeriodBar : public QWidget
{
    Q_OBJECT

public:
    struct Reactions
    {
        // After a switch is tapped, also the one already chosen.
        std::function<void(const QString &timeframe)> afterTimeframe;
        // After a date is picked, once both dates are set; no rule relates the two.
        std::function<void(const QDate &start, const QDate &end)> afterCustomPeriod;
    };

    static inline const QStringList kTimeframes {
        QStringLiteral("Monthly"), QStringLiteral("Yearly"), QStringLiteral("Custom")};
    static inline const QDate kEarliest {2020, 1, 1};

    explicit AnalyticsPeriodBar(
        AppTheme::Role accent, Reactions reactions = {}, QWidget *parent = nullptr);

    QString timeframe() const { return m_timeframe; }
    // A value from elsewhere (another control of the screen) is shown with no switch lit.
    void setTimeframe(const QString &timeframe);
    std::optional<QDate> startDate() const { return m_start; }
    std::optional<QDate> endDate() const { return m_end; }
    // The days the choice covers (periodOf); today is the navigator's clock's.
    std::optional<DateRange> period() const;
    std::optional<DateRange> periodOn(const QDate &today) const;
    // The days a timeframe covers on `today`: "Monthly" and "This Month" this calendar month,
    // "Yearly" this financial year (1 April to 31 March), "This Week" Monday to Sunday, "Custom"
    // the two dates in order; none while a date is missing or for another timeframe.
    static std::optional<DateRange> periodOf(const QString &timeframe,
        const std::optional<QDate> &start, const std::optional<QDate> &end, const QDate &today);

    // "5/3/2025": day, month and year without leading zeros; "Select date" for none.
    static QString dateText(const std::optional<QDate> &date);

private:
    QPushButton *switchOption(const QString &label, const QString &glyph);
    QPushButton *dateField(const QString &name, const QString &label);
    void pickDate(bool start);
    void refresh();

    AppTheme::Role m_accent;
    Reactions m_reactions;
    QString m_timeframe = QStringLiteral("Monthly");
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    QList<QPushButton *> m_switches;
    QWidget *m_custom;
    QLabel *m_startValue = nullptr;
    QLabel *m_endValue = nullptr;
};

} // namespace torvane
