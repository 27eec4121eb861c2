#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace torvane {

class CentralizedTextField;
class SalesBillSundryTable;
class SalesItemTable;
struct PurchaseFormState;

// The "Add Purchase" tab: invoice details, the item rows, the bill sundries with their input
// GST rows, the Total Summary and the save bar. Typing applies the purchase rules at once; the
// pickers and the save are the screen's.
class PurchaseEntryForm : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> selectVoucherDate;
        std::function<void()> selectParty;
        std::function<void()> selectGstNature;
        std::function<void()> selectMaterialCentre;
        std::function<void()> selectBroker;
        std::function<void(int row)> selectProduct;
        std::function<void(int row)> openQuantity;
        std::function<void(int row)> selectUnit;
        std::function<void(int index)> selectBillSundry;
        std::function<void()> save;
        std::function<void()> cancel;
    };

    PurchaseEntryForm(PurchaseFormState *state, Actions actions, QWidget *parent = nullptr);

    // Brings every box, mark, total and button in line with the state.
    void sync();
    // The form's own rule: a voucher number must be typed.
    bool validate();
    CentralizedTextField *field(const QString &objectName) const;
    SalesItemTable *itemTable() const { return m_items; }
    SalesBillSundryTable *billSundryTable() const { return m_sundries; }

private:
    QWidget *invoiceSection();
    QWidget *itemSection();
    QWidget *billSundrySection();
    QWidget *totalSection();
    QWidget *saveBar();

    PurchaseFormState *m_state;
    Actions m_actions;
    CentralizedTextField *m_voucherNumber = nullptr;
    CentralizedTextField *m_voucherDate = nullptr;
    CentralizedTextField *m_gstNature = nullptr;
    SalesItemTable *m_items = nullptr;
    SalesBillSundryTable *m_sundries = nullptr;
    QLabel *m_itemsTotal = nullptr;
    QLabel *m_sundryTotal = nullptr;
    QLabel *m_grandTotal = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace torvane
