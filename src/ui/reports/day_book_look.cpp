/*
 * Formats the day book's figures and builds the two-page stack a section waits in. change() works
 * out the share and its plus sign, and percent() rounds it to one decimal.
 */
#include "ui/reports/day_book_look.h"

#include "core/money.h"
#include "core/number_text.h"

#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

QStackedWidget *DayBookLook::waitingStack(QWidget *content)
{
    auto *stack = new QStackedWidget;
    auto *waiting = new QWidget;
    auto *center = new QVBoxLayout(waiting);
    auto *ring = new QProgressBar;
    ring->setObjectName("dayBookSectionLoading");
    // An equal minimum and maximum puts the bar in Qt's busy state.
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setFixedSize(48, 6);
    center->addWidget(ring, 0, Qt::AlignCenter);
    stack->addWidget(waiting);
    stack->addWidget(content);
    return stack;
}

QString DayBookLook::money(double amount)
{
    return NumberText::indianRupees(amount);
}

QString DayBookLook::average(double amount)
{
    return QStringLiteral("Avg ₹") + NumberText::indian(amount);
}

QString DayBookLook::percent(double value)
{
    return QString::number(value, 'f', 1) + QLatin1Char('%');
}

std::optional<QString> DayBookLook::change(double now, double before)
{
    // Tested as Money, so a base that converts to zero never reaches the division.
    if (Money::fromDouble(before).isZero())
        return std::nullopt;
    // Dividing by the magnitude keeps the sign right for a negative base: -200 to -100 gives
    // +50.0%.
    const double share = (now - before) / std::fabs(before) * 100.0;
    return (share >= 0 ? QStringLiteral("+") : QString()) + percent(share);
}

} // namespace torvane
