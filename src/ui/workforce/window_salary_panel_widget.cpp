/*
 * Builds a panel for one employee, with a header and three tabs, and keeps its attendance figures
 * in step with a clickable calendar. The employee row supplies the name, position and salary; the
 * other figures are fixed or calculated example data. The map from day to status is the single
 * source for the day buttons and the four stat labels: a click changes one entry, then everything
 * derived from the map is drawn again. The constructor builds the tabs before the first drawing,
 * which looks up widgets they create. The overview's content starts transparent and fades in after
 * the panel is first shown.
 */
#include "ui/workforce/window_salary_panel_widget.h"

#include "core/row_values.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/clock_animation.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/text_look.h"
#include "ui/gst/gst_return_views.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Each string is at once a value stored in the attendance map, a caption in the legend and the
// "status" state given to a day button, so a changed spelling shows up in all three places.
const QString kPresent = QStringLiteral("Present");
const QString kAbsent = QStringLiteral("Absent");
const QString kLate = QStringLiteral("Late");

// The tone a day's status is drawn in.
const char *salaryStatusInk(const QString &status)
{
    if (status == kPresent)
        return "positive";
    if (status == kAbsent)
        return "negative";
    // "Late" lands here, as would any status other than the two above.
    return "warning";
}

int countOf(const QMap<int, QString> &attendance, const QString &status)
{
    // Iterating a QMap yields its values, so this compares statuses and not day numbers. A day
    // without an entry counts towards no status.
    return int(std::count(attendance.begin(), attendance.end(), status));
}

// The card is created without a parent; the layout a caller adds it to gives it one, and with that
// an owner.
QFrame *panelCard(const QString &objectName, const char *look)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setProperty("look", look);
    return card;
}

QLabel *chip(const QString &text, const QString &objectName, const char *fill)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(objectName);
    label->setProperty("look", "summaryChip");
    label->setProperty("fill", fill);
    return label;
}

// A scrolling tab page headed by the "Sample" badge.
QWidget *samplePage(QWidget *content)
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    // The scroll area resizes the page to its viewport. Tying the page's minimum size to its
    // layout makes a small viewport scroll instead of squeezing the content.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    auto *head = new QHBoxLayout;
    head->addStretch(1);
    head->addWidget(GstReturnViews::sampleBadge());
    column->addLayout(head);
    column->addWidget(content);
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page's layout has to be in place before this call, which also makes the scroll area the
    // owner of the page.
    scroll->setWidget(inner);
    return scroll;
}

} // namespace

WindowSalaryPanelWidget::WindowSalaryPanelWidget(
    const Row &employee, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , m_employee(employee)
    , m_onClose(std::move(onClose))
    , m_attendance(initialAttendance())
    , m_tabs(new QTabWidget)
{
    setObjectName("salaryPanel");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "pageBase");
    auto *column = new QVBoxLayout(this);
    column->addWidget(header());
    m_tabs->setObjectName("salaryPanelTabs");
    m_tabs->setProperty("look", "salaryTabs");
    m_tabs->addTab(overviewTab(), QStringLiteral("Overview"));
    m_tabs->addTab(attendanceTab(), QStringLiteral("Attendance"));
    m_tabs->addTab(historyTab(), QStringLiteral("History"));
    column->addWidget(m_tabs, 1);
    // Has to come last: it finds the day buttons by name among this panel's descendants, which
    // they become only once m_tabs is in the column, and it writes to the labels that statsRow()
    // stored in m_stats.
    redrawAttendance();
}

void WindowSalaryPanelWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be shown more than once. An existing animation means the fade is already
    // scheduled or done, so later shows leave it alone.
    if (m_fadeIn)
        return;
    // Shown, the panel lies in a navigator whose clock times the fade.
    Navigator *navigator = Navigator::of(this);
    Clock *clock = navigator ? navigator->clock() : Clock::system();
    m_fadeIn = new ClockAnimation(kFadeInMs, QEasingCurve::Linear, clock, this);
    connect(m_fadeIn, &ClockAnimation::valueChanged, this,
        [this](qreal value) { m_fade->setOpacity(value); });
    // kFadeInMs serves both as the wait before the fade and as the duration given to it: the
    // content stays at opacity 0 for 500 ms and only then begins to appear. isContentVisible()
    // therefore turns true when the fade starts, not when it ends.
    clock->after(kFadeInMs, this, [this] {
        m_contentVisible = true;
        m_fadeIn->forward();
    });
}

