/*
 * Holds the filter state that the stock status screen reads through filters(), and emits changed
 * when that state is altered. Centre and category are picked from sheets whose options come from
 * the rows given to setRows. The four range fields write their bounds straight into m_filters
 * through pointers. No row is filtered here: the screen passes the state on to StockStatusRows,
 * where Filters::keeps decides.
 */
#include "ui/stock/stock_status_filters.h"

#include "ui/foundation/centralized_text_field.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/text_look.h"
#include "ui/pickers/filter_bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvane {

namespace {

// Each of these texts is both what the field shows without a filter and the option that removes
// it. The choose functions compare against them, so field, sheet and comparison must share the
// same string.
const QString kAllCenters = QStringLiteral("All Centers");
const QString kAllCategories = QStringLiteral("All Categories");

} // namespace

StockStatusFilters::StockStatusFilters(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stockStatusFilters"));
    // A QWidget subclass without its own paintEvent draws no style sheet background unless this
    // attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("look", "dashboardCard");
    auto *column = new QVBoxLayout(this);
    auto *band = new QHBoxLayout;
    auto *title = new GlyphLabel(QStringLiteral("⛛ Advanced Filters"));
    TextLook::set(title, TypeScale::Size::Subtitle, "text", true);
    band->addWidget(title, 1);
    auto *clear = new QPushButton(QStringLiteral("Clear All"));
    clear->setObjectName(QStringLiteral("filtersClearAll"));
    clear->setFlat(true);
    connect(clear, &QPushButton::clicked, this, [this] { clearAll(); });
    band->addWidget(clear);
    column->addLayout(band);

    // Read-only because the text merely mirrors the choice: a tap opens the sheet, and
    // chooseCenter is what changes the filter.
    m_center = new CentralizedTextField({.hint = QStringLiteral("Select material center"),
        .readOnly = true,
        .onTap = [this] { openCenterSheet(); },
        .objectName = QStringLiteral("centerFilter")});
    m_category = new CentralizedTextField({.hint = QStringLiteral("Select category"),
        .readOnly = true,
        .onTap = [this] { openCategorySheet(); },
        .objectName = QStringLiteral("categoryFilter")});
    // Infinity stands for an open end, so an empty field needs no flag of its own. With the
    // minimum at -inf and the maximum at 50, a stock of -3 is kept and one of 51 is not.
    const double inf = std::numeric_limits<double>::infinity();
    auto *stock = new QWidget;
    auto *stockRow = new QHBoxLayout(stock);
    stockRow->setContentsMargins(0, 0, 0, 0);
    stockRow->addWidget(rangeField(QStringLiteral("Min Stock (allow negative)"),
        QStringLiteral("minStockFilter"), &m_filters.minStock, -inf));
    stockRow->addWidget(rangeField(
        QStringLiteral("Max Stock"), QStringLiteral("maxStockFilter"), &m_filters.maxStock, inf));
    auto *value = new QWidget;
    auto *valueRow = new QHBoxLayout(value);
    valueRow->setContentsMargins(0, 0, 0, 0);
    valueRow->addWidget(rangeField(QStringLiteral("Min ₹ (allow negative)"),
        QStringLiteral("minValueFilter"), &m_filters.minValue, -inf));
    valueRow->addWidget(rangeField(
        QStringLiteral("Max ₹"), QStringLiteral("maxValueFilter"), &m_filters.maxValue, inf));
    auto *blocks = new QHBoxLayout;
    blocks->addWidget(block(QStringLiteral("Material Center"), m_center), 1);
    blocks->addWidget(block(QStringLiteral("Category"), m_category), 1);
    blocks->addWidget(block(QStringLiteral("Stock Range"), stock), 1);
    blocks->addWidget(block(QStringLiteral("Value Range"), value), 1);
    column->addLayout(blocks);
    // Needs both picker fields to exist; it gives them their first texts, "All Centers" and "All
    // Categories".
    refreshPickers();
}

// Adding the control to the box's layout makes the box its parent, and the box in turn goes to the
// panel when its own row is laid out.
QWidget *StockStatusFilters::block(const QString &label, QWidget *control)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto *caption = new GlyphLabel(label);
    TextLook::set(caption, TypeScale::Size::Small, "muted");
    caption->setProperty("textWeight", "600");
    column->addWidget(caption);
    column->addWidget(control);
    return box;
}

