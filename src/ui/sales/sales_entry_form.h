#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace torvane {

class CentralizedTextField;
class SalesBillSundryTable;
class SalesItemTable;
struct SalesFormState;

// The "Add Sales" tab: the invoice details, the item and bill-sundry sections, the transport
// card, the e-way and e-invoice card, the Total Summary and the save button, all showing the
// screen's SalesFormState. Pickers, sheets and the save belong to the screen.
class SalesEntryForm : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(bool openAccountAfter)> selectVoucherDate;
        std::function<void()> selectAccount;
        std::function<void()> selectGstNature;
        std::function<void()> selectMaterialCenter;
        std::function<void()> openBillingShipping;
        std::function<void()> openTransport;
        std::function<void()> openBroker;
        std::function<void()> notesSubmitted;
        std::function<void(int row)> selectProduct;
        std::function<void(int row)> openQuantity;
        std::function<void(int row)> selectUnit;
        std::function<void(int index)> selectBillSundry;
        std::function<void()> save;
    };

    SalesEntryForm(SalesFormState *state, Actions actions, QWidget *parent = nullptr);

    // Shows what the state holds now: rows, marks, date, nature, totals and the save button.
    void sync();
    void focusNotes();

    CentralizedTextField *field(const QString &objectName) const;
    SalesItemTable *itemTable() const { return m_items; }
    SalesBillSundryTable *billSundryTable() const { return m_sundries; }
    // "checking", "free", "taken" or empty: the mark of "Voucher No.".
    QString voucherMark() const;

private:
    QWidget *invoiceSection();
    QWidget *itemSection();
    QWidget *billSundrySection();
    QWidget *transportSection();
    QWidget *ewaySection();
    QWidget *totalSection();
    QPushButton *smallAddButton(const QString &text, const QString &objectName);
    void syncVoucherMark();

    SalesFormState *m_state;
    Actions m_actions;
    CentralizedTextField *m_voucherNumber = nullptr;
    CentralizedTextField *m_voucherDate = nullptr;
    CentralizedTextField *m_gstNature = nullptr;
    CentralizedTextField *m_notes = nullptr;
    SalesItemTable *m_items = nullptr;
    SalesBillSundryTable *m_sundries = nullptr;
    QLabel *m_itemsTotal = nullptr;
    QLabel *m_sundryTotal = nullptr;
    QLabel *m_grandTotal = nullptr;
    QPushButton *m_save = nullptr;
};

} // namespace torvane
