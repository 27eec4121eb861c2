/*
 * Lists products as cards, narrows them as the user types and hands the chosen one to a callback.
 * The full list stays untouched in one member, while a second holds the current matches in row
 * order. Typing refills that second list and redraws the rows from it, so a row index from a click
 * or a key is looked up there and not in the full list.
 */
#include "ui/pickers/product_selection_bottom_sheet.h"

#include "core/number_text.h"

#include "ui/foundation/bottom_sheet.h"
#include "ui/foundation/message_component.h"

#include <QLineEdit>

#include <cmath>

namespace torvane {

namespace {

// The stock as the card shows it: to the hundredth, so 450.5 m stays 450.5.
double stockOf(const ProductModel &product)
{
    // A missing stock counts as 0. Text and tone both use this rounded figure, so they agree:
    // 0.004 becomes 0 and takes the "negative" tone, while 0.006 becomes 0.01 and takes "link".
    return std::round(product.currentStockUnits.value_or(0) * 100) / 100;
}

} // namespace

BottomSheet *ProductSelectionBottomSheet::show(QWidget *context,
    const QList<ProductModel> &products, std::function<void(const ProductModel &)> onSelected,
    const std::optional<ProductModel> &selected, const QString &label)
{
    if (products.isEmpty()) {
        MessageComponent::warning(context, QStringLiteral("No ") + label + " available", 4000);
        return nullptr;
    }
    auto *sheet = new ProductSelectionBottomSheet(products, std::move(onSelected), selected, label);
    BottomSheet *opened = BottomSheet::open(context, sheet);
    // The search field takes focus only once the sheet has opened, since open can return null.
    if (opened)
        sheet->searchField()->setFocus();
    return opened;
}

ProductSelectionBottomSheet::ProductSelectionBottomSheet(const QList<ProductModel> &products,
    std::function<void(const ProductModel &)> onSelected,
    const std::optional<ProductModel> &selected, const QString &label, QWidget *parent)
    : PickerFrame(label, parent)
    , m_products(products)
    , m_shown(products)
    , m_onSelected(std::move(onSelected))
{
    setObjectName("productSelectionBottomSheet");
    if (selected)
        m_selectedName = selected->productName;
    connect(this, &PickerFrame::rowClicked, this, [this](int index) { choose(index); });
    // The first draw comes after m_selectedName is set, or the current product would start
    // unmarked.
    redraw();
}

QString ProductSelectionBottomSheet::priceText(const ProductModel &product)
{
    return QStringLiteral("₹")
        + (product.onSalePrice ? NumberText::twoDecimals(*product.onSalePrice)
                               : QStringLiteral("0.00"));
}

QString ProductSelectionBottomSheet::unitText(const ProductModel &product)
{
    return QStringLiteral("• ") + product.unit.value_or(QStringLiteral("Unit"));
}

QString ProductSelectionBottomSheet::stockText(const ProductModel &product)
{
    return QStringLiteral("• Stock: ") + NumberText::indianUpToTwoDecimals(stockOf(product));
}

QString ProductSelectionBottomSheet::stockTone(const ProductModel &product)
{
    return stockOf(product) > 0 ? QStringLiteral("link") : QStringLiteral("negative");
}

QStringList ProductSelectionBottomSheet::shownNames() const
{
    QStringList out;
    for (const ProductModel &p : m_shown)
        out << p.productName;
    return out;
}

void ProductSelectionBottomSheet::searchChanged(const QString &text)
{
    m_shown.clear();
    // Both sides are lowered, so case does not matter, and an empty search matches every product.
    const QString needle = text.toLower();
    for (const ProductModel &p : m_products)
        if (p.productName.toLower().contains(needle))
            m_shown << p;
    // The focused index belonged to the previous matches and could now point at another product,
    // so it is dropped before the redraw.
    setFocusedRow(-1);
    redraw();
}

void ProductSelectionBottomSheet::redraw()
{
    QList<PickerRow> rows;
    for (const ProductModel &p : m_shown) {
        PickerRow row;
        row.title = p.productName;
        row.linesInOneRow = true;
        // The mark compares names, so products that share a name are marked together.
        row.selected = m_selectedName && *m_selectedName == p.productName;
        row.lines << qMakePair(priceText(p), QStringLiteral("positive"))
                  << qMakePair(unitText(p), QStringLiteral("muted"))
                  << qMakePair(stockText(p), stockTone(p));
        rows << row;
    }
    setRows(rows);
}

void ProductSelectionBottomSheet::choose(int index)
{
    // Guards against an index outside the current matches, for instance when the search has left
    // none.
    if (index < 0 || index >= m_shown.size())
        return;
    chooseAndFinish(m_onSelected, m_shown[index]);
}

bool ProductSelectionBottomSheet::handleKey(QKeyEvent *event)
{
    return handleListKeys(
        event, [this](int index) { choose(index); }, false);
}

} // namespace torvane