// The handler keeps `bound`, which points into m_filters, so the target must live as long as the
// field. A text that gives no number, such as a lone "-" while typing, sets the bound to
// `unbounded` and hides nothing.
CentralizedTextField *StockStatusFilters::rangeField(
    const QString &hint, const QString &objectName, double *bound, double unbounded)
{
    auto *field = new CentralizedTextField({.hint = hint,
        .onChanged =
            [this, bound, unbounded](const QString &text) {
                *bound = StockStatusRows::bound(text).value_or(unbounded);
                // Comes after the bound is written, because the screen reads filters() while
                // handling this signal.
                emit changed();
            },
        .inputHints = Qt::ImhFormattedNumbersOnly,
        .objectName = objectName});
    m_ranges.append(field);
    return field;
}

// Emits nothing and leaves the current choices in force, even if the new rows no longer contain
// them. The option lists are made from these rows each time a sheet opens.
void StockStatusFilters::setRows(const RowList &rows)
{
    m_rows = rows;
}

void StockStatusFilters::refreshPickers()
{
    m_center->setText(m_filters.center.value_or(kAllCenters));
    m_category->setText(m_filters.category.value_or(kAllCategories));
}

// The "all" option is stored as an empty optional, which makes Filters::keeps skip the centre
// test. The signal is sent even if the same option is chosen again.
void StockStatusFilters::chooseCenter(const QString &option)
{
    m_filters.center = option == kAllCenters ? std::nullopt : std::optional<QString>(option);
    refreshPickers();
    emit changed();
}

void StockStatusFilters::chooseCategory(const QString &option)
{
    m_filters.category = option == kAllCategories ? std::nullopt : std::optional<QString>(option);
    refreshPickers();
    emit changed();
}

// Offers "All Centers" followed by the distinct centres in row order. The status and sort lists
// hold a single entry each, and the callback ignores what they return.
void StockStatusFilters::openCenterSheet()
{
    FilterBottomSheet::show(this,
        {.title = QStringLiteral("Material Center Filter"),
            .filterOptions = QStringList {kAllCenters}
                + StockStatusRows::options(
                    m_rows, QStringLiteral("materialCenter"), QStringLiteral("Unassigned")),
            .statusOptions = {QStringLiteral("All")},
            .sortOptions = {QStringLiteral("Name A-Z")},
            .currentFilter = m_filters.center.value_or(kAllCenters),
            .currentStatus = QStringLiteral("All"),
            .currentSort = QStringLiteral("Name A-Z")},
        [self = QPointer(this)](const QString &choice, const QString &, const QString &) {
            // The panel may be destroyed while the sheet is open; the QPointer is then null and
            // the choice is dropped.
            if (self)
                self->chooseCenter(choice);
        });
}

// Products without a category appear here as "General", since fromRecord has filled that in before
// the rows arrive.
void StockStatusFilters::openCategorySheet()
{
    FilterBottomSheet::show(this,
        {.title = QStringLiteral("Category Filter"),
            .filterOptions = QStringList {kAllCategories}
                + StockStatusRows::options(
                    m_rows, QStringLiteral("category"), QStringLiteral("Uncategorized")),
            .statusOptions = {QStringLiteral("All")},
            .sortOptions = {QStringLiteral("Name A-Z")},
            .currentFilter = m_filters.category.value_or(kAllCategories),
            .currentStatus = QStringLiteral("All"),
            .currentSort = QStringLiteral("Name A-Z")},
        [self = QPointer(this)](const QString &choice, const QString &, const QString &) {
            if (self)
                self->chooseCategory(choice);
        });
}

void StockStatusFilters::clearAll()
{
    // Emptying the fields resets their bounds through their change handlers.
    for (CentralizedTextField *field : m_ranges)
        field->setText(QString());
    // Clears the centre and category as well. Assigning in place keeps the addresses that the
    // range fields write to.
    m_filters = {};
    refreshPickers();
    // Range handlers that ran above have sent their own signals, so a listener can see partly
    // cleared filters before this last one.
    emit changed();
}

} // namespace torvane
