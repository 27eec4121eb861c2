/*
 * Collects the price of a rental: a period, a count or two dates, and a rate, from which it works
 * out the total. The entered texts live in TextController members; a change to any that affects
 * the result runs refresh, which shows the input belonging to the period and rewrites the
 * calculation block. Both refresh and the save action take a snapshot with values() and pass it to
 * the static total(), so what is shown and what is handed to the callback follow the same
 * arithmetic.
 */
#include "ui/pickers/pricing_controller_bottom_sheet.h"

#include "core/clock.h"
#include "core/money.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/pickers/date_picker_bottom_sheet.h"
#include "ui/pickers/rental_count_selection_bottom_sheet.h"
#include "ui/pickers/rental_period_selection_bottom_sheet.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace torvane {

namespace {

// These texts are both what the period field holds and what multiplier, periodUnit and refresh
// compare against, letter for letter. A period spelled otherwise matches no branch.
const QString kPerHour = QStringLiteral("Per Hour");
const QString kPerDay = QStringLiteral("Per Day");
const QString kPerWeek = QStringLiteral("Per Week");
const QString kPerMonth = QStringLiteral("Per Month");
const QString kPerYear = QStringLiteral("Per Year");

// Writes day, month, year in the order readDay takes them apart, so a date survives the trip
// through a text field.
QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Spaces around the number are allowed: " 3 " gives 3. Empty text, "2.5" or a number too large for
// int gives the fallback, while "0" is a valid number and stays 0.
int wholeOr(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : fallback;
}

// Needs exactly three whole numbers between slashes; leading zeros are optional, so "5/3/2024"
// reads like "05/03/2024".
std::optional<QDate> readDay(const QString &text)
{
    const QStringList parts = text.split('/');
    if (parts.size() != 3)
        return std::nullopt;
    int n[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        n[i] = parts[i].trimmed().toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    // The text runs day, month, year but calendarDate takes the year first, hence the reversed
    // indexes.
    const QDate date = DatePickerBottomSheet::calendarDate(n[2], n[1], n[0]);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The label starts without text or parent: the layout it is added to gives it a parent, and
// refresh writes the text.
QLabel *line(const QString &objectName, const char *look = nullptr)
{
    auto *label = new GlyphLabel;
    label->setObjectName(objectName);
    if (look)
        label->setProperty("look", look);
    return label;
}

} // namespace

BottomSheet *PricingControllerBottomSheet::show(QWidget *context, SaveFn onSave,
    const QString &period, const QString &rentAmount, const std::optional<QString> &startDate,
    const std::optional<QString> &endDate)
{
    // Without a navigator the clock is passed as null, and clock() resolves that on each use.
    const Navigator *nav = Navigator::of(context);
    return open(context,
        new PricingControllerBottomSheet(std::move(onSave), period, rentAmount, startDate, endDate,
            nav ? nav->clock() : nullptr));
}

PricingControllerBottomSheet::PricingControllerBottomSheet(SaveFn onSave, const QString &period,
    const QString &rentAmount, const std::optional<QString> &startDate,
    const std::optional<QString> &endDate, Clock *clock, QWidget *parent)
    : EntrySheetFrame(QStringLiteral("₹"), QStringLiteral("Financial Details"),
        QStringLiteral("Configure rental periods and pricing details"), parent)
    , m_onSave(std::move(onSave))
    , m_clock(clock)
    , m_period(period)
    , m_rent(rentAmount)
{
    setObjectName("pricingControllerBottomSheet");
    // Read once, so that the start hour and both default dates come from the same moment even
    // around midnight.
    const QDateTime now = this->clock()->now();
    m_startHour.setText(now.toString(QStringLiteral("HH:mm")));
    m_startDate.setText(startDate.value_or(dayText(now.date())));
    // The default end is 24 hours from now: opened at 15:00 on 10/03, the sheet offers 10/03 to
    // 11/03, a difference of one day.
    m_endDate.setText(endDate.value_or(dayText(now.addSecs(24 * 3600).date())));

    using Field = EntryField;
    // A read-only count field that opens the count list of `kind` on a tap.
    auto countField = [this](const char *label, const char *hint, const char *objectName,
                          const RentalCountSelectionBottomSheet::Kind &kind,
                          TextController *controller) {
        return makeField(Field {.label = QString::fromUtf8(label),
                             .hint = QString::fromUtf8(hint),
                             .objectName = QString::fromUtf8(objectName),
                             .readOnly = true,
                             .dropDown = true,
                             .onTap =
                                 [this, grid = &kind, controller] {
                                     // The lambda keeps the address of the kind, so callers must
                                     // pass an object that outlives the sheet, not a temporary.
                                     RentalCountSelectionBottomSheet::show(this, *grid, controller);
                                 }},
            controller);
    };
    body()->addWidget(makeField(
        Field {.label = QStringLiteral("Rental Period"),
            .hint = QStringLiteral("Select rental period"),
            .objectName = QStringLiteral("rentalPeriod"),
            .readOnly = true,
            .dropDown = true,
            .onTap =
                [this] {
                    // The choice is only written to the controller; its changed signal then brings
                    // in the matching input through refresh.
                    RentalPeriodSelectionBottomSheet::show(
                        this, [this](const QString &p) { m_period.setText(p); }, m_period.text());
                }},
        &m_period));

    // The inputs of all five periods are built once, and refresh shows the one in use. Their
    // controllers keep their text while hidden, so switching the period back brings the earlier
    // entry back.
    m_hourRow = new QWidget;
    auto *hours = new QHBoxLayout(m_hourRow);
    hours->setContentsMargins(0, 0, 0, 0);
    hours->addWidget(makeField(Field {.label = QStringLiteral("Start Hour"),
                                   .hint = QStringLiteral("HH:MM format"),
                                   .objectName = QStringLiteral("startHour")},
        &m_startHour));
    hours->addWidget(countField("End Hour Period", "Select hours (1-24)", "hourCount",
        RentalCountSelectionBottomSheet::kHours, &m_hours));
    body()->addWidget(m_hourRow);

    m_dayRow = new QWidget;
    auto *dayColumn = new QVBoxLayout(m_dayRow);
    dayColumn->setContentsMargins(0, 0, 0, 0);
    auto *days = new QHBoxLayout;
    days->addWidget(
        makeField(Field {.label = QStringLiteral("Start Date"),
                      .hint = QStringLiteral("DD/MM/YYYY"),
                      .objectName = QStringLiteral("startDate"),
                      .readOnly = true,
                      .dropDown = true,
                      .onTap = [this] { pickDate(&m_startDate, this->clock()->now().date()); }},
            &m_startDate));
    days->addWidget(makeField(
        Field {.label = QStringLiteral("End Date"),
            .hint = QStringLiteral("DD/MM/YYYY"),
            .objectName = QStringLiteral("endDate"),
            .readOnly = true,
            .dropDown = true,
            .onTap = [this] { pickDate(&m_endDate, this->clock()->now().date().addDays(1)); }},
        &m_endDate));
    dayColumn->addLayout(days);
    m_daysBand = line("selectedDays", "pickerBand");
    m_daysBand->setProperty("tone", "brand");
    dayColumn->addWidget(m_daysBand);
    body()->addWidget(m_dayRow);

    auto *weekField = makeField(Field {.label = QStringLiteral("Number of Weeks"),
                                    .hint = QStringLiteral("Enter weeks (1, 2, 3...)"),
                                    .objectName = QStringLiteral("weekCount"),
                                    .inputHints = Qt::ImhDigitsOnly},
        &m_weeks);
    // The input hint only suggests a keyboard layout, so the validator is what keeps other
    // characters out. It accepts an empty field, which multiplier counts as 1.
    weekField->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), weekField));
    m_weekField = weekField;
    body()->addWidget(m_weekField);
    m_monthField = countField("Number of Months", "Select months (1-12)", "monthCount",
        RentalCountSelectionBottomSheet::kMonths, &m_months);
    body()->addWidget(m_monthField);
    m_yearField = countField("Number of Years", "Select years (1-30)", "yearCount",
        RentalCountSelectionBottomSheet::kYears, &m_years);
    body()->addWidget(m_yearField);

    // The amount has only an input hint and no validator, so total must cope with text that is not
    // a number.
    body()->addWidget(makeField(Field {.label = QStringLiteral("Rent Amount"),
                                    .hint = QStringLiteral("Enter rent amount"),
                                    .objectName = QStringLiteral("rentAmount"),
                                    .inputHints = Qt::ImhFormattedNumbersOnly},
        &m_rent));

    m_calculation = new QWidget;
    m_calculation->setObjectName("finalCalculation");
    m_calculation->setAttribute(Qt::WA_StyledBackground);
    m_calculation->setProperty("look", "pricingCalculation");
    auto *calc = new QVBoxLayout(m_calculation);
    auto *calcTitle = new GlyphLabel(QStringLiteral("Final Calculation"));
    calcTitle->setProperty("look", "pricingCalcTitle");
    calc->addWidget(calcTitle);
    m_rateLine = line("rateLine");
    calc->addWidget(m_rateLine);
    // Duration, divider and total share one widget so that refresh can hide them together.
    m_durationBlock = new QWidget;
    auto *duration = new QVBoxLayout(m_durationBlock);
    duration->setContentsMargins(0, 0, 0, 0);
    m_durationLine = line("durationLine");
    duration->addWidget(m_durationLine);
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setProperty("look", "pricingDivider");
    duration->addWidget(divider);
    m_totalLine = line("totalLine", "pricingTotal");
    duration->addWidget(m_totalLine);
    calc->addWidget(m_durationBlock);
    body()->addWidget(m_calculation);
    body()->addStretch();

    addCancelSave([this] {
        // The local copy keeps the function alive during the call, even if the call ends up
        // destroying this sheet. The total is computed again from the current texts rather than
        // read from the label.
        const auto onSave = m_onSave;
        if (onSave)
            onSave(m_period.text(), m_rent.text(), total(values()), m_startDate.text(),
                m_endDate.text());
        return true;
    });

    // Connected last: refresh uses every widget built above, and the texts set earlier must not
    // trigger it. m_startHour is left out because nothing in refresh reads it.
    for (TextController *c :
        {&m_period, &m_rent, &m_hours, &m_weeks, &m_months, &m_years, &m_startDate, &m_endDate})
        connect(c, &TextController::changed, this, [this] { refresh(); });
    refresh();
}

