/*
 * Lets the user pick one date or a period by typing, by tapping a calendar or, for a period, from
 * ready-made choices. Handlers change the members first and then call rebuild, which redraws
 * labels, arrows and grid from them. m_selected feeds the input field, m_displayed is the month on
 * view, and in range mode m_period holds the result while m_selected follows the end being edited.
 * The static show methods open the sheet and then install the callback that finishes it, so bounds
 * and range mode are set before opening.
 */
#include "ui/pickers/date_picker_bottom_sheet.h"

#include "core/clock.h"
#include "core/date_format.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/sheet_header.h"
#include "ui/pickers/date_range_choices.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Monday comes first to match QDate::dayOfWeek, which runs from 1 for Monday to 7 for Sunday.
const char *const kDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const kMonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};

// Expects 1 to 12; any other number would read outside the table.
QString monthName(int month)
{
    return QString::fromLatin1(kMonthNames[month - 1]);
}

QDateTime midnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}

} // namespace

BottomSheet *DatePickerBottomSheet::show(
    QWidget *context, const QDateTime &initialDate, const QString &title, const Bounds &bounds)
{
    // Without a navigator the picker gets a null clock, and clock() finds a replacement when it is
    // needed.
    const Navigator *nav = Navigator::of(context);
    auto *content = new DatePickerBottomSheet(title, initialDate, {}, nav ? nav->clock() : nullptr);
    content->setBounds(bounds);
    BottomSheet *sheet = BottomSheet::open(context, content);
    if (!sheet)
        return nullptr;
    // Can only be set now, because it needs the opened sheet. Until then the callback is empty,
    // which confirm() allows for.
    content->m_onDateSelected = [sheet](const QDateTime &date) { sheet->finish(date); };
    content->m_input->setFocus();
    return sheet;
}

BottomSheet *DatePickerBottomSheet::showRange(QWidget *context, const DateRange &initial,
    const QString &title, const Bounds &bounds, const QDate &financialYearStart)
{
    const Navigator *nav = Navigator::of(context);
    auto *content = new DatePickerBottomSheet(
        title, midnight(initial.from), {}, nav ? nav->clock() : nullptr);
    // Bounds come first: setRangeMode clamps the period to them and hands them to the ready-made
    // choices.
    content->setBounds(bounds);
    content->setRangeMode(initial, financialYearStart, {}); // before the sheet takes its height
    BottomSheet *sheet = BottomSheet::open(context, content);
    if (!sheet)
        return nullptr;
    // The period travels as a QVariant holding a DateRange, where the single-date sheet finishes
    // with a QDateTime.
    content->m_onRangeSelected
        = [sheet](const DateRange &period) { sheet->finish(QVariant::fromValue(period)); };
    content->m_input->setFocus();
    return sheet;
}

