/*
 * Shows one product's stock movements in a bottom sheet: a header taken from the stock row, three
 * total cards and a table. The constructor fills the header at once, puts a busy placeholder in
 * the body and loads the movements through runAsync by product name. The result goes to
 * showMovements, which swaps the placeholder for either an empty state or the cards and table.
 * Cards and table are both derived from the same movement list, where the sign of a quantity tells
 * stock coming in from stock going out.
 */
#include "ui/stock/product_movement_sheet.h"

#include "core/number_text.h"
#include "services/stock/centralized_stock_service.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/navigator.h"
#include "ui/foundation/run_async.h"
#include "ui/foundation/text_look.h"
#include "ui/stock/stock_dashboard_parts.h"
#include "ui/stock/stock_movement_kind.h"
#include "ui/tables/centralized_data_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

namespace {

// These name theme roles rather than fixed colours, so the shades come from the theme.
constexpr AppTheme::Role kGreen = AppTheme::Role::SuccessFill;
constexpr AppTheme::Role kRed = AppTheme::Role::NegativeFill;
constexpr AppTheme::Role kBlue = AppTheme::Role::Accent;

QString fixed(double value)
{
    return NumberText::twoDecimals(value);
}

// One hue drives the card's tint and the ink of both its mark and its figure. The figure label is
// named "totalValue" in each card, so a lookup has to start from the card's own `objectName`.
QWidget *totalCard(const QString &title, double figure, const QString &icon, AppTheme::Role hue,
    const QString &objectName)
{
    auto *card = new QWidget;
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setProperty("look", "stockTotalCard");
    StockDashboardParts::paint(card, "tint", hue);
    auto *row = new QHBoxLayout(card);
    auto *mark = new GlyphLabel(icon);
    mark->setProperty("look", "stockTotalMark");
    StockDashboardParts::paint(mark, "ink", hue);
    row->addWidget(mark);
    auto *column = new QVBoxLayout;
    auto *heading = new GlyphLabel(title);
    TextLook::set(heading, TypeScale::Size::Small, "muted");
    column->addWidget(heading);
    auto *value = new GlyphLabel(fixed(figure));
    value->setObjectName(QStringLiteral("totalValue"));
    value->setProperty("look", "stockTotalValue");
    StockDashboardParts::paint(value, "ink", hue);
    column->addWidget(value);
    row->addLayout(column, 1);
    return card;
}

// The keys here must match those written by tableRows. Quantity, rate and amount arrive as numbers
// and become text in the formatters.
QList<TableColumnConfig> movementColumns()
{
    const auto rupees = [](const QVariant &v) { return QStringLiteral("₹") + fixed(v.toDouble()); };
    QList<TableColumnConfig> columns {
        {QStringLiteral("Date"), QStringLiteral("date"), 1},
        {QStringLiteral("Type"), QStringLiteral("type"), 1},
        {QStringLiteral("Quantity"), QStringLiteral("quantity"), 1, true,
            [](const QVariant &v) { return fixed(v.toDouble()); }},
        {QStringLiteral("Rate"), QStringLiteral("rate"), 1, true, rupees},
        {QStringLiteral("Amount"), QStringLiteral("amount"), 1, true, rupees},
    };
    // Columns are adjusted by position: 1 is Type and 4 is Amount. Reordering the list above means
    // changing these indexes too.
    columns[1].chip = true;
    // Reads "cameIn", a row key with no column of its own, so the chip's colour doesn't depend on
    // parsing the type text.
    columns[1].cellRole = [](const Row &row) -> std::optional<AppTheme::Role> {
        return row.value(QStringLiteral("cameIn")).toBool() ? AppTheme::Role::Positive
                                                            : AppTheme::Role::Negative;
    };
    columns[4].textRole = AppTheme::Role::Link;
    return columns;
}

} // namespace

BottomSheet *ProductMovementSheet::show(QWidget *context, const Row &stockRow)
{
    auto *content = new ProductMovementSheet(stockRow);
    // Takes nine tenths of the navigator's height, cut to whole pixels: 805 gives 724. Without a
    // navigator the content keeps its natural height.
    if (Navigator *navigator = Navigator::of(context))
        content->setFixedHeight(int(navigator->height() * 0.9));
    return BottomSheet::open(context, content, {.dismissible = false, .maxWidth = 1600});
}

// `out` is summed as a positive figure while `balance` keeps the signs, so balance equals in minus
// out. Quantities 10, -4 and 2.5 give in 12.5, out 4 and balance 8.5.
ProductMovementSheet::Totals ProductMovementSheet::totalsOf(
    const QList<StockTransactionModel> &movements)
{
    Totals t;
    for (const StockTransactionModel &m : movements) {
        if (m.quantity > 0)
            t.in += m.quantity;
        else if (m.quantity < 0)
            t.out += -m.quantity;
        t.balance += m.quantity;
    }
    return t;
}