Clock *PricingControllerBottomSheet::clock() const
{
    return Clock::orSystem(m_clock);
}

// Counts the days from start to end without the end day itself: 10/03/2024 to 13/03/2024 gives 3,
// and the same day twice gives 0. An end before the start gives a negative number, and if either
// date cannot be read the result is 1.
int PricingControllerBottomSheet::daysDifference(const QString &startDate, const QString &endDate)
{
    const auto start = readDay(startDate);
    const auto end = readDay(endDate);
    if (!start || !end)
        return 1;
    return int(start->daysTo(*end));
}

// Reads only the input that belongs to the period, though the others may still hold text. An
// unknown period counts as 1, which makes the total the rent itself.
int PricingControllerBottomSheet::multiplier(const Values &v)
{
    if (v.period == kPerHour)
        return wholeOr(v.hours, 1);
    if (v.period == kPerDay)
        return daysDifference(v.startDate, v.endDate);
    if (v.period == kPerWeek)
        return wholeOr(v.weeks, 1);
    if (v.period == kPerMonth)
        return wholeOr(v.months, 1);
    if (v.period == kPerYear)
        return wholeOr(v.years, 1);
    return 1;
}

// Works in paise and rounds to whole rupees, halves away from zero. A rent of 9950 paise for 3
// days is 29850 paise; (29850 + 50) / 100 gives "299". Rent that cannot be parsed is replaced by a
// default Money.
QString PricingControllerBottomSheet::total(const Values &v)
{
    const Money rent = Money::parse(v.rentAmount).value_or(Money());
    // The cast comes before the multiplication, so the product is formed in 128 bits and not
    // widened after an overflow.
    const __int128 paise = __int128(rent.paise()) * multiplier(v);
    // Rounding works on the magnitude, since adding 50 to a negative number would round it the
    // wrong way. The sign is put back at the end.
    const __int128 magnitude = paise < 0 ? -paise : paise;
    // The product can pass 64 bits, so the digits are written from the 128-bit value.
    __int128 rupees = (magnitude + 50) / 100;
    // The digit loop writes nothing for zero. Leaving here also drops the sign: -49 paise gives
    // "0", not "-0".
    if (rupees == 0)
        return QStringLiteral("0");
    QString digits;
    // The lowest digit comes out first, so each one is put in front: 299 builds "9", "99", "299".
    for (; rupees > 0; rupees /= 10)
        digits.prepend(QChar('0' + int(rupees % 10)));
    return paise < 0 ? QStringLiteral("-") + digits : digits;
}

