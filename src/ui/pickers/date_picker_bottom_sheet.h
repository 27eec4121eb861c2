#pragma once

#include "core/date_range.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace torvane {

class BottomSheet;
class DateRangeChoices;
class Clock;

// The application's own date sheet: the chosen date in words, a typed-date field (day first,
// "/", "-" or "." between the parts), and a Monday-first month calendar with month and year
// grids. Confirming (the button, a double click on a day, or Enter on a readable typed date)
// hands the date to the callback; show() closes the sheet with it. Days outside the earliest
// and latest date cannot be chosen, tapped or typed.
//
// The range mode picks a period for a report: the From and To ends (a tap on a day sets the end
// being edited, then moves to the other), quick choices of the financial year, this month, last
// month and this quarter counted from the organization's financial-year start, and the button
// that confirms the period; showRange() closes the sheet with the DateRange.
//
//   auto *sheet = DatePickerBottomSheet::show(this, QDateTime::currentDateTime(), "LR Date");
//   connect(sheet, &BottomSheet::finished, this, [this](const QVariant &v) {
//       if (v.isValid()) lrDate.setText(v.toDateTime().toString("dd/MM/yyyy"));
//   });
//   auto *period = DatePickerBottomSheet::showRange(this, current, "Period",
//       {.latest = today}, financialYearStart);
//   connect(period, &BottomSheet::finished, this, [this](const QVariant &v) {
//       if (v.isValid()) load(v.value<DateRange>());
//   });
class DatePickerBottomSheet : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Days, Months, Years };

    static constexpr int kDoubleTapMs = 500;
    static constexpr int kConfirmDelayMs = 100;
    static constexpr int kErrorResetMs = 2000;
    static constexpr int kYearsBefore = 14;
    static constexpr int kYearCount = 28;

    // The days that can be chosen; an invalid end is no limit.
    struct Bounds
    {
        QDate earliest;
        QDate latest;
    };

    // The sheet finishes with the chosen QDateTime, or an invalid QVariant when dismissed.
    static BottomSheet *show(QWidget *context, const QDateTime &initialDate,
        const QString &title = QStringLiteral("Date"), const Bounds &bounds = {});
    // The sheet finishes with the chosen DateRange, or an invalid QVariant when dismissed. The
    // quick choices count from `financialYearStart` (1 April when it is invalid).
    static BottomSheet *showRange(QWidget *context, const DateRange &initial,
        const QString &title = QStringLiteral("Period"), const Bounds &bounds = {},
        const QDate &financialYearStart = {});

    // `clock` drives "now", the double-click window and the delayed steps; by default the
    // clock of the navigator the sheet lies in.
    DatePickerBottomSheet(const QString &title, const QDateTime &initialDate,
        std::function<void(const QDateTime &)> onDateSelected, Clock *clock = nullptr,
        QWidget *parent = nullptr);

    // A typed date: three whole numbers, day first; years 0-50 are 2000-2050 and 51-99 are
    // 1951-1999; a day past the month's end runs into the next month.
    static std::optional<QDate> parseTypedDate(const QString &text);
    // Day `day` of month `month` of `year` by calendar arithmetic: months and days outside
    // their range carry over (31 Feb 2025 is 3 Mar 2025). Invalid when no date can be formed.
    static QDate calendarDate(int year, int month, int day);
    // The day grid of the month of `month`: 0 for each blank before the 1st, then 1..N.
    static QList<int> dayCells(const QDate &month);
    // "Wed, 5 March 2025".
    static QString dateInWords(const QDate &date);
    static QString dayName(const QDate &date);

    // An initial date outside the bounds moves to the nearest allowed day.
    void setBounds(const Bounds &bounds);
    // Turns the sheet into the period picker; `onRangeSelected` replaces the date callback.
    void setRangeMode(const DateRange &initial, const QDate &financialYearStart,
        std::function<void(const DateRange &)> onRangeSelected);
    bool isSelectable(const QDate &day) const;

    QSize sizeHint() const override;

    QDateTime selectedDate() const { return m_selected; }
    QDate displayedMonth() const { return m_displayed; }
    DateRange selectedRange() const { return m_period; }
    bool isEditingTo() const { return m_editingTo; }
    Mode mode() const { return m_mode; }
    bool hasError() const { return m_error; }
    QLineEdit *input() const { return m_input; }
    // Taps the cell with this label in the grid on show ("5", "Apr", "2026").
    bool tapCell(const QString &label);

private:
    Clock *clock() const;
    void rebuild();
    void buildDayGrid();
    void buildMonthGrid();
    void buildYearGrid();
    QPushButton *cell(const QString &label, const QString &objectName, bool selected, bool present,
        int row, int column, int minWidth);
    void updateDateInput();
    void parseAndSetDate();
    void tapDay(int day);
    void chooseMonth(int month);
    void chooseYear(int year);
    void setMode(Mode mode);
    void showMonth(const QDate &firstDay);
    void confirm();
    bool isClosed() const;
    void showError(const QString &text);
    QDate clamped(const QDate &day) const;
    bool monthSelectable(const QDate &firstDay) const;
    void chooseRangeDay(const QDate &day);
    void choosePeriod(const DateRange &period);
    void editRangeEnd(bool to, bool showMonth);
    QDate activeDate() const;

    QString m_title;
    std::function<void(const QDateTime &)> m_onDateSelected;
    Clock *m_clock;
    QDateTime m_selected;
    QDate m_displayed;
    Mode m_mode = Mode::Days;
    bool m_error = false;
    std::optional<QDate> m_lastTapped;
    QDateTime m_lastTapTime;
    QDate m_earliest;
    QDate m_latest;
    bool m_range = false;
    DateRange m_period;
    bool m_editingTo = false;
    QDate m_financialYearStart;
    std::function<void(const DateRange &)> m_onRangeSelected;

    QVBoxLayout *m_column;
    QLabel *m_caption;
    QLabel *m_words;
    QPushButton *m_previous;
    QPushButton *m_next;
    QPushButton *m_confirm;
    QWidget *m_card;
    DateRangeChoices *m_rangeChoices = nullptr;
    QLineEdit *m_input;
    QAction *m_errorIcon;
    QLabel *m_errorLine;
    QPushButton *m_monthButton;
    QPushButton *m_yearButton;
    QWidget *m_weekdays;
    QWidget *m_grid;
    QGridLayout *m_gridLayout;
};

} // namespace torvane
