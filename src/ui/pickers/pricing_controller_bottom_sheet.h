#pragma once

#include "ui/foundation/text_controller.h"
#include "ui/pickers/entry_sheet_frame.h"

#include <functional>
#include <optional>

class QLabel;

namespace torvane {

class Clock;

// "Financial Details" of a rental: the period, how many periods it runs and the rent per
// period, with the duration and total shown as the user goes. "Save" hands back the period,
// the rent as typed, the total and the two dates; other ways of closing hand back nothing.
class PricingControllerBottomSheet : public EntrySheetFrame
{
    Q_OBJECT
public:
    using SaveFn = std::function<void(const QString &period, const QString &rentAmount,
        const QString &total, const QString &startDate, const QString &endDate)>;

    // What the total is computed from.
    struct Values
    {
        QString period {};
        QString rentAmount {};
        QString hours = QStringLiteral("1");
        QString weeks = QStringLiteral("1");
        QString months = QStringLiteral("1");
        QString years = QStringLiteral("1");
        QString startDate {};
        QString endDate {};
    };

    static BottomSheet *show(QWidget *context, SaveFn onSave, const QString &period,
        const QString &rentAmount, const std::optional<QString> &startDate = std::nullopt,
        const std::optional<QString> &endDate = std::nullopt);

    PricingControllerBottomSheet(SaveFn onSave, const QString &period, const QString &rentAmount,
        const std::optional<QString> &startDate, const std::optional<QString> &endDate,
        Clock *clock, QWidget *parent = nullptr);

    // Whole days from start to end ("DD/MM/YYYY" each); 1 when either does not read.
    static int daysDifference(const QString &startDate, const QString &endDate);
    static int multiplier(const Values &values);
    // Rent times the multiplier in whole rupees, halves away from zero; an unreadable rent
    // counts as 0.
    static QString total(const Values &values);
    // "hours", "days", ... for the five periods; empty for any other text.
    static QString periodUnit(const QString &period);

    Values values() const;
    TextController &period() { return m_period; }
    TextController &rentAmount() { return m_rent; }
    TextController &startDate() { return m_startDate; }
    TextController &endDate() { return m_endDate; }
    TextController &weeks() { return m_weeks; }

private:
    void refresh();
    void pickDate(TextController *target, const QDate &initial);
    Clock *clock() const;

    SaveFn m_onSave;
    Clock *m_clock;
    TextController m_period;
    TextController m_rent;
    TextController m_startHour;
    TextController m_hours {QStringLiteral("1")};
    TextController m_weeks {QStringLiteral("1")};
    TextController m_months {QStringLiteral("1")};
    TextController m_years {QStringLiteral("1")};
    TextController m_startDate;
    TextController m_endDate;
    QWidget *m_hourRow;
    QWidget *m_dayRow;
    QLabel *m_daysBand;
    QWidget *m_weekField;
    QWidget *m_monthField;
    QWidget *m_yearField;
    QWidget *m_calculation;
    QLabel *m_rateLine;
    QWidget *m_durationBlock;
    QLabel *m_durationLine;
    QLabel *m_totalLine;
};

} // namespace torvane
