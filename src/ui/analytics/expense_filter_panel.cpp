/*
 * Builds the filter controls and keeps one filter value in step with them. The drop-downs and
 * sliders end in readChoices(), which copies their state into m_filter, while the days go from the
 * date sheet through setStart() and setEnd() straight into it. Both paths then emit changed(),
 * which carries no value, so a listener fetches the result with filter(). setAccounts() refreshes
 * the options without emitting, so its caller has to read filter() itself.
 */
#include "ui/analytics/expense_filter_panel.h"

#include "core/number_text.h"
#include "ui/analytics/analysis_card.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/pickers/date_picker_bottom_sheet.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace torvane {

namespace {

// One slider position is worth 10,000, so position 25 reads as 250,000 and the last, 100, as
// 1,000,000.
constexpr int kStep = 10'000;
constexpr int kSteps = 100;
const QString kAllCategories = QStringLiteral("All Categories");
const QString kAllVendors = QStringLiteral("All Vendors");

// Puts `options` in `box` after its "All" entry, keeping the current choice when it remains.
void refill(QComboBox *box, const QString &all, const QStringList &options)
{
    // clear() and addItem() each move the current index, which would run readChoices() on a
    // half-filled box and emit changed().
    const QSignalBlocker quiet(box);
    const QString current = box->currentText();
    box->clear();
    box->addItem(all);
    box->addItems(options);
    // findText() gives -1 for a choice that is gone, and max() turns that into 0, the "All" entry.
    box->setCurrentIndex(std::max(0, box->findText(current)));
}

} // namespace