QMap<int, QString> WindowSalaryPanelWidget::initialAttendance()
{
    QMap<int, QString> days;
    for (int day = 1; day <= 30; ++day)
        days.insert(day, kPresent);
    // Inserting an existing key replaces its value, so these two loops must follow the one that
    // fills in "Present". The result is 25 present, 3 absent and 2 late days.
    for (int day : {3, 13, 24})
        days.insert(day, kAbsent);
    for (int day : {9, 18})
        days.insert(day, kLate);
    return days;
}

QString WindowSalaryPanelWidget::nextStatus(const QString &status)
{
    if (status == kPresent)
        return kAbsent;
    if (status == kAbsent)
        return kLate;
    // Reached from "Late" and also from the empty status of a day that has no entry yet.
    return kPresent;
}

QString WindowSalaryPanelWidget::percent(int part, int whole)
{
    // Multiplying by 100.0 keeps the division in floating point: 25 of 30 gives "83.3%". A whole
    // of zero gives "0.0%" instead of dividing by it.
    return QString::number(whole > 0 ? part * 100.0 / whole : 0.0, 'f', 1) + u'%';
}

QString WindowSalaryPanelWidget::attendanceRate(const QMap<int, QString> &attendance)
{
    // Late days count in the total but not as present. The initial month gives 25 / 30; turning
    // day 9 from "Late" to "Present" gives 26 / 30, or "86.7%".
    return percent(countOf(attendance, kPresent), int(attendance.size()));
}

QList<WindowSalaryPanelWidget::MonthRecord> WindowSalaryPanelWidget::history(const QDateTime &now)
{
    QList<MonthRecord> records;
    // The present days cycle through 20 to 22 and the recorded days through 23 to 27, so present
    // stays below the total. Record 0 is 20 of 23, record 3 is 20 of 26 and record 5 is 22 of 23.
    for (int i = 0; i < 12; ++i)
        records.append({now.addSecs(-qint64(i) * 30 * 24 * 3600).date(), 20 + i % 3, 23 + i % 5});
    return records;
}

void WindowSalaryPanelWidget::toggleAttendance(int day)
{
    // Adds an entry if the day has none, which also raises the total behind the attendance rate.
    // Expects a day from 1 to 31, since any other would be counted without having a button.
    m_attendance.insert(day, nextStatus(m_attendance.value(day)));
    redrawAttendance();
}

QWidget *WindowSalaryPanelWidget::header()
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    auto *handle = new QFrame;
    handle->setFixedSize(40, 4);
    handle->setProperty("look", "handle");
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto *row = new QHBoxLayout;
    auto *icon = new GlyphLabel(QStringLiteral("💼"));
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setProperty("look", "salaryMark");
    row->addWidget(icon);
    auto *titles = new QVBoxLayout;
    auto *title = TextLook::label(
        QStringLiteral("Employee Salary Panel"), TypeScale::Size::Title, "text", true);
    auto *subtitle
        = new GlyphLabel(RowValues::filledText(m_employee, "name", QStringLiteral("Employee"))
            + QStringLiteral(" - ")
            + RowValues::filledText(m_employee, "position", QStringLiteral("Position")));
    subtitle->setObjectName("salaryPanelSubtitle");
    subtitle->setProperty("look", "muted");
    titles->addWidget(title);
    titles->addWidget(subtitle);
    row->addLayout(titles, 1);
    auto *close = new QPushButton(QStringLiteral("✕"));
    close->setObjectName("closeSalaryPanel");
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(close->toolTip());
    connect(close, &QPushButton::clicked, this, [this] {
        // The panel does not close itself but leaves that to the callback. The check matters
        // because calling an empty std::function throws.
        if (m_onClose)
            m_onClose();
    });
    row->addWidget(close);
    column->addLayout(row);
    return box;
}

QWidget *WindowSalaryPanelWidget::overviewTab()
{
    auto *content = new QWidget;
    content->setObjectName("salaryOverview");
    auto *column = new QVBoxLayout(content);
    column->setSpacing(16);
    column->addWidget(profileCard());
    column->addWidget(statsRow());
    column->addWidget(performanceCard());
    // The effect covers the content alone, so the "Sample" badge that samplePage() puts above it
    // is visible from the start. The opacity stays at 0 until the animation begun in showEvent()
    // raises it; setGraphicsEffect() gives the content ownership of the effect.
    m_fade = new QGraphicsOpacityEffect(content);
    m_fade->setOpacity(0.0);
    content->setGraphicsEffect(m_fade);
    return samplePage(content);
}

