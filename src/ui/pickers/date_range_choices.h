#pragma once

#include "core/date_range.h"

#include <QWidget>

class QPushButton;

namespace torvane {

// The rows the date sheet shows in its period mode: the From and To buttons (the one being
// edited is filled) and the quick choices of the financial year, this month, last month and
// this quarter, counted from the financial year's start and cut to the days that can be chosen.
//
//   auto *choices = new DateRangeChoices(today, yearStart, earliest, latest);
//   connect(choices, &DateRangeChoices::periodChosen, this, &Sheet::choosePeriod);
class DateRangeChoices : public QWidget
{
    Q_OBJECT

public:
    DateRangeChoices(const QDate &today, const QDate &financialYearStart, const QDate &earliest,
        const QDate &latest, QWidget *parent = nullptr);

    void showPeriod(const DateRange &period, bool editingTo);

signals:
    void endChosen(bool to);
    void periodChosen(const DateRange &period);

private:
    QPushButton *m_from;
    QPushButton *m_to;
};

} // namespace torvane
