#include "ui/pickers/date_picker_bottom_sheet.h"

#include "core/clock.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/line_icon.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/sheet_header.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

const char *const kDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const kMonthNames[] = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};

const QString kDarkBlue = QStringLiteral("#1A237E");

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
    QWidget *context, const QDateTime &initialDate, const QString &title)
{
    const Navigator *nav = Navigator::of(context);
    auto *content = new DatePickerBottomSheet(title, initialDate, {}, nav ? nav->clock() : nullptr);
    BottomSheet *sheet = BottomSheet::open(context, content);
    if (!sheet)
        return nullptr;
    content->m_onDateSelected = [sheet](const QDateTime &date) { sheet->finish(date); };
    content->m_input->setFocus();
    return sheet;
}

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
    column->setContentsMargins(16, 10, 16, 16);
    column->setSpacing(8);

    addSheetHandle(column);
    auto *heading = new QLabel(QStringLiteral("Select ") + title);
    heading->setObjectName("datePickerTitle");
    heading->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;color:#1A1A1A;"));
    column->addWidget(heading, 0, Qt::AlignHCenter);
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:#E0E0E0;"));
    column->addWidget(divider);

    auto *card = new QWidget;
    card->setObjectName("selectedDateCard");
    card->setStyleSheet(
        QStringLiteral("#selectedDateCard{background:#F5F7FF;border-radius:12px;}"));
    auto *cardColumn = new QVBoxLayout(card);
    auto *caption = new QLabel(QStringLiteral("Selected Date"));
    caption->setStyleSheet(QStringLiteral("color:#616161;"));
    cardColumn->addWidget(caption, 0, Qt::AlignHCenter);
    m_words = new QLabel;
    m_words->setObjectName("selectedDateText");
    m_words->setStyleSheet(
        QStringLiteral("font-size:18px;font-weight:bold;color:%1;").arg(kDarkBlue));
    cardColumn->addWidget(m_words, 0, Qt::AlignHCenter);
    m_input = new QLineEdit;
    m_input->setObjectName("dateInput");
    m_input->setAlignment(Qt::AlignCenter);
    m_input->setPlaceholderText(QStringLiteral("DD/MM/YYYY or DD.MM.YYYY"));
    m_errorIcon
        = m_input->addAction(LineIcon::icon(LineIcon::Kind::Error, QColor(0xE5, 0x39, 0x35)),
            QLineEdit::TrailingPosition);
    m_errorIcon->setObjectName("dateErrorIcon");
    cardColumn->addWidget(m_input);
    m_errorLine = new QLabel(QStringLiteral("Invalid date format. Use DD/MM/YYYY"));
    m_errorLine->setObjectName("dateError");
    m_errorLine->setStyleSheet(QStringLiteral("color:#E53935;"));
    m_errorLine->hide();
    cardColumn->addWidget(m_errorLine, 0, Qt::AlignHCenter);
    column->addWidget(card);

    auto *nav = new QHBoxLayout;
    auto *previous = new QPushButton(QStringLiteral("‹"));
    previous->setObjectName("previousMonth");
    m_monthButton = new QPushButton;
    m_monthButton->setObjectName("monthButton");
    m_yearButton = new QPushButton;
    m_yearButton->setObjectName("yearButton");
    auto *next = new QPushButton(QStringLiteral("›"));
    next->setObjectName("nextMonth");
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
        auto *name = new QLabel(QString::fromLatin1(kDayNames[i]));
        name->setAlignment(Qt::AlignCenter);
        name->setStyleSheet(QStringLiteral("color:#757575;font-weight:bold;"));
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
    confirmButton->setObjectName("confirmSelection");
    confirmButton->setFocusPolicy(Qt::NoFocus);
    confirmButton->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:white;"
                                                "border-radius:10px;padding:10px;}")
                                     .arg(kDarkBlue));
    column->addWidget(confirmButton);

    connect(
        previous, &QPushButton::clicked, this, [this] { showMonth(m_displayed.addMonths(-1)); });
    connect(next, &QPushButton::clicked, this, [this] { showMonth(m_displayed.addMonths(1)); });
    connect(m_monthButton, &QPushButton::clicked, this,
        [this] { setMode(m_mode == Mode::Months ? Mode::Days : Mode::Months); });
    connect(m_yearButton, &QPushButton::clicked, this,
        [this] { setMode(m_mode == Mode::Years ? Mode::Days : Mode::Years); });
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_input, &QLineEdit::textChanged, this, [this] {
        if (m_error) {
            m_error = false;
            rebuild();
        }
    });
    connect(m_input, &QLineEdit::returnPressed, this, [this] { parseAndSetDate(); });

    updateDateInput();
    rebuild();
}

QSize DatePickerBottomSheet::sizeHint() const
{
    const Navigator *nav = Navigator::of(this);
    const int height = nav ? nav->height() * 6 / 10 : 520;
    return QSize(QWidget::sizeHint().width(), qMax(height, minimumSizeHint().height()));
}

std::optional<QDate> DatePickerBottomSheet::parseTypedDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString separator;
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
    if (year < 100)
        year += year <= 50 ? 2000 : 1900;
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const QDate date = calendarDate(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QDate DatePickerBottomSheet::calendarDate(int year, int month, int day)
{
    const QDate first(year, 1, 1);
    if (!first.isValid())
        return {};
    return first.addMonths(month - 1).addDays(qint64(day) - 1);
}

QList<int> DatePickerBottomSheet::dayCells(const QDate &month)
{
    const QDate first(month.year(), month.month(), 1);
    QList<int> cells;
    for (int i = 1; i < first.dayOfWeek(); ++i)
        cells << 0;
    const int days = first.addMonths(1).addDays(-1).day();
    for (int d = 1; d <= days; ++d)
        cells << d;
    return cells;
}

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
    for (QPushButton *b : m_grid->findChildren<QPushButton *>())
        if (b->text() == label) {
            b->click();
            return true;
        }
    return false;
}

