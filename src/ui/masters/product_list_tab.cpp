/*
 * Describes the product table to the shared list tab: its columns, row actions, search hint and
 * callbacks. The functions are static and keep nothing between calls, so the rows and callbacks
 * come from the caller on each call. config() shows the rows in the order it is given, so a caller
 * that wants an order runs sorted() first and passes the result on.
 */
#include "ui/masters/product_list_tab.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/glyph_label.h"
#include "ui/masters/ledger_master_parts.h"
#include "ui/tables/table_chip.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace torvane {

QString ProductListTab::minimumText(const Row &product)
{
    if (!product.value(QStringLiteral("enableLowStockReminder")).toBool())
        return QStringLiteral("Off");
    // llround rounds halves away from zero, so 2.5 shows as "3". A product whose reminder is on
    // but has no limit stored reads as 0.0 and shows "0".
    return QString::number(
        std::llround(product.value(QStringLiteral("minimumStockLimit")).toDouble()));
}

RowList ProductListTab::sorted(const RowList &products, const QString &key, bool ascending)
{
    RowList out = products;
    // Both directions use a strict comparison, so products with equal keys compare as neither
    // before nor after and keep their incoming order, ascending or descending.
    std::stable_sort(out.begin(), out.end(), [&](const Row &a, const Row &b) {
        const QVariant x = a.value(key);
        const QVariant y = b.value(key);
        const bool numeric = x.typeId() == QMetaType::Double && y.typeId() == QMetaType::Double;
        // The numeric branch gives -1, 0 or 1: 9.0 against 10.0 is -1, and equal values fall
        // through to false, which is 0. Unless both values are doubles, text decides.
        const int order = numeric ? (x.toDouble() < y.toDouble() ? -1 : x.toDouble() > y.toDouble())
                                  : x.toString().compare(y.toString(), Qt::CaseInsensitive);
        return ascending ? order < 0 : order > 0;
    });
    return out;
}

ExistingTabConfig ProductListTab::config(const RowList &shown, const Actions &actions)
{
    ExistingTabConfig c;
    c.title = QStringLiteral("All Products");
    c.subtitle = QStringLiteral("%1 products found").arg(shown.size());
    c.rows = shown;
    c.onRowTap = actions.select;
    c.onRefresh = actions.refresh;
    c.onSearch = actions.search;
    c.onSort = actions.sort;
    c.searchHint = QStringLiteral("Search by product name, category, or description...");
    // White glyphs on the coloured buttons, as on the other master lists.
    c.actions = LedgerMasterParts::editDeleteActions(
        actions.edit, actions.remove, QStringLiteral("Edit"), QStringLiteral("Delete"));
    TableColumnConfig name {QStringLiteral("Name"), QStringLiteral("name"), 3};
    TableColumnConfig barcode {QStringLiteral("BarCode"), QStringLiteral("barcode"), 2};
    barcode.cellBuilder
        = TableChip::cell(QStringLiteral("View Code"), AppTheme::Role::Link, actions.showBarcode);
    TableColumnConfig details {
        QStringLiteral("Additional Details"), QStringLiteral("additionalDetails"), 2};
    details.cellBuilder = TableChip::cell(
        QStringLiteral("5 Details"), AppTheme::Role::PurpleAccent, actions.showDetails);
    TableColumnConfig pricing {
        QStringLiteral("Pricing Config"), QStringLiteral("pricingConfig"), 2};
    pricing.cellBuilder
        = TableChip::cell(QStringLiteral("Pricing"), AppTheme::Role::Positive, actions.showPricing);
    TableColumnConfig stock {QStringLiteral("Stock Detail"), QStringLiteral("stockDetail"), 2};
    stock.cellBuilder
        = TableChip::cell(QStringLiteral("Stock Info"), AppTheme::Role::Warning, actions.showStock);
    TableColumnConfig minimum {
        QStringLiteral("Min Limit"), QStringLiteral("minimumStockLimit"), 2, true};
    minimum.cellBuilder = [](const Row &row) -> QWidget * {
        const QString text = minimumText(row);
        auto *label = new GlyphLabel(text);
        label->setObjectName(QStringLiteral("minimumLimitCell"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The colour follows the text, so "Off" here has to stay the same word that minimumText()
        // returns, or switched-off limits would take the warning ink.
        label->setProperty("ink", text == QStringLiteral("Off") ? "muted" : "warning");
        return label;
    };
    c.columns = {name, barcode, details, pricing, stock, minimum};
    return c;
}

} // namespace torvane