QWidget *WindowSalaryPanelWidget::profileCard()
{
    QFrame *card = panelCard("salaryProfileCard", "analysisCard");
    auto *row = new QHBoxLayout(card);
    const QString name = RowValues::filledText(m_employee, "name", QStringLiteral("Employee"));
    // Taken from the name after its fallback is applied: "ravi" gives "R", and an employee without
    // a name gives "E" from "Employee".
    auto *avatar = new GlyphLabel(name.left(1).toUpper());
    avatar->setObjectName("salaryPanelAvatar");
    avatar->setFixedSize(64, 64);
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setProperty("look", "salaryAvatar");
    row->addWidget(avatar);
    auto *texts = new QVBoxLayout;
    auto *nameLabel = TextLook::label(name, TypeScale::Size::Title, "text", true);
    texts->addWidget(nameLabel);
    texts->addWidget(
        new GlyphLabel(RowValues::filledText(m_employee, "position", QStringLiteral("Position"))));
    auto *chips = new QHBoxLayout;
    const QVariant salary = m_employee.value("salary");
    // A row without a salary reads "₹ 0/month"; a stored value is shown as its plain text, without
    // grouping or rounding.
    chips->addWidget(
        chip(QStringLiteral("₹ ") + (salary.isValid() ? salary.toString() : QStringLiteral("0"))
                + QStringLiteral("/month"),
            "salaryChip", "positive"));
    chips->addWidget(chip(QStringLiteral("Active"), "activeChip", "brand"));
    chips->addStretch(1);
    texts->addLayout(chips);
    row->addLayout(texts, 1);
    return card;
}

QWidget *WindowSalaryPanelWidget::statsRow()
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        const char *label;
        const char *glyph;
        const char *ink;
    } stats[] = {{"Present Days", "✔", "positive"}, {"Absent Days", "✖", "negative"},
        {"Late Days", "⏰", "warning"}, {"Attendance Rate", "📈", "indigo"}};
    for (const auto &stat : stats) {
        QFrame *card = panelCard("salaryStatCard", "card");
        auto *column = new QVBoxLayout(card);
        auto *icon
            = TextLook::label(QString::fromUtf8(stat.glyph), TypeScale::Size::Headline, stat.ink);
        auto *value = TextLook::label(QString(), TypeScale::Size::Display, stat.ink, true,
            QStringLiteral("stat:") + stat.label);
        column->addWidget(icon);
        column->addWidget(value);
        column->addWidget(new GlyphLabel(QString::fromUtf8(stat.label)));
        // The label text doubles as the key that redrawAttendance() looks up. Both must be changed
        // together, because a missing key yields a null label there. The values stay blank until
        // that first drawing.
        m_stats.insert(stat.label, value);
        row->addWidget(card, 1);
    }
    return box;
}

QWidget *WindowSalaryPanelWidget::performanceCard()
{
    QFrame *card = panelCard("salaryPerformanceCard", "salaryPerformance");
    auto *column = new QVBoxLayout(card);
    auto *title = TextLook::label(
        QStringLiteral("Performance Overview"), TypeScale::Size::Subtitle, "onFill", true);
    column->addWidget(title);
    // Fixed text, outside m_stats: clicking days in the calendar changes the attendance rate in
    // the stats row but not the one here.
    const std::pair<const char *, const char *> metrics[]
        = {{"Attendance Rate", "95%"}, {"Punctuality", "98%"}, {"Task Completion", "92%"}};
    for (const auto &[label, value] : metrics) {
        auto *row = new QHBoxLayout;
        auto *name = new GlyphLabel(QString::fromUtf8(label));
        TextLook::set(name, "onFill");
        auto *figure = new GlyphLabel(QString::fromUtf8(value));
        figure->setObjectName(QStringLiteral("performance:") + label);
        TextLook::set(figure, "onFill", true);
        row->addWidget(name, 1);
        row->addWidget(figure);
        column->addLayout(row);
    }
    return card;
}

