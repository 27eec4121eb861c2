/*
 * Turns clicks on switches, lists and date buttons into writes on a selection that belongs to the
 * owner, then calls the owner back. The switches are built once in the constructor, while the
 * control for the chosen timeframe is discarded and rebuilt by each refresh. No handler restyles
 * anything itself, so highlights and date texts follow the selection only when refresh runs. Most
 * of the extra controls sit in a row of their own, but the tax account list joins the direction
 * switches and has to be cleared separately.
 */
#include "ui/analytics/gst_analytics_filters.h"

#include "core/clock.h"
#include "ui/analytics/analysis_style.h"
#include "ui/analytics/analytics_period_bar.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/navigator.h"
#include "ui/pickers/date_picker_bottom_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// The label is copied because remove edits in place: "gstTimeframe" with "Custom GST Type" gives
// "gstTimeframeCustomGSTType".
QString nameOf(const QString &prefix, const QString &label)
{
    return prefix + QString(label).remove(u' ');
}

// Later, since the control being cleared may be the one whose choice is being handled.
void retire(QWidget *widget)
{
    widget->hide();
    // The widget stays a child until the event loop deletes it, so the name goes now; otherwise
    // findChild could return the retired list instead of its replacement.
    widget->setObjectName({});
    widget->deleteLater();
}

// Taking an item out passes the item to the caller but not its widget, so the two are freed
// separately. Stretches have no widget.
void clearRow(QHBoxLayout *row)
{
    while (QLayoutItem *item = row->takeAt(0)) {
        if (item->widget())
            retire(item->widget());
        delete item;
    }
}

QDate today(const QWidget *context)
{
    const Navigator *navigator = Navigator::of(context);
    return Clock::orSystem(navigator ? navigator->clock() : nullptr)->now().date();
}

} // namespace

// The selection is held by reference and must outlive this widget. `changed` must hold a callable,
// since the handlers invoke it untested. No switch looks chosen and m_extra stays empty until the
// first refresh.
GstAnalyticsFilters::GstAnalyticsFilters(
    GstAnalyticsSelection &selection, std::function<void(bool)> changed, QWidget *parent)
    : QWidget(parent)
    , m_selection(selection)
    , m_changed(std::move(changed))
{
    setObjectName("gstAnalyticsFilters");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *strip = new QFrame;
    strip->setObjectName("gstTimeframeStrip");
    strip->setProperty("look", "periodStrip");
    auto *timeframes = new QHBoxLayout(strip);
    for (const QString &label : GstAnalyticsSelection::kTimeframes) {
        QPushButton *button
            = option(label, QStringLiteral("gstTimeframe"), AppTheme::Role::AnalyticsAccent);
        connect(button, &QPushButton::clicked, this, [this, label] { chooseTimeframe(label); });
        m_timeframes.append(button);
        timeframes->addWidget(button);
    }
    timeframes->addStretch(1);
    column->addWidget(strip);
    m_extra = new QHBoxLayout;
    column->addLayout(m_extra);
    m_directionRow = new QHBoxLayout;
    for (const QString &label : GstAnalyticsSelection::kDirections) {
        QPushButton *button = option(label, QStringLiteral("gstDirection"), AppTheme::Role::Accent);
        connect(button, &QPushButton::clicked, this, [this, label] {
            m_selection.direction = label;
            m_changed(true);
        });
        m_directions.append(button);
        m_directionRow->addWidget(button);
    }
    // The stretch comes before anything fillExtra appends here, so the tax account list lands at
    // the right end of the row.
    m_directionRow->addStretch(1);
    column->addLayout(m_directionRow);
}

// The label is also the value refresh compares with the selection, so changing the wording means
// changing the selection's lists too.
QPushButton *GstAnalyticsFilters::option(
    const QString &label, const QString &group, AppTheme::Role accent)
{
    auto *button = new QPushButton(label);
    button->setObjectName(nameOf(group, label));
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", "periodSwitch");
    button->setProperty("accent", AppTheme::name(accent));
    return button;
}

QComboBox *GstAnalyticsFilters::list(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setMinimumHeight(40);
    box->setMinimumWidth(220);
    return box;
}

// Only "Default" asks for a load. The other timeframes pass false, and their loads wait for a
// choice in the extra control. The direction, GST type and return type survive the reset.
void GstAnalyticsFilters::chooseTimeframe(const QString &label)
{
    m_selection.timeframe = label;
    const bool reset = label == QLatin1String("Default");
    if (reset) {
        // value(0) gives the first entry, or an empty string while the list is empty.
        m_selection.month = m_selection.months.value(0);
        m_selection.financialYear = m_selection.financialYears.value(0);
        m_selection.product.reset();
        m_selection.taxAccount.reset();
        m_selection.customStart.reset();
        m_selection.customEnd.reset();
    }
    m_changed(reset);
}

void GstAnalyticsFilters::refresh(const RowList &products, bool loadingProducts)
{
    for (QPushButton *button : m_timeframes)
        AppStyleSheet::setState(button, "chosen", button->text() == m_selection.timeframe);
    for (QPushButton *button : m_directions)
        AppStyleSheet::setState(button, "chosen", button->text() == m_selection.direction);
    fillExtra(products, loadingProducts);
}

