#pragma once

#include "core/row.h"

#include <QHash>
#include <QObject>
#include <QStringList>

#include <functional>

namespace torvane {

class WindowSalesManagement;

// The pickers of the sales form's party and rows: the party from the debtor and creditor
// accounts, products with their stock line, the quantity sheet, units, bill sundries, and the
// dialogs shown when there is no account or no product yet.
class SalesItemPickers : public QObject
{
    Q_OBJECT
public:
    explicit SalesItemPickers(WindowSalesManagement *screen);

    // The accounts a sale may be made to: the two sundry groups and every group below them.
    struct PartyChoices
    {
        QStringList names;
        QHash<QString, QString> groups;
        QHash<QString, double> balances;
    };
    static PartyChoices partyChoices(const RowList &groups, const RowList &accounts);

    void accountFieldTapped();
    void selectAccount();
    // Then `afterStockLine` once the product is in the row and its stock line shown.
    void selectProduct(int row, std::function<void()> afterStockLine = {});
    void quickEntryFromNotes();
    void showQuantityDialog(int row);
    void selectUnit(int row);
    void showBillSundryDropdown(int index);
    void showNoProductDialog();
    void showNoAccountDialog();
    // "No Products Found", whose button opens the product master for the organization; the
    // voucher screens' shared dialog.
    static void showNoProductDialog(QWidget *context, const Row &organization);

private:
    static void openMaster(
        QWidget *context, const Row &organization, const QString &name, const QString &title);

    WindowSalesManagement *m_screen;
};

} // namespace torvane