// Plural forms are enough, because the duration line is shown only for counts above 1. An unknown
// period gives empty text, and its count of 1 keeps that line hidden.
QString PricingControllerBottomSheet::periodUnit(const QString &period)
{
    if (period == kPerHour)
        return QStringLiteral("hours");
    if (period == kPerDay)
        return QStringLiteral("days");
    if (period == kPerWeek)
        return QStringLiteral("weeks");
    if (period == kPerMonth)
        return QStringLiteral("months");
    if (period == kPerYear)
        return QStringLiteral("years");
    return {};
}

PricingControllerBottomSheet::Values PricingControllerBottomSheet::values() const
{
    // The order must follow the declaration of Values: the members are filled by position from
    // texts, so a swapped pair would still compile.
    return Values {m_period.text(), m_rent.text(), m_hours.text(), m_weeks.text(), m_months.text(),
        m_years.text(), m_startDate.text(), m_endDate.text()};
}

void PricingControllerBottomSheet::refresh()
{
    const QString period = m_period.text();
    // At most one of the five comparisons holds; with an unknown period all inputs disappear.
    m_hourRow->setVisible(period == kPerHour);
    m_dayRow->setVisible(period == kPerDay);
    m_weekField->setVisible(period == kPerWeek);
    m_monthField->setVisible(period == kPerMonth);
    m_yearField->setVisible(period == kPerYear);

    const Values v = values();
    const int days = daysDifference(v.startDate, v.endDate);
    m_daysBand->setText(
        QStringLiteral("Selected: %1 %2").arg(days).arg(days == 1 ? "day" : "days"));

    // Appears as soon as the rent field holds any text, whether or not it parses as an amount.
    m_calculation->setVisible(!v.rentAmount.isEmpty());
    m_rateLine->setText(QStringLiteral("Rate: ₹") + v.rentAmount + ' ' + period.toLower());
    const int count = multiplier(v);
    // For a count of 1 the total would only repeat the rate, so the block stays hidden. With ₹500
    // per day and 3 days it reads "Duration: 3 days" and "Total Amount: ₹1500".
    m_durationBlock->setVisible(count > 1);
    m_durationLine->setText(QStringLiteral("Duration: %1 %2").arg(count).arg(periodUnit(period)));
    m_totalLine->setText(QStringLiteral("Total Amount: ₹") + total(v));
}