Clock *DatePickerBottomSheet::clock() const
{
    if (m_clock)
        return m_clock;
    const Navigator *nav = Navigator::of(this);
    return Clock::orSystem(nav ? nav->clock() : nullptr);
}

void DatePickerBottomSheet::rebuild()
{
    m_words->setText(dateInWords(m_selected.date()));
    m_monthButton->setText(monthName(m_displayed.month()) + QStringLiteral(" ▾"));
    m_yearButton->setText(QString::number(m_displayed.year()) + QStringLiteral(" ▾"));
    m_errorLine->setVisible(m_error);
    m_input->setStyleSheet(m_error
            ? QStringLiteral("QLineEdit{border:2px solid #E53935;color:#E53935;"
                             "border-radius:8px;padding:6px;}")
            : QStringLiteral("QLineEdit{border:1px solid #BDBDBD;border-radius:8px;padding:6px;}"));
    m_errorIcon->setVisible(m_error);

    while (QLayoutItem *item = m_gridLayout->takeAt(0)) {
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
    button->setProperty("present", present && !selected);
    button->setMinimumSize(minWidth, 32);
    button->setStyleSheet(selected
            ? QStringLiteral("QPushButton{background:%1;color:white;font-weight:bold;"
                             "border-radius:16px;}")
                  .arg(kDarkBlue)
            : present ? QStringLiteral("QPushButton{background:white;color:%1;font-weight:bold;"
                                       "border:2px solid %1;border-radius:16px;}")
                            .arg(kDarkBlue)
                      : QStringLiteral("QPushButton{background:white;color:#212121;"
                                       "border:none;border-radius:16px;}"));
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
        if (day == 0) {
            auto *blank = new QWidget;
            blank->setObjectName("emptyCell");
            m_gridLayout->addWidget(blank, i / 7, i % 7);
            continue;
        }
        const QDate date(m_displayed.year(), m_displayed.month(), day);
        QPushButton *b = cell(
            QString::number(day), "dayCell", date == selected, date == today, i / 7, i % 7, 32);
        connect(b, &QPushButton::clicked, this, [this, day] { tapDay(day); });
    }
}

void DatePickerBottomSheet::buildMonthGrid()
{
    const QDate today = clock()->now().date();
    for (int m = 1; m <= 12; ++m) {
        const bool present = today.year() == m_displayed.year() && today.month() == m;
        QPushButton *b = cell(monthName(m).left(3), "monthCell", m == m_displayed.month(), present,
            (m - 1) / 3, (m - 1) % 3, 64);
        connect(b, &QPushButton::clicked, this, [this, m] { chooseMonth(m); });
    }
}

void DatePickerBottomSheet::buildYearGrid()
{
    const int present = clock()->now().date().year();
    const int first = present - kYearsBefore;
    for (int i = 0; i < kYearCount; ++i) {
        const int year = first + i;
        QPushButton *b = cell(QString::number(year), "yearCell", year == m_displayed.year(),
            year == present, i / 4, i % 4, 48);
        connect(b, &QPushButton::clicked, this, [this, year] { chooseYear(year); });
    }
}

void DatePickerBottomSheet::updateDateInput()
{
    const QDate d = m_selected.date();
    m_input->setText(QStringLiteral("%1/%2/%3")
                         .arg(d.day(), 2, 10, QChar('0'))
                         .arg(d.month(), 2, 10, QChar('0'))
                         .arg(d.year()));
}

void DatePickerBottomSheet::parseAndSetDate()
{
    const std::optional<QDate> date = parseTypedDate(m_input->text());
    if (!date) {
        m_error = true;
        rebuild();
        clock()->after(kErrorResetMs, this, [this] {
            if (isClosed())
                return;
            m_error = false;
            updateDateInput();
            rebuild();
        });
        return;
    }
    m_selected = midnight(*date);
    m_displayed = QDate(date->year(), date->month(), 1);
    m_error = false;
    rebuild();
    clock()->after(kConfirmDelayMs, this, [this] {
        if (!m_error && !isClosed())
            confirm();
    });
}

void DatePickerBottomSheet::tapDay(int day)
{
    const QDate date(m_displayed.year(), m_displayed.month(), day);
    const QDateTime now = clock()->now();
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
    m_selected = midnight(calendarDate(selected.year(), month, selected.day()));
    m_mode = Mode::Days;
    updateDateInput();
    rebuild();
}

void DatePickerBottomSheet::chooseYear(int year)
{
    const QDate selected = m_selected.date();
    m_displayed = QDate(year, m_displayed.month(), 1);
    m_selected = midnight(calendarDate(year, selected.month(), selected.day()));
    m_mode = Mode::Days;
    updateDateInput();
    rebuild();
}

void DatePickerBottomSheet::setMode(Mode mode)
{
    m_mode = mode;
    rebuild();
}

void DatePickerBottomSheet::showMonth(const QDate &firstDay)
{
    m_displayed = firstDay;
    rebuild();
}

void DatePickerBottomSheet::confirm()
{
    const auto onDateSelected = m_onDateSelected;
    if (onDateSelected)
        onDateSelected(m_selected);
}

bool DatePickerBottomSheet::isClosed() const
{
    const BottomSheet *sheet = BottomSheet::of(this);
    return sheet && sheet->isFinished();
}

} // namespace torvane
