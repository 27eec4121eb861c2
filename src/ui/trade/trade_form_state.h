#pragma once

#include "core/models/product_model.h"
#include "core/money.h"
#include "core/row.h"
#include "services/trade/trade_draft.h"
#include "ui/foundation/text_controller.h"
#include "ui/trade/bill_sundry_rows.h"
#include "ui/trade/trade_form_traits.h"
#include "ui/trade/trade_item.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace torvane {

// What every trade voucher form holds, and the rules its rows follow, the kind's differences
// taken from its TradeFormTraits: the sales form and the purchase form each add their own header
// values, their editing and their maps. The screen owns one; the form page, the pickers and the
// rules work on it, so the figures can be checked without widgets.
struct TradeFormState
{
    using Items = QList<std::shared_ptr<TradeItem>>;

    TradeFormState(TradeKind kind, const QDateTime &now);
    virtual ~TradeFormState();
    TradeFormState(const TradeFormState &) = delete;
    TradeFormState &operator=(const TradeFormState &) = delete;

    const TradeFormTraits &formTraits() const { return m_traits; }

    bool isSaving = false;
    bool isValidatingVoucherNumber = false;
    bool isVoucherNumberValid = false;
    // A check of the number finished since the form was last filled or cleared.
    bool voucherNumberChecked = false;

    QDateTime voucherDate;
    QString gstNature;
    TextController voucherNumberController;
    TextController partyController;
    TextController materialCentreController;
    TextController notesController;
    Items itemRows;
    BillSundryRows::List billSundryItems;

    QList<ProductModel> products;
    QStringList units;
    QStringList billSundryAccounts;
    QHash<QString, bool> billSundryPositivity;
    QStringList taxAccounts;
    QStringList allBillSundryAccounts; // the bill sundries, then the tax accounts

    Items &items() { return itemRows; }
    const Items &items() const { return itemRows; }
    static std::shared_ptr<TradeItem> emptyItem(int sn);
    static std::shared_ptr<BillSundryItem> emptyBillSundry(int sn = 0);

    // Totals add each row as it is stored (in paise), deductions negative, so the Grand Total
    // is the total the saved voucher carries.
    Money itemsTotal() const;
    Money billSundryTotal() const;
    Money grandTotal() const { return itemsTotal() + billSundryTotal(); }
    // The bill-sundry rows with the items total and signs their rules read.
    BillSundryRows billSundryRules();
    // The unit names offered: the loaded units, else PCS, KG, LITER and METER.
    QStringList unitChoices() const;
    static void chooseUnit(TradeItem &row, const QString &unit);

    // What the user has put into the form, as text; the form holds unsaved work while it differs
    // from what it was when last cleared, filled for editing or saved.
    virtual QStringList entries() const;
    void markSaved() { m_savedEntries = entries(); }
    bool holdsUnsavedWork() const { return entries() != m_savedEntries; }
    // The first named item row whose quantity is not above 0, said as the refusal of a save.
    std::optional<QString> quantityRefusal() const;
    // The index of that row, or -1.
    int firstRowWithoutQuantity() const;

    // The saved voucher being edited: the id the save replaces and the number it already had,
    // which stays its own.
    virtual std::optional<QString> editingId() const = 0;
    virtual std::optional<QString> ownNumber() const = 0;
    // A fresh voucher, not editing.
    virtual void resetForm(const QDateTime &now) = 0;

    // What the posting takes of the header and the bill sundries, as the kind stores its texts
    // (a sale's as typed, a purchase's trimmed); the kind adds its items and its own maps. A
    // form without a date is saved on `now`.
    TradeDraft::Maps draftMaps(const Row &organization, const QDateTime &now) const;
    // The labelled bill-sundry rows.
    RowList billSundryMaps() const;

    // What typing in an item row does: quantity or price give the amount, an amount gives the
    // price where there is a quantity; each ends with the percentage-based sundries following.
    void applyQuantityText(TradeItem &row, const QString &text);
    void applyPriceText(TradeItem &row, const QString &text);
    void applyAmountText(TradeItem &row, const QString &text);
    // The row's amount and its box, then the sundries following.
    void setItemAmount(TradeItem &row, double amount);
    void addItem();
    bool removeItem(const TradeItem &row); // true when the row went
    void addBillSundry();
    void removeBillSundry(int index);
    void chooseBillSundry(int index, const QString &name);
    // A product chosen for the row: its name, price and unit (and its id, where the kind keeps
    // it), and the stock line shown with it.
    void applyProduct(TradeItem &row, const ProductModel &product, double averagePrice);
    QString stockMessage(const ProductModel &product, double stock, double averagePrice) const;
    // The text the quantity sheet opens with, and what its three texts make of the row: the
    // value is worked out as a quantity expression.
    QString quantitySheetValue(const TradeItem &row) const;
    void applyQuantitySheet(
        TradeItem &row, const QString &terms, const QString &value, const QString &description);
    // Appends IGST at `rate`, or CGST and SGST at half of it each, named by `label`.
    void addGstRows(bool interState, double rate,
        const std::function<QString(const QString &tax, double percent)> &label);

protected:
    // What every reset does: the date, one empty row of each kind and no number check.
    void startFresh(const QDateTime &now);

private:
    const TradeFormTraits &m_traits;
    QStringList m_savedEntries;
};

} // namespace torvane