RowList ProductMovementSheet::tableRows(const QList<StockTransactionModel> &movements)
{
    RowList rows;
    for (const StockTransactionModel &m : movements) {
        const bool cameIn = m.quantity > 0;
        // The quantity keeps its sign here, unlike the sales total, which drops it. The ISO date
        // text sorts in date order even when compared as a string.
        rows.append({
            {QStringLiteral("date"),
                m.transactionDate.date().toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("type"),
                (cameIn ? QStringLiteral("↓ ") : QStringLiteral("↑ "))
                    + StockMovementKind::capitalized(StockMovementKind::of(m))},
            {QStringLiteral("quantity"), m.quantity},
            {QStringLiteral("rate"), m.rate},
            {QStringLiteral("amount"), m.amount},
            {QStringLiteral("cameIn"), cameIn},
        });
    }
    return rows;
}

ProductMovementSheet::ProductMovementSheet(const Row &stockRow, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("productMovementSheet"));
    const QString name = stockRow.value(QStringLiteral("name")).toString();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    auto *header = new QHBoxLayout;
    auto *icon = new GlyphLabel(QStringLiteral("📦"));
    TextLook::set(icon, TypeScale::Size::Display);
    header->addWidget(icon);
    auto *titles = new QVBoxLayout;
    auto *title = new GlyphLabel(name);
    title->setObjectName(QStringLiteral("movementSheetTitle"));
    TextLook::set(title, TypeScale::Size::Headline, "text", true);
    titles->addWidget(title);
    // This figure comes from the row handed in, not from the loaded movements, so it is separate
    // from the balance card's sum.
    auto *stock = new GlyphLabel(
        QStringLiteral("Current Stock: %1")
            .arg(fixed(stockRow.value(QStringLiteral("openingStockBalance")).toDouble())));
    stock->setObjectName(QStringLiteral("movementSheetStock"));
    stock->setProperty("look", "muted");
    titles->addWidget(stock);
    header->addLayout(titles, 1);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("movementSheetClose"));
    close->setText(QStringLiteral("✕"));
    // Finishes with an invalid QVariant, meaning no result. Outside a bottom sheet the click does
    // nothing.
    connect(close, &QToolButton::clicked, this, [this] {
        if (BottomSheet *sheet = BottomSheet::of(this))
            sheet->finish(QVariant());
    });
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);
    m_body = new QVBoxLayout;
    column->addLayout(m_body, 1);
    m_body->addWidget(StockDashboardParts::busy(), 1);
    // `name` is captured by copy because the work may run after the constructor's local is gone.
    runAsync(
        this, [name] { return CentralizedStockService::getProductTransactions(name); },
        [this](const AsyncResult<QList<StockTransactionModel>> &result) {
            // A failed load becomes an empty list and so ends in the same empty state as a product
            // without movements.
            showMovements(result.valueOr({}));
        });
}

void ProductMovementSheet::showMovements(const QList<StockTransactionModel> &movements)
{
    // Cleared before either path emits loaded().
    m_loading = false;
    // takeAt hands over the item without deleting it or its widget, so both are deleted here. It
    // returns null once the layout is empty, which ends the loop.
    while (QLayoutItem *item = m_body->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (movements.isEmpty()) {
        m_body->addWidget(StockDashboardParts::emptyState(
                              QStringLiteral("🧾"), QStringLiteral("No transactions found")),
            1);
        emit loaded();
        return;
    }
    const Totals totals = totalsOf(movements);
    auto *cards = new QHBoxLayout;
    cards->addWidget(totalCard(QStringLiteral("Total Purchase"), totals.in, QStringLiteral("↓"),
                         kGreen, QStringLiteral("totalPurchaseCard")),
        1);
    cards->addWidget(totalCard(QStringLiteral("Total Sales"), totals.out, QStringLiteral("↑"), kRed,
                         QStringLiteral("totalSalesCard")),
        1);
    cards->addWidget(totalCard(QStringLiteral("Balance Stock"), totals.balance, QStringLiteral("📦"),
                         kBlue, QStringLiteral("balanceStockCard")),
        1);
    m_body->addLayout(cards);
    CentralizedDataTable::Config config;
    config.columns = movementColumns();
    config.rows = tableRows(movements);
    m_table = new CentralizedDataTable(config);
    m_table->setObjectName(QStringLiteral("movementTable"));
    m_body->addWidget(m_table, 1);
    emit loaded();
}

} // namespace torvane