// Opens a centred calendar over this sheet and writes the chosen day into target. The calendar
// starts on initial, not on the date the field currently holds.
void PricingControllerBottomSheet::pickDate(TextController *target, const QDate &initial)
{
    const QDate today = clock()->now().date();
    auto *content = new QWidget;
    content->setObjectName("rentalDateDialog");
    auto *column = new QVBoxLayout(content);
    auto *calendar = new QCalendarWidget;
    calendar->setObjectName("rentalCalendar");
    calendar->setFirstDayOfWeek(Qt::Monday);
    // Only today and the 365 days after it can be picked.
    calendar->setDateRange(today, today.addDays(365));
    calendar->setSelectedDate(initial);
    column->addWidget(calendar);
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName("rentalDateCancel");
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName("rentalDateOk");
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    BottomSheet *sheet = BottomSheet::open(
        this, content, BottomSheet::Options {.placement = BottomSheet::Placement::Center});
    // With no sheet opened there is nothing to finish, so the buttons are left unconnected.
    if (!sheet)
        return;
    // The target is a member of this sheet and could be destroyed while the calendar is open. The
    // guard then turns null, and OK just closes the calendar.
    QPointer<TextController> guard(target);
    connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant()); });
    connect(ok, &QPushButton::clicked, sheet, [sheet, calendar, guard] {
        // Setting the text emits the controller's change signal, so the day count and total follow
        // without a further call.
        if (guard)
            guard->setText(dayText(calendar->selectedDate()));
        sheet->finish(QVariant());
    });
}

} // namespace torvane
