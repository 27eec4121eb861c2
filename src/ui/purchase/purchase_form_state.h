#pragma once

#include "core/models/product_model.h"
#include "core/money.h"
#include "core/row.h"
#include "ui/foundation/text_controller.h"
#include "ui/sales/bill_sundry_rows.h"
#include "ui/sales/sale_item.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace torvane {

// Everything the purchase entry form holds: header values, the item and bill-sundry rows and
// the masters its pickers offer. The screen owns one; the form and the rules work on it, so the
// figures and refusals can be checked without widgets.
struct PurchaseFormState
{
    explicit PurchaseFormState(const QDateTime &now = QDateTime::currentDateTime());

    bool isSaving = false;
    bool isValidatingVoucher = false;
    bool isVoucherNumberValid = false;
    // A check of the number finished since the form was last filled or cleared.
    bool voucherNumberChecked = false;
    bool isEditMode = false;
    // The saved purchase being edited; none after it was deleted, so the form saves anew.
    std::optional<Row> editingPurchase;

    QDateTime voucherDate;
    QString gstNature;
    TextController voucherNumberController;
    TextController partyController;
    TextController materialCentreController;
    TextController notesController;
    TextController brokerController;

    QList<std::shared_ptr<PurchaseItem>> purchaseItems;
    BillSundryRows::List billSundryItems;

    QList<ProductModel> products;
    RowList partyAccounts; // {name, groupAccount, balance}
    QStringList materialCentres;
    QStringList gstNatures;
    QStringList units;
    QStringList billSundryAccounts;
    QHash<QString, bool> billSundryPositivity;
    QStringList taxAccounts;

    // The bill sundries followed by the tax accounts: what the charge picker offers.
    QStringList allBillSundryAccounts() const;
    // The first nature that speaks of "exempt", else the first; empty without natures.
    QString defaultNature() const;

    Money itemsTotal() const;
    // The rows' amounts as stored, deductions negative.
    Money billSundryTotal() const;
    Money grandTotal() const { return itemsTotal() + billSundryTotal(); }
    BillSundryRows billSundryRules();

    // A fresh voucher: empty fields, the default nature and first material centre, one blank
    // row of each kind, not editing.
    void resetForm(const QDateTime &now);
    // Fills the form from a listed purchase row for editing.
    void fillFromPurchase(const Row &purchase);
    // The id the update goes to: `purchase_id`, else `id`.
    static std::optional<QString> purchaseIdOf(const Row &purchase);

    // The first refusal of a submit, in the order the user meets them; none when it may save.
    std::optional<QString> submitRefusal() const;
    // What the purchase service takes: named rows only, trimmed.
    RowList itemMaps() const;
    RowList billSundryMaps() const;
    Row transportDetails() const;

    static std::shared_ptr<PurchaseItem> emptyItem(int sn);
    static std::shared_ptr<BillSundryItem> emptyBillSundry();
};

} // namespace torvane
