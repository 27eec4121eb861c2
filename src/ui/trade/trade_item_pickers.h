#pragma once

#include "core/models/product_model.h"
#include "core/row.h"

#include <QObject>

#include <memory>
#include <optional>

class QWidget;

namespace torvane {

class TradeItem;
class TradeVoucherScreen;

// The pickers of a trade voucher form's rows: products with their stock line, the quantity
// sheet, units and bill sundries, and the dialogs shown when there is no product or account yet.
// What a choice does to the row is the form state's rule; how the kind follows it up, its
// screen traits'.
class TradeItemPickers : public QObject
{
    Q_OBJECT
public:
    explicit TradeItemPickers(TradeVoucherScreen *screen);

    // The product picker of a row; a choice fills the row, shows its stock line and then opens
    // the row's quantity sheet, which gets what is typed meanwhile.
    void selectProduct(int row);
    // A quantity not above 0 is refused in the sheet; once it closes the keyboard is on the
    // row's Price box.
    void showQuantityDialog(int row);
    void selectUnit(int row);
    void showBillSundryDropdown(int index);
    void showNoAccountDialog();
    // "No Products Found", whose button opens the product master for the organization.
    static void showNoProductDialog(QWidget *context, const Row &organization);
    // Pushes the master screen `name` for the organization.
    static void openMaster(
        QWidget *context, const Row &organization, const QString &name, const QString &title);
    // What a picker opens marked: the current text, none while it is empty.
    static std::optional<QString> marked(const QString &current);

private:
    struct StockLine
    {
        double stock = 0;
        double averagePrice = 0;
    };
    // The product goes into the row (when it is still there), its stock line shows and, after
    // the kind's pause, the row's quantity sheet opens.
    void showStockLine(
        const std::weak_ptr<TradeItem> &row, const ProductModel &product, const StockLine &line);

    TradeVoucherScreen *m_screen;
};

} // namespace torvane
