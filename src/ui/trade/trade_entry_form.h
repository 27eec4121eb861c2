#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace torvane {

class CentralizedTextField;
class TradeBillSundryTable;
class TradeItemTable;
struct TradeFormState;
struct TradeScreenTraits;

// The form tab of a trade voucher screen: the invoice details, the item rows, the bill sundries
// and the Total Summary that both forms have, showing the screen's TradeFormState. The sales and
// the purchase form add their own boxes, sections and save buttons; pickers, sheets and the save
// belong to the screen.
class TradeEntryForm : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void(bool openPartyAfter)> selectVoucherDate;
        std::function<void()> selectParty;
        std::function<void()> selectGstNature;
        std::function<void()> selectMaterialCentre;
        std::function<void()> notesSubmitted; // may be empty
        std::function<void(int row)> selectProduct;
        std::function<void(int row)> openQuantity;
        std::function<void(int row)> selectUnit;
        std::function<void(int index)> selectBillSundry;
        std::function<void()> save;
    };

    // Shows what the state holds now: rows, marks, date, nature, totals and the save button.
    virtual void sync();

    CentralizedTextField *field(const QString &objectName) const;
    TradeItemTable *itemTable() const { return m_items; }
    TradeBillSundryTable *billSundryTable() const { return m_sundries; }
    // "checking", "free", "taken" or empty: the mark of "Voucher No.".
    QString voucherMark() const;
    // Says under "Voucher No." that the number in it is taken, or takes that away.
    void showNumberTaken(bool taken);
    // Puts the keyboard on the box named `objectName` (its text, where it takes typing).
    void focusBox(const QString &objectName);
    // Enter in the Amount box of item row `row`: on to the next row's item, adding a row after
    // the last; a row without an item opens its product picker.
    void goToNextLine(int row);

protected:
    TradeEntryForm(TradeFormState *state, const TradeScreenTraits &traits, Actions actions,
        QWidget *parent = nullptr);

    // Lays the form out: the key hints, the invoice details with the form's own second row,
    // the items, the bill sundries, the form's own sections, the totals and the save area.
    void lay(QList<QWidget *> secondRow, QList<QWidget *> ownSections, QWidget *saveArea);
    CentralizedTextField *voucherNumberField() const { return m_voucherNumber; }
    CentralizedTextField *notesField() const { return m_notes; }
    TradeFormState *state() const { return m_state; }
    const Actions &actions() const { return m_actions; }

private:
    QWidget *invoiceSection(const QList<QWidget *> &secondRow);
    QWidget *itemSection();
    QWidget *billSundrySection();
    QWidget *totalSection();

    TradeFormState *m_state;
    const TradeScreenTraits &m_traits;
    Actions m_actions;
    CentralizedTextField *m_voucherNumber = nullptr;
    CentralizedTextField *m_voucherDate = nullptr;
    CentralizedTextField *m_gstNature = nullptr;
    CentralizedTextField *m_notes = nullptr;
    void orderTabs();

    TradeItemTable *m_items = nullptr;
    TradeBillSundryTable *m_sundries = nullptr;
    QWidget *m_addItem = nullptr;
    QWidget *m_addCharge = nullptr;
    QLabel *m_itemsTotal = nullptr;
    QLabel *m_sundryTotal = nullptr;
    QLabel *m_grandTotal = nullptr;
};

} // namespace torvane
