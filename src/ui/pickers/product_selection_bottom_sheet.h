#pragma once

#include "core/models/product_model.h"
#include "ui/pickers/picker_frame.h"

#include <functional>
#include <optional>

namespace torvane {

class BottomSheet;

// Chooses a product for an item row: each card shows the sale price, the unit and the stock
// the product record carries; search by name; Up/Down in the search field move the focused
// row and Return chooses it.
class ProductSelectionBottomSheet : public PickerFrame
{
    Q_OBJECT
public:
    // Null, with "No <label> available", when `products` is empty.
    static BottomSheet *show(QWidget *context, const QList<ProductModel> &products,
        std::function<void(const ProductModel &)> onSelected,
        const std::optional<ProductModel> &selected, const QString &label);

    ProductSelectionBottomSheet(const QList<ProductModel> &products,
        std::function<void(const ProductModel &)> onSelected,
        const std::optional<ProductModel> &selected, const QString &label,
        QWidget *parent = nullptr);

    // "₹120.00", "• Kg", "• Stock: 450.5" and the tone of the stock, as the card shows them.
    static QString priceText(const ProductModel &product);
    static QString unitText(const ProductModel &product);
    static QString stockText(const ProductModel &product);
    static QString stockTone(const ProductModel &product);

    QStringList shownNames() const;

protected:
    void searchChanged(const QString &text) override;
    bool handleKey(QKeyEvent *event) override;

private:
    void redraw();
    void choose(int index);

    QList<ProductModel> m_products;
    QList<ProductModel> m_shown;
    std::function<void(const ProductModel &)> m_onSelected;
    std::optional<QString> m_selectedName;
};

} // namespace torvane