// m_displayed always holds the first day of a month, so stepping by months cannot be cut short by
// a shorter month. The clock may be null.
DatePickerBottomSheet::DatePickerBottomSheet(const QString &title, const QDateTime &initialDate,
    std::function<void(const QDateTime &)> onDateSelected, Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_onDateSelected(std::move(onDateSelected))
    , m_clock(clock)
    , m_selected(initialDate)
    , m_displayed(QDate(initialDate.date().year(), initialDate.date().month(), 1))
{
    setObjectName("datePickerBottomSheet");
    auto *column = new QVBoxLayout(this);
    m_column = column;
    column->setContentsMargins(16, 10, 16, 16);
    column->setSpacing(8);

    addSheetHandle(column);
    auto *heading = new GlyphLabel(QStringLiteral("Select ") + title);
    heading->setObjectName("datePickerTitle");
    heading->setProperty("look", "title");
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setProperty("look", "divider");
    column->addWidget(divider);

    auto *card = new QWidget;
    m_card = card;
    card->setObjectName("selectedDateCard");
    card->setProperty("look", "selectionCard");
    auto *cardColumn = new QVBoxLayout(card);
    m_caption = new GlyphLabel(QStringLiteral("Selected Date"));
    m_caption->setProperty("look", "muted");
    cardColumn->addWidget(m_caption, 0, Qt::AlignHCenter);
    m_words = new GlyphLabel;
    m_words->setObjectName("selectedDateText");
    m_words->setProperty("look", "selectionText");
    cardColumn->addWidget(m_words, 0, Qt::AlignHCenter);
    m_input = new QLineEdit;
    m_input->setObjectName("dateInput");
    m_input->setProperty("look", "dateInput");
    m_input->setAlignment(Qt::AlignCenter);
    m_input->setPlaceholderText(QStringLiteral("DD/MM/YYYY or DD.MM.YYYY"));
    m_errorIcon
        = m_input->addAction(LineIcon::icon(LineIcon::Kind::Error, AppTheme::Role::Negative),
            QLineEdit::TrailingPosition);
    m_errorIcon->setObjectName("dateErrorIcon");
    cardColumn->addWidget(m_input);
    m_errorLine = new GlyphLabel(QStringLiteral("Invalid date format. Use DD/MM/YYYY"));
    m_errorLine->setObjectName("dateError");
    m_errorLine->setProperty("look", "negative");
    // Starts hidden; rebuild shows and hides it together with the error icon, both following
    // m_error.
    m_errorLine->hide();
    cardColumn->addWidget(m_errorLine, 0, Qt::AlignHCenter);
    column->addWidget(card);

    auto *nav = new QHBoxLayout;
    auto *previous = new QPushButton(QStringLiteral("‹"));
    previous->setObjectName("previousMonth");
    m_previous = previous;
    m_monthButton = new QPushButton;
    m_monthButton->setObjectName("monthButton");
    m_yearButton = new QPushButton;
    m_yearButton->setObjectName("yearButton");
    auto *next = new QPushButton(QStringLiteral("›"));
    next->setObjectName("nextMonth");
    m_next = next;
    // These buttons refuse the focus so that it stays in the date field, and typing and Enter keep
    // working after a click on them.
    for (QPushButton *b : {previous, m_monthButton, m_yearButton, next})
        b->setFocusPolicy(Qt::NoFocus);
    nav->addWidget(previous);
    nav->addStretch();
    nav->addWidget(m_monthButton);
    nav->addWidget(m_yearButton);
    nav->addStretch();
    nav->addWidget(next);
    column->addLayout(nav);

    m_weekdays = new QWidget;
    m_weekdays->setObjectName("weekdayHeader");
    auto *weekdays = new QGridLayout(m_weekdays);
    weekdays->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 7; ++i) {
        auto *name = new GlyphLabel(QString::fromLatin1(kDayNames[i]));
        name->setAlignment(Qt::AlignCenter);
        name->setProperty("look", "mutedBold");
        weekdays->addWidget(name, 0, i);
    }
    column->addWidget(m_weekdays);

    m_grid = new QWidget;
    m_grid->setObjectName("dateGrid");
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(4);
    column->addWidget(m_grid, 1);

    auto *confirmButton = new QPushButton(QStringLiteral("Confirm Selection"));
    m_confirm = confirmButton;
    confirmButton->setObjectName("confirmSelection");
    confirmButton->setFocusPolicy(Qt::NoFocus);
    confirmButton->setProperty("look", "selectionButton");
    column->addWidget(confirmButton);

    connect(
        previous, &QPushButton::clicked, this, [this] { showMonth(m_displayed.addMonths(-1)); });
    connect(next, &QPushButton::clicked, this, [this] { showMonth(m_displayed.addMonths(1)); });
    // A second press on the same button returns to the days; a press on the other one switches
    // straight between months and years.
    connect(m_monthButton, &QPushButton::clicked, this,
        [this] { setMode(m_mode == Mode::Months ? Mode::Days : Mode::Months); });
    connect(m_yearButton, &QPushButton::clicked, this,
        [this] { setMode(m_mode == Mode::Years ? Mode::Days : Mode::Years); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    // Editing the text clears the error at once. Text set by updateDateInput counts as well, so
    // choosing another day also removes the message. Without an error nothing is rebuilt on each
    // keystroke.
    connect(m_input, &QLineEdit::textChanged, this, [this] {
        if (m_error) {
            m_error = false;
            rebuild();
        }
    });
    connect(m_input, &QLineEdit::returnPressed, this, [this] { parseAndSetDate(); });

    // Both are needed once here, as the labels and the grid are still empty at this point.
    updateDateInput();
    rebuild();
}

QSize DatePickerBottomSheet::sizeHint() const
{
    const Navigator *nav = Navigator::of(this);
    // The period picker has two rows more above its calendar.
    const int tenths = m_range ? 8 : 6;
    // With a navigator 900 high this gives 540 for a single date and 720 for a period. Without one
    // it is 520, and the result never falls below what the content needs.
    const int height = nav ? nav->height() * tenths / 10 : 520;
    return QSize(QWidget::sizeHint().width(), qMax(height, minimumSizeHint().height()));
}

// Reads day, month and year in that order and returns nothing unless there are exactly three whole
// numbers. Spaces around each part are accepted.
std::optional<QDate> DatePickerBottomSheet::parseTypedDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString separator;
    // The first separator found in this order is the only one used, so "5/3-24" splits into two
    // parts and is refused.
    for (const char *candidate : {"/", "-", "."})
        if (trimmed.contains(QLatin1String(candidate))) {
            separator = QLatin1String(candidate);
            break;
        }
    if (separator.isEmpty())
        return std::nullopt;
    const QStringList parts = trimmed.split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    const int day = numbers[0];
    const int month = numbers[1];
    int year = numbers[2];
    // Two-digit years up to 50 belong to this century and later ones to the last: 24 becomes 2024,
    // 50 becomes 2050 and 51 becomes 1951.
    if (year < 100)
        year += year <= 50 ? 2000 : 1900;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // A day past the end of its month passes the check above and rolls on: 31/02/2024 becomes 2
    // March 2024.
    const QDate date = calendarDate(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Counts on from 1 January, first by months and then by days, so a day too large for the month
// runs into the next one instead of giving an invalid date. A year QDate does not have, such as 0,
// returns a null date.
QDate DatePickerBottomSheet::calendarDate(int year, int month, int day)
{
    const QDate first(year, 1, 1);
    if (!first.isValid())
        return {};
    return first.addMonths(month - 1).addDays(qint64(day) - 1);
}

// Zeros stand for the blank cells before the 1st. February 2024 starts on a Thursday, so the list
// is three zeros followed by 1 to 29, 32 cells in all.
QList<int> DatePickerBottomSheet::dayCells(const QDate &month)
{
    const QDate first(month.year(), month.month(), 1);
    QList<int> cells;
    for (int i = 1; i < first.dayOfWeek(); ++i)
        cells << 0;
    // The day before the first of the next month is the last of this one, which takes care of leap
    // years.
    const int days = first.addMonths(1).addDays(-1).day();
    for (int d = 1; d <= days; ++d)
        cells << d;
    return cells;
}

// Needs a valid date: an invalid one has day-of-week 0 and would index before the table.
QString DatePickerBottomSheet::dayName(const QDate &date)
{
    return QString::fromLatin1(kDayNames[date.dayOfWeek() - 1]);
}

QString DatePickerBottomSheet::dateInWords(const QDate &date)
{
    return dayName(date) + ", " + QString::number(date.day()) + ' ' + monthName(date.month()) + ' '
        + QString::number(date.year());
}

bool DatePickerBottomSheet::tapCell(const QString &label)
{
    // Matches the visible label, so what can be found depends on the mode: "5" among the days,
    // "Mar" among the months. True means that a cell was found; a disabled one ignores the click.
    // It returns straight after the click, because the handler may have replaced the cells in this
    // list.
    for (QPushButton *b : m_grid->findChildren<QPushButton *>())
        if (b->text() == label) {
            b->click();
            return true;
        }
    return false;
}

Clock *DatePickerBottomSheet::clock() const
{
    // A clock handed to the constructor wins. Otherwise the navigator is looked up on each call,
    // so the answer can change once the widget has been placed in a sheet.
    if (m_clock)
        return m_clock;
    const Navigator *nav = Navigator::of(this);
    return Clock::orSystem(nav ? nav->clock() : nullptr);
}

void DatePickerBottomSheet::setBounds(const Bounds &bounds)
{
    m_earliest = bounds.earliest;
    m_latest = bounds.latest;
    const QDate day = clamped(m_selected.date());
    // m_selected is replaced only if clamping moved the day, so a date already inside the bounds
    // keeps its time of day.
    if (day != m_selected.date())
        m_selected = midnight(day);
    m_displayed = QDate(day.year(), day.month(), 1);
    updateDateInput();
    rebuild();
}

// Both bounds are inclusive, and an invalid bound leaves that side open.
bool DatePickerBottomSheet::isSelectable(const QDate &day) const
{
    return day.isValid() && (!m_earliest.isValid() || day >= m_earliest)
        && (!m_latest.isValid() || day <= m_latest);
}

QDate DatePickerBottomSheet::clamped(const QDate &day) const
{
    if (m_earliest.isValid() && day < m_earliest)
        return m_earliest;
    if (m_latest.isValid() && day > m_latest)
        return m_latest;
    return day;
}

bool DatePickerBottomSheet::monthSelectable(const QDate &firstDay) const
{
    // Tests the whole month rather than its first day, which may lie before m_earliest while later
    // days are still allowed.
    return DateRange::monthHolding(firstDay).clampedTo(m_earliest, m_latest).isValid();
}

void DatePickerBottomSheet::setRangeMode(const DateRange &initial, const QDate &financialYearStart,
    std::function<void(const DateRange &)> onRangeSelected)
{
    m_range = true;
    m_onRangeSelected = std::move(onRangeSelected);
    // Without an organization's own start the year runs from 1 April.
    m_financialYearStart = financialYearStart.isValid()
        ? financialYearStart
        : DateRange::financialYearHolding(clock()->now().date(), QDate(2000, 4, 1)).from;
    // A missing From takes the selected date and a missing To takes the From. The qMax keeps the
    // period in order: From 10 May with To 3 May becomes 10 May to 10 May.
    const QDate from = clamped(initial.from.isValid() ? initial.from : m_selected.date());
    m_period = {from, qMax(from, clamped(initial.to.isValid() ? initial.to : from))};
    // The From and To buttons show the period, so the words of the single date make way.
    m_caption->hide();
    m_confirm->setText(QStringLiteral("Confirm Period"));
    // Must exist before editRangeEnd below, because rebuild uses it without a check once m_range
    // is set.
    m_rangeChoices
        = new DateRangeChoices(clock()->now().date(), m_financialYearStart, m_earliest, m_latest);
    connect(m_rangeChoices, &DateRangeChoices::endChosen, this,
        [this](bool to) { editRangeEnd(to, true); });
    connect(m_rangeChoices, &DateRangeChoices::periodChosen, this,
        &DatePickerBottomSheet::choosePeriod);
    // Goes directly under the date card, above the month navigation.
    m_column->insertWidget(m_column->indexOf(m_card) + 1, m_rangeChoices);
    editRangeEnd(false, true);
}

// Makes one end the active one and copies its date into m_selected, so the input field shows the
// end that the next tap or typed date will change. showMonth says whether the calendar also jumps
// to that end's month.
void DatePickerBottomSheet::editRangeEnd(bool to, bool showMonth)
{
    m_editingTo = to;
    const QDate day = activeDate();
    m_selected = midnight(day);
    if (showMonth)
        m_displayed = QDate(day.year(), day.month(), 1);
    updateDateInput();
    rebuild();
}

QDate DatePickerBottomSheet::activeDate() const
{
    return m_editingTo ? m_period.to : m_period.from;
}

void DatePickerBottomSheet::chooseRangeDay(const QDate &day)
{
    // The calendar stays on the month tapped in, so the other end can be tapped there too.
    if (!m_editingTo) {
        // A From after the old To pulls the To along. With 5 to 20 May, tapping 25 gives 25 to 25
        // May and makes To active, so tapping 28 next completes 25 to 28 May.
        m_period.from = day;
        m_period.to = qMax(m_period.to, day);
        editRangeEnd(true, false);
        return;
    }
    // A To before the From starts the period there instead.
    if (day < m_period.from)
        m_period = {day, m_period.from};
    else
        m_period.to = day;
    // With both ends set, From becomes active again, so a further tap starts on a new period.
    editRangeEnd(false, false);
}

void DatePickerBottomSheet::choosePeriod(const DateRange &period)
{
    // The period is taken as it comes, without clamping, and the calendar moves to the month of
    // its From.
    m_period = period;
    editRangeEnd(false, true);
}

// Redraws everything from the members and is the last step of each change of state. The grid is
// thrown away and built anew each time, so no pointer to a cell may be kept across a call.
void DatePickerBottomSheet::rebuild()
{
    if (m_range) {
        m_words->setText(DateFormat::display(m_period.from) + QStringLiteral(" – ")
            + DateFormat::display(m_period.to));
        m_rangeChoices->showPeriod(m_period, m_editingTo);
    } else {
        m_words->setText(dateInWords(m_selected.date()));
    }
    m_monthButton->setText(monthName(m_displayed.month()) + QStringLiteral(" ▾"));
    m_yearButton->setText(QString::number(m_displayed.year()) + QStringLiteral(" ▾"));
    // An arrow is disabled when the neighbouring month has no selectable day.
    m_previous->setEnabled(monthSelectable(m_displayed.addMonths(-1)));
    m_next->setEnabled(monthSelectable(m_displayed.addMonths(1)));
    m_errorLine->setVisible(m_error);
    AppStyleSheet::setState(m_input, "error", m_error);
    m_errorIcon->setVisible(m_error);

    // takeAt hands over the layout item but leaves its widget alive, so both have to be removed
    // here.
    while (QLayoutItem *item = m_gridLayout->takeAt(0)) {
        // This often runs inside the click of one of these very cells, so deletion waits for the
        // event loop. Hiding and unparenting take the old cell off the grid at once, and tapCell
        // can no longer find it.
        if (QWidget *w = item->widget())
            w->deleteLater(), w->hide(), w->setParent(nullptr);
        delete item;
    }
    m_weekdays->setVisible(m_mode == Mode::Days);
    switch (m_mode) {
    case Mode::Days:
        buildDayGrid();
        break;
    case Mode::Months:
        buildMonthGrid();
        break;
    case Mode::Years:
        buildYearGrid();
        break;
    }
}

QPushButton *DatePickerBottomSheet::cell(const QString &label, const QString &objectName,
    bool selected, bool present, int row, int column, int minWidth)
{
    auto *button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("selected", selected);
    // The mark for today gives way to the selection, so a cell never carries both.
    button->setProperty("present", present && !selected);
    button->setMinimumSize(minWidth, 32);
    button->setProperty("look", "dayCell");
    m_gridLayout->addWidget(button, row, column);
    return button;
}

void DatePickerBottomSheet::buildDayGrid()
{
    const QDate today = clock()->now().date();
    const QDate selected = m_selected.date();
    const QList<int> cells = dayCells(m_displayed);
    for (int i = 0; i < cells.size(); ++i) {
        const int day = cells[i];
        // A blank widget keeps its place in the seven columns. In February 2024 the 1st is cell 3,
        // so it lands in row 0, column 3, under "Thu".
        if (day == 0) {
            auto *blank = new QWidget;
            blank->setObjectName("emptyCell");
            m_gridLayout->addWidget(blank, i / 7, i % 7);
            continue;
        }
        const QDate date(m_displayed.year(), m_displayed.month(), day);
        // In range mode both ends of the period count as selected; otherwise only the single date
        // does.
        const bool end = m_range ? date == m_period.from || date == m_period.to : date == selected;
        QPushButton *b
            = cell(QString::number(day), "dayCell", end, date == today, i / 7, i % 7, 32);
        b->setEnabled(isSelectable(date));
        // The ends are left out here so that they keep their selected look, and only the days
        // between them are shaded.
        if (m_range && !end && m_period.contains(date)) {
            AppStyleSheet::setState(b, "inRange", true);
        }
        connect(b, &QPushButton::clicked, this, [this, day] { tapDay(day); });
    }
}

void DatePickerBottomSheet::buildMonthGrid()
{
    const QDate today = clock()->now().date();
    for (int m = 1; m <= 12; ++m) {
        const bool present = today.year() == m_displayed.year() && today.month() == m;
        // Three months to a row: May, the fifth, goes to row 1, column 1. The highlight follows
        // the month on view, not the selected date.
        QPushButton *b = cell(monthName(m).left(3), "monthCell", m == m_displayed.month(), present,
            (m - 1) / 3, (m - 1) % 3, 64);
        b->setEnabled(monthSelectable(QDate(m_displayed.year(), m, 1)));
        connect(b, &QPushButton::clicked, this, [this, m] { chooseMonth(m); });
    }
}

void DatePickerBottomSheet::buildYearGrid()
{
    const int present = clock()->now().date().year();
    // The years are laid out around the clock's present year, not around the year on view, so the
    // highlighted one may be missing from the grid.
    const int first = present - kYearsBefore;
    for (int i = 0; i < kYearCount; ++i) {
        const int year = first + i;
        QPushButton *b = cell(QString::number(year), "yearCell", year == m_displayed.year(),
            year == present, i / 4, i % 4, 48);
        // A year stays enabled if some part of it lies within the bounds.
        b->setEnabled(DateRange {QDate(year, 1, 1), QDate(year, 12, 31)}
                          .clampedTo(m_earliest, m_latest)
                          .isValid());
        connect(b, &QPushButton::clicked, this, [this, year] { chooseYear(year); });
    }
}

void DatePickerBottomSheet::updateDateInput()
{
    const QDate d = m_selected.date();
    // Day and month are padded to two digits, so 5 March 2024 reads 05/03/2024. The order is the
    // one parseTypedDate reads.
    m_input->setText(QStringLiteral("%1/%2/%3")
                         .arg(d.day(), 2, 10, QChar('0'))
                         .arg(d.month(), 2, 10, QChar('0'))
                         .arg(d.year()));
}

// Shows the message for kErrorResetMs, then clears it and replaces the typed text with the
// selected date.
void DatePickerBottomSheet::showError(const QString &text)
{
    m_errorLine->setText(text);
    m_error = true;
    rebuild();
    clock()->after(kErrorResetMs, this, [this] {
        // The sheet may have been closed during the wait, and then there is nothing left to
        // restore.
        if (isClosed())
            return;
        m_error = false;
        updateDateInput();
        rebuild();
    });
}

void DatePickerBottomSheet::parseAndSetDate()
{
    const std::optional<QDate> date = parseTypedDate(m_input->text());
    if (!date) {
        showError(QStringLiteral("Invalid date format. Use DD/MM/YYYY"));
        return;
    }
    if (!isSelectable(*date)) {
        // A valid date is refused only because of a bound, so at least one of the two texts is
        // filled here. The message names just the bounds that are set.
        const QString from = m_earliest.isValid() ? DateFormat::slashed(m_earliest) : QString();
        const QString to = m_latest.isValid() ? DateFormat::slashed(m_latest) : QString();
        showError(from.isEmpty() ? QStringLiteral("Choose a date up to %1").arg(to)
                : to.isEmpty()   ? QStringLiteral("Choose a date from %1").arg(from)
                                 : QStringLiteral("Choose a date from %1 to %2").arg(from, to));
        return;
    }
    m_error = false;
    // Must come before chooseRangeDay, which leaves the month on view as it is; a typed date would
    // otherwise be chosen out of sight.
    m_displayed = QDate(date->year(), date->month(), 1);
    if (m_range) {
        // No automatic confirmation for a period, since the other end may still have to be
        // entered.
        chooseRangeDay(*date);
        return;
    }
    m_selected = midnight(*date);
    rebuild();
    // The short wait lets the chosen date be seen before the sheet closes. By then an error may
    // have appeared or the sheet may be closed, so both are checked again.
    clock()->after(kConfirmDelayMs, this, [this] {
        if (!m_error && !isClosed())
            confirm();
    });
}

void DatePickerBottomSheet::tapDay(int day)
{
    // The cell supplies only the day number; month and year come from the month on view.
    const QDate date(m_displayed.year(), m_displayed.month(), day);
    if (m_range) {
        chooseRangeDay(date);
        return;
    }
    const QDateTime now = clock()->now();
    // The first tap already replaced the cells, so a double tap is told from the remembered date
    // and time, not from the button. It must be worked out before both are overwritten below. Two
    // quick taps on different days do not count.
    const bool doubleTap = m_lastTapped && *m_lastTapped == date && m_lastTapTime.isValid()
        && m_lastTapTime.msecsTo(now) < kDoubleTapMs;
    m_selected = midnight(date);
    updateDateInput();
    m_lastTapped = date;
    m_lastTapTime = now;
    rebuild();
    if (doubleTap)
        confirm();
}

void DatePickerBottomSheet::chooseMonth(int month)
{
    const QDate selected = m_selected.date();
    m_displayed = QDate(m_displayed.year(), month, 1);
    m_mode = Mode::Days;
    // In range mode only the calendar moves; the ends of the period change by tapping or typing a
    // day or by a ready-made choice.
    if (!m_range)
        m_selected = midnight(clamped(calendarDate(selected.year(), month, selected.day())));
    updateDateInput();
    rebuild();
}

void DatePickerBottomSheet::chooseYear(int year)
{
    const QDate selected = m_selected.date();
    m_displayed = QDate(year, m_displayed.month(), 1);
    m_mode = Mode::Days;
    // The selected day and month are carried into the new year and then clamped, so the result
    // stays within the bounds.
    if (!m_range)
        m_selected = midnight(clamped(calendarDate(year, selected.month(), selected.day())));
    updateDateInput();
    rebuild();
}

void DatePickerBottomSheet::setMode(Mode mode)
{
    m_mode = mode;
    rebuild();
}

// Expects the first day of a month and moves only the view; the selection and the input field stay
// as they are.
void DatePickerBottomSheet::showMonth(const QDate &firstDay)
{
    m_displayed = firstDay;
    rebuild();
}

// Hands over the stored choice, not the text in the input field: a typed date counts only after
// Enter has been pressed.
void DatePickerBottomSheet::confirm()
{
    if (m_range) {
        // Works on a copy, because the callback may close the sheet and with it this widget, whose
        // member would then disappear in the middle of the call.
        const auto onRangeSelected = m_onRangeSelected;
        if (onRangeSelected)
            onRangeSelected(m_period);
        return;
    }
    const auto onDateSelected = m_onDateSelected;
    if (onDateSelected)
        onDateSelected(m_selected);
}

bool DatePickerBottomSheet::isClosed() const
{
    // A picker used outside a sheet is never closed in this sense, so its delayed steps still run.
    const BottomSheet *sheet = BottomSheet::of(this);
    return sheet && sheet->isFinished();
}

} // namespace torvane
