/*
 * Lays out a row with the two ends of the period above a row of ready-made periods, and turns
 * clicks into signals for the owner. The ready-made periods are worked out once, in the
 * constructor, so a new day or new limits need a new widget. The widget keeps no period of its
 * own: the end buttons stay without text until the owner calls showPeriod(), and a click changes
 * nothing here until the owner calls it again.
 */
#include "ui/pickers/date_range_choices.h"

#include "core/date_format.h"
#include "ui/foundation/app_style_sheet.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

QPushButton *plainButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

DateRangeChoices::DateRangeChoices(const QDate &today, const QDate &financialYearStart,
    const QDate &earliest, const QDate &latest, QWidget *parent)
    : QWidget(parent)
    , m_from(plainButton({}, "rangeFrom"))
    , m_to(plainButton({}, "rangeTo"))
{
    setObjectName("dateRangeChoices");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *ends = new QHBoxLayout;
    ends->addWidget(m_from);
    ends->addWidget(m_to);
    column->addLayout(ends);
    connect(m_from, &QPushButton::clicked, this, [this] { emit endChosen(false); });
    connect(m_to, &QPushButton::clicked, this, [this] { emit endChosen(true); });

    const DateRange year = DateRange::financialYear(financialYearStart);
    // addMonths(-1) shortens the day where needed, so 31 March becomes the last day of February
    // and still lands in the previous month. Quarters count from year.from, the start that
    // financialYear() worked out, rather than from the raw argument.
    const struct
    {
        const char *label;
        const char *name;
        DateRange period;
    } choices[] = {
        {"Financial Year", "quickFinancialYear", year},
        {"This Month", "quickThisMonth", DateRange::monthHolding(today)},
        {"Last Month", "quickLastMonth", DateRange::monthHolding(today.addMonths(-1))},
        {"This Quarter", "quickThisQuarter", DateRange::quarterHolding(today, year.from)},
    };
    auto *quick = new QHBoxLayout;
    for (const auto &choice : choices) {
        auto *button = plainButton(QString::fromLatin1(choice.label), choice.name);
        // A period left invalid by the cut keeps its place in the row as a disabled button. The
        // lambda copies the period because the choices array ends with the constructor.
        const DateRange period = choice.period.clampedTo(earliest, latest);
        button->setEnabled(period.isValid());
        connect(button, &QPushButton::clicked, this, [this, period] { emit periodChosen(period); });
        quick->addWidget(button);
    }
    column->addLayout(quick);
}

void DateRangeChoices::showPeriod(const DateRange &period, bool editingTo)
{
    m_from->setText(QStringLiteral("From  ") + DateFormat::display(period.from));
    m_to->setText(QStringLiteral("To  ") + DateFormat::display(period.to));
    m_from->setProperty("look", "rangeEnd");
    m_to->setProperty("look", "rangeEnd");
    // The two flags are opposites, so exactly one end is marked as being edited.
    AppStyleSheet::setState(m_from, "editing", !editingTo);
    AppStyleSheet::setState(m_to, "editing", editingTo);
}

} // namespace torvane