void GstAnalyticsFilters::fillExtra(const RowList &products, bool loadingProducts)
{
    clearRow(m_extra);
    // This list lives in m_directionRow, out of reach of clearRow(m_extra), so it is found by
    // name. Without this, each refresh would add another one.
    if (QWidget *old = findChild<QWidget *>("gstTaxAccountList"))
        retire(old);
    const QString &timeframe = m_selection.timeframe;
    // A current value missing from the labels gives index -1 and a box with nothing chosen.
    // `activated` fires on the user's choice only, so setCurrentIndex above it starts no load.
    const auto choices = [this](const QString &name, const QStringList &labels,
                             const QString &current, auto write) {
        QComboBox *box = list(name);
        box->addItems(labels);
        box->setCurrentIndex(labels.indexOf(current));
        connect(box, &QComboBox::activated, this, [this, box, write](int index) {
            write(box->itemText(index));
            m_changed(true);
        });
        return box;
    };
    if (timeframe == QLatin1String("Monthly")) {
        m_extra->addWidget(choices("gstMonthList", m_selection.months, m_selection.month,
            [this](const QString &v) { m_selection.month = v; }));
    } else if (timeframe == QLatin1String("Yearly")) {
        m_extra->addWidget(
            choices("gstYearList", m_selection.financialYears, m_selection.financialYear,
                [this](const QString &v) { m_selection.financialYear = v; }));
    } else if (timeframe == QLatin1String("Product Wise")) {
        if (loadingProducts) {
            m_extra->addWidget(
                AnalysisStyle::lookLabel("Loading products...", "gstProductsLoading", "muted"));
        } else {
            QComboBox *box = list("gstProductList");
            box->addItem(QStringLiteral("All Products"));
            // Each product carries its name as item data, while "All Products" carries none; the
            // handler reads that missing data as no product filter.
            for (const Row &product : products)
                box->addItem(productName(product), productName(product));
            // findData gives -1 for a name no longer listed, and max lifts it to 0, the "All
            // Products" entry.
            box->setCurrentIndex(
                m_selection.product ? std::max(0, box->findData(*m_selection.product)) : 0);
            connect(box, &QComboBox::activated, this, [this, box](int index) {
                const QVariant value = box->itemData(index);
                m_selection.product
                    = value.isValid() ? std::optional(value.toString()) : std::nullopt;
                m_changed(true);
            });
            m_extra->addWidget(box);
        }
    } else if (timeframe == QLatin1String("Custom Date")) {
        m_extra->addWidget(dateField("gstStartDate", QStringLiteral("Start Date"), true));
        m_extra->addWidget(dateField("gstEndDate", QStringLiteral("End Date"), false));
    } else if (timeframe == QLatin1String("Custom GST Type")) {
        QComboBox *box = list("gstTaxAccountList");
        box->setPlaceholderText(QStringLiteral("Tax Account"));
        box->addItems(GstAnalyticsSelection::kTaxAccounts);
        // With no tax account chosen the lookup gives -1, which is what makes the box show its
        // placeholder.
        box->setCurrentIndex(GstAnalyticsSelection::kTaxAccounts.indexOf(
            m_selection.taxAccount.value_or(QString())));
        connect(box, &QComboBox::activated, this, [this, box](int index) {
            m_selection.taxAccount = box->itemText(index);
            m_changed(false);
        });
        m_directionRow->addWidget(box);
    }
    m_extra->addStretch(1);
}

QWidget *GstAnalyticsFilters::dateField(const QString &name, const QString &label, bool start)
{
    auto *field = new QPushButton(
        QStringLiteral("📅 %1\n%2")
            .arg(label, dateText(start ? m_selection.customStart : m_selection.customEnd)));
    field->setObjectName(name);
    field->setMinimumHeight(48);
    field->setProperty("look", "periodDate");
    connect(field, &QPushButton::clicked, this, [this, start] { pickDate(start); });
    return field;
}

// The sheet opens on the date already chosen, or on today, and is given the span from kEarliest to
// today.
void GstAnalyticsFilters::pickDate(bool start)
{
    const QDate now = today(this);
    const std::optional<QDate> current = start ? m_selection.customStart : m_selection.customEnd;
    BottomSheet *sheet
        = DatePickerBottomSheet::show(this, QDateTime(current.value_or(now), QTime(0, 0)),
            start ? QStringLiteral("Start Date") : QStringLiteral("End Date"),
            {AnalyticsPeriodBar::kEarliest, now});
    connect(sheet, &BottomSheet::finished, this, [this, start](const QVariant &picked) {
        // A sheet closed without a date leaves the selection as it was and asks for no load.
        if (!picked.isValid())
            return;
        (start ? m_selection.customStart : m_selection.customEnd) = picked.toDateTime().date();
        m_changed(true);
    });
}

// The result is also what the selection stores as the product, so a change here alters the filter
// value as well as the text shown.
QString GstAnalyticsFilters::productName(const Row &product)
{
    for (const char *key : {"product_name", "name"})
        if (!product.value(key).isNull())
            return product.value(key).toString();
    return QStringLiteral("Unknown Product");
}

QString GstAnalyticsFilters::dateText(const std::optional<QDate> &date)
{
    return AnalyticsPeriodBar::dateText(date);
}

} // namespace torvane