// The order matters to readChoices(): it reads the three drop-downs on every call, so they come
// first, and the day boxes and amount labels exist before a slider can move.
ExpenseFilterPanel::ExpenseFilterPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName("expenseFilters");
    AnalysisCard::applyFrame(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->addWidget(
        AnalysisStyle::lookLabel("⚙ Advanced Filters", "expenseFiltersTitle", "analysisTitle"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    const auto add = [grid](int column, const QString &label, QWidget *field) {
        grid->addWidget(new GlyphLabel(label), 0, column);
        grid->addWidget(field, 1, column);
    };
    m_category = dropDown("expenseCategoryFilter", {kAllCategories});
    m_department = dropDown("expenseDepartmentFilter", kDepartments);
    m_vendor = dropDown("expenseVendorFilter", {kAllVendors});
    add(0, "Category", m_category);
    add(1, "Department", m_department);
    add(2, "Vendor", m_vendor);
    column->addLayout(grid);

    auto *ranges = new QHBoxLayout;
    ranges->setSpacing(24);
    auto *dates = new QVBoxLayout;
    dates->addWidget(new GlyphLabel("Date Range"));
    auto *boxes = new QHBoxLayout;
    m_start = dayBox("expenseStartDate", "Start Date", true);
    m_end = dayBox("expenseEndDate", "End Date", false);
    boxes->addWidget(m_start);
    boxes->addWidget(m_end);
    dates->addLayout(boxes);
    ranges->addLayout(dates, 1);

    auto *amounts = new QVBoxLayout;
    amounts->addWidget(new GlyphLabel("Amount Range"));
    auto *sliders = new QHBoxLayout;
    m_lowText = AnalysisStyle::label({}, "expenseMinAmount");
    m_highText = AnalysisStyle::label({}, "expenseMaxAmount");
    m_low = new QSlider(Qt::Horizontal);
    m_high = new QSlider(Qt::Horizontal);
    m_low->setObjectName("expenseMinSlider");
    m_high->setObjectName("expenseMaxSlider");
    for (QSlider *slider : {m_low, m_high}) {
        slider->setRange(0, kSteps);
        // Setting one end runs this handler for the other. With high at 20 and low moved to 30,
        // high becomes 30; its own nested run finds 30 equal to 30 and pushes nothing back. Both
        // runs reach readChoices(), so changed() is emitted twice.
        connect(slider, &QSlider::valueChanged, this, [this, slider](int) {
            // The two ends never cross: the one moved pushes the other along.
            if (slider == m_low && m_low->value() > m_high->value())
                m_high->setValue(m_low->value());
            if (slider == m_high && m_high->value() < m_low->value())
                m_low->setValue(m_high->value());
            readChoices();
        });
    }
    m_high->setValue(kSteps);
    sliders->addWidget(m_lowText);
    sliders->addWidget(m_low, 3);
    sliders->addWidget(m_high, 3);
    sliders->addWidget(m_highText);
    amounts->addLayout(sliders);
    ranges->addLayout(amounts, 1);
    column->addLayout(ranges);
    readChoices();
}

// Connects after the options are added, so filling a new box doesn't call readChoices() while
// other members are still unset.
QComboBox *ExpenseFilterPanel::dropDown(const QString &name, const QStringList &options)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(options);
    connect(box, &QComboBox::currentIndexChanged, this, [this] { readChoices(); });
    return box;
}

QPushButton *ExpenseFilterPanel::dayBox(const QString &name, const QString &placeholder, bool start)
{
    auto *box = new QPushButton(placeholder);
    box->setObjectName(name);
    box->setCursor(Qt::PointingHandCursor);
    connect(box, &QPushButton::clicked, this, [this, start] { pick(start); });
    return box;
}

void ExpenseFilterPanel::setAccounts(const RowList &accounts)
{
    refill(
        m_category, kAllCategories, ExpenseAnalyticsService::distinct(accounts, "group_account"));
    refill(m_vendor, kAllVendors, ExpenseAnalyticsService::distinct(accounts, "account_name"));
    // Blocks the panel's own changed(), not the update: a choice that fell back to "All" is
    // cleared in m_filter without a signal.
    const QSignalBlocker quiet(this);
    readChoices();
}

// Opens the sheet on the day already chosen, or on today when there is none; the answer arrives
// later through finished, and an invalid value leaves the filter alone.
void ExpenseFilterPanel::pick(bool start)
{
    const auto current = start ? m_filter.from : m_filter.to;
    const QDate today = QDate::currentDate();
    BottomSheet *sheet
        = DatePickerBottomSheet::show(this, QDateTime(current.value_or(today), QTime(0, 0)),
            start ? "Start Date" : "End Date", {QDate(2020, 1, 1), today});
    connect(sheet, &BottomSheet::finished, this, [this, start](const QVariant &value) {
        if (!value.isValid())
            return;
        if (start)
            setStart(value.toDateTime().date());
        else
            setEnd(value.toDateTime().date());
    });
}

void ExpenseFilterPanel::setStart(const QDate &day)
{
    m_filter.from = day;
    showDays();
    emit changed();
}

void ExpenseFilterPanel::setEnd(const QDate &day)
{
    m_filter.to = day;
    showDays();
    emit changed();
}

// Amounts are cut down to whole steps and clamped by the sliders: 25,000 becomes position 2, or
// 20,000, and 1,500,000 ends at 1,000,000. With both sliders quiet their mutual push doesn't run,
// so low must not exceed high. readChoices() then emits changed() once.
void ExpenseFilterPanel::setAmounts(double low, double high)
{
    const QSignalBlocker quietLow(m_low), quietHigh(m_high);
    m_low->setValue(int(low / kStep));
    m_high->setValue(int(high / kStep));
    readChoices();
}

void ExpenseFilterPanel::showDays()
{
    const auto text = [](const std::optional<QDate> &day, const QString &placeholder) {
        // The C locale keeps month names English on every system, such as "Mar 05, 2024".
        return day ? QLocale::c().toString(*day, QStringLiteral("MMM dd, yyyy")) : placeholder;
    };
    m_start->setText(text(m_filter.from, "Start Date"));
    m_end->setText(text(m_filter.to, "End Date"));
}

void ExpenseFilterPanel::readChoices()
{
    // Index 0 is the "All" entry and -1 an empty box; both give a null string, meaning no choice.
    const auto choice
        = [](QComboBox *box) { return box->currentIndex() > 0 ? box->currentText() : QString(); };
    m_filter.category = choice(m_category);
    m_filter.department = choice(m_department);
    m_filter.vendor = choice(m_vendor);
    if (m_low) {
        m_filter.minAmount = double(m_low->value()) * kStep;
        m_filter.maxAmount = double(m_high->value()) * kStep;
        m_lowText->setText(NumberText::thousandsRupees(m_filter.minAmount));
        m_highText->setText(NumberText::thousandsRupees(m_filter.maxAmount));
    }
    if (m_end)
        emit changed();
}

} // namespace torvane