QWidget *WindowSalaryPanelWidget::attendanceTab()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    QFrame *card = panelCard("salaryCalendarCard", "analysisCard");
    auto *calendar = new QVBoxLayout(card);
    auto *head = new QHBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("August 2025 - Attendance Calendar"));
    TextLook::set(title, "text", true);
    head->addWidget(title, 1);
    head->addWidget(new GlyphLabel(QStringLiteral("Click any day to update")));
    calendar->addLayout(head);
    m_calendar = new QGridLayout;
    const QStringList weekdays {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < weekdays.size(); ++i) {
        auto *label = new GlyphLabel(weekdays.at(i));
        label->setAlignment(Qt::AlignCenter);
        m_calendar->addWidget(label, 0, i);
    }
    // There are 31 buttons but 30 initial entries, so day 31 starts without a status and its first
    // click makes it "Present".
    for (int day = 1; day <= 31; ++day) {
        auto *cell = new QPushButton(QString::number(day));
        // redrawAttendance() finds the button again by this name, so the two formats must match.
        cell->setObjectName(QStringLiteral("day:%1").arg(day));
        cell->setMinimumSize(66, 22);
        cell->setProperty("look", "attendanceDay");
        connect(cell, &QPushButton::clicked, this, [this, day] { toggleAttendance(day); });
        // Row 0 holds the weekday names, so days fill seven columns from row 1: day 7 goes to row
        // 1, column 6, and day 8 to row 2, column 0.
        m_calendar->addWidget(cell, 1 + (day - 1) / 7, (day - 1) % 7);
    }
    calendar->addLayout(m_calendar);
    column->addWidget(card);
    auto *legend = new QHBoxLayout;
    for (const QString &status : {kPresent, kAbsent, kLate}) {
        legend->addWidget(TextLook::label(QStringLiteral("●"), TypeScale::Size::Body,
            salaryStatusInk(status), false, QStringLiteral("legendDot:") + status));
        legend->addWidget(new GlyphLabel(status));
    }
    legend->addStretch(1);
    column->addLayout(legend);
    return samplePage(content);
}

QWidget *WindowSalaryPanelWidget::historyTab()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // Read once, while the panel is being constructed; neither calendar clicks nor the passing of
    // time changes these cards afterwards.
    for (const MonthRecord &record : history(QDateTime::currentDateTime())) {
        QFrame *card = panelCard("salaryMonthRecord", "card");
        auto *row = new QHBoxLayout(card);
        // The C locale keeps the month names in English whatever the system's language.
        auto *month = new GlyphLabel(QLocale::c().toString(record.date, QStringLiteral("MMM")));
        month->setFixedSize(48, 48);
        month->setAlignment(Qt::AlignCenter);
        month->setProperty("look", "softPill");
        row->addWidget(month);
        auto *texts = new QVBoxLayout;
        auto *title
            = new GlyphLabel(QLocale::c().toString(record.date, QStringLiteral("MMMM yyyy")));
        title->setObjectName("monthRecordTitle");
        TextLook::set(title, "text", true);
        texts->addWidget(title);
        texts->addWidget(new GlyphLabel(
            QStringLiteral("%1/%2 days present").arg(record.present).arg(record.days)));
        row->addLayout(texts, 1);
        auto *badge = new GlyphLabel(percent(record.present, record.days));
        badge->setObjectName("monthRecordBadge");
        badge->setProperty("look", "countChip");
        badge->setProperty("tone", "positive");
        row->addWidget(badge);
        column->addWidget(card);
    }
    return samplePage(content);
}

void WindowSalaryPanelWidget::redrawAttendance()
{
    // Goes through the whole month rather than the clicked day, so the same method serves the
    // first drawing and each toggle.
    for (int day = 1; day <= 31; ++day) {
        auto *cell = findChild<QPushButton *>(QStringLiteral("day:%1").arg(day));
        AppStyleSheet::setState(cell, "status", m_attendance.value(day));
    }
    m_stats.value("Present Days")->setText(QString::number(countOf(m_attendance, kPresent)));
    m_stats.value("Absent Days")->setText(QString::number(countOf(m_attendance, kAbsent)));
    m_stats.value("Late Days")->setText(QString::number(countOf(m_attendance, kLate)));
    // Starts at "83.3%". After the first click on day 31 it is 26 of 31, or "83.9%", as both the
    // present days and the total have grown.
    m_stats.value("Attendance Rate")->setText(attendanceRate(m_attendance));
}

} // namespace torvane
