#include "ui/masters/product_list_tab.h"

#include "ui/masters/ledger_master_parts.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace torvane {

namespace {

std::function<QWidget *(const Row &)> chip(
    const QString &text, const QColor &color, std::function<void(const Row &)> open)
{
    return [text, color, open](const Row &row) -> QWidget * {
        auto *button = new QPushButton(text);
        button->setObjectName(QStringLiteral("chip:") + text);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:1px solid %1;"
                                             "border-radius:12px;padding:2px 10px;}")
                                  .arg(color.name()));
        QObject::connect(button, &QPushButton::clicked, button, [open, row] {
            if (open)
                open(row);
        });
        return button;
    };
}

} // namespace

QString ProductListTab::minimumText(const Row &product)
{
    if (!product.value(QStringLiteral("enableLowStockReminder")).toBool())
        return QStringLiteral("Off");
    return QString::number(
        std::llround(product.value(QStringLiteral("minimumStockLimit")).toDouble()));
}

RowList ProductListTab::sorted(const RowList &products, const QString &key, bool ascending)
{
    RowList out = products;
    std::stable_sort(out.begin(), out.end(), [&](const Row &a, const Row &b) {
        const QVariant x = a.value(key);
        const QVariant y = b.value(key);
        const bool numeric = x.typeId() == QMetaType::Double && y.typeId() == QMetaType::Double;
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
        = chip(QStringLiteral("View Code"), QColor(0x1E, 0x88, 0xE5), actions.showBarcode);
    TableColumnConfig details {
        QStringLiteral("Additional Details"), QStringLiteral("additionalDetails"), 2};
    details.cellBuilder
        = chip(QStringLiteral("5 Details"), QColor(0x6A, 0x0D, 0xAD), actions.showDetails);
    TableColumnConfig pricing {
        QStringLiteral("Pricing Config"), QStringLiteral("pricingConfig"), 2};
    pricing.cellBuilder
        = chip(QStringLiteral("Pricing"), QColor(0x43, 0xA0, 0x47), actions.showPricing);
    TableColumnConfig stock {QStringLiteral("Stock Detail"), QStringLiteral("stockDetail"), 2};
    stock.cellBuilder
        = chip(QStringLiteral("Stock Info"), QColor(0xFB, 0x8C, 0x00), actions.showStock);
    TableColumnConfig minimum {
        QStringLiteral("Min Limit"), QStringLiteral("minimumStockLimit"), 2, true};
    minimum.cellBuilder = [](const Row &row) -> QWidget * {
        const QString text = minimumText(row);
        auto *label = new QLabel(text);
        label->setObjectName(QStringLiteral("minimumLimitCell"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet(text == QStringLiteral("Off") ? QStringLiteral("color:#9E9E9E;")
                                                           : QStringLiteral("color:#FFB300;"));
        return label;
    };
    c.columns = {name, barcode, details, pricing, stock, minimum};
    return c;
}

} // namespace torvane
