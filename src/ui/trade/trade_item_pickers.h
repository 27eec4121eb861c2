#pragma once

#include "core/row.h"

#include <QObject>

#include <functional>

class QWidget;

namespace torvane {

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

    // Then `afterStockLine` once the product is in the row and its stock line shown.
    void selectProduct(int row, std::function<void()> afterStockLine = {});
    void showQuantityDialog(int row);
    void selectUnit(int row);
    void showBillSundryDropdown(int index);
    void showNoAccountDialog();
    // "No Products Found", whose button opens the product master for the organization.
    static void showNoProductDialog(QWidget *context, const Row &organization);
    // Pushes the master screen `name` for the organization.
    static void openMaster(
        QWidget *context, const Row &organization, const QString &name, const QString &title);

private:
    TradeVoucherScreen *m_screen;
};

} // namespace torvane
