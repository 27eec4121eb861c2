#pragma once

#include "core/models/product_model.h"
#include "core/row.h"
#include "ui/foundation/text_controller.h"
#include "ui/sales/bill_sundry_item.h"
#include "ui/sales/sale_item.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

namespace torvane {

// Everything the sales entry form holds: header values and their texts, the item and
// bill-sundry rows, and the masters its pickers offer. The screen owns one; the form page and
// the rules work on it, so the figures can be checked without widgets.
struct SalesFormState
{
    static inline const QString kAsSelectedParty = QStringLiteral("As Selected Party");
    static inline const QString kBillingShipping = QStringLiteral("Billing/Shipping");
    static inline const QString kExempt = QStringLiteral("L/GST-Exempt");

    explicit SalesFormState(const QDateTime &now = QDateTime::currentDateTime());

    bool isSaving = false;
    bool isValidatingVoucherNumber = false;
    bool isVoucherNumberValid = false;
    bool isLoadingSales = false;

    QDateTime voucherDate;
    QString gstNature = QStringLiteral("Exempt");
    QString billingType = kAsSelectedParty;
    QString dealerType = QStringLiteral("Registered");
    QString partyState;
    QString partyStateCode;
    Row selectedPartyDetails;
    Row shippingPartyDetails;
    bool addEInvoice = false;
    bool addEWayBill = false;
    // The saved sale being edited: its number, which it may keep, and its id, which the save
    // replaces (numbers need not be unique).
    std::optional<QString> editingVoucherNumber;
    std::optional<QString> editingSaleId;

    TextController voucherNumberController;
    TextController partyController;
    TextController materialCentreController;
    TextController notesController;
    TextController billingTypeController;
    TextController partyStateController;
    TextController shippingPartyController;
    TextController transporterNameController;
    TextController transporterGstinController;
    TextController vehicleNoController;
    TextController lrNoController;
    TextController lrDateController;
    TextController driverNameController;
    TextController driverNumberController;
    TextController stationController;
    TextController pinCodeController;
    TextController distanceController;
    TextController dispatchFromController;
    TextController dispatchToController;
    TextController brokerNameController;
    TextController brokerNumberController;
    TextController commissionChargeController;
    TextController ewayBillNoController;
    TextController ewayBillDateController;
    TextController ewayBillExpiryController;
    TextController einvoiceNoController;
    TextController einvoiceIrnController;
    TextController einvoiceDateController;
    TextController einvoiceQrCodeController;

    QList<std::shared_ptr<SaleItem>> saleItems;
    QList<std::shared_ptr<BillSundryItem>> billSundryItems;

    QList<ProductModel> products;
    QStringList accounts;
    QStringList units;
    QStringList billSundryAccounts;
    QHash<QString, bool> billSundryPositivity;
    QStringList taxAccounts;
    QStringList allBillSundryAccounts;

    // A fresh voucher: empty fields, one empty row of each kind, nature "L/GST-Exempt".
    void resetForm(const QDateTime &now);
    // Fills the form from a listed sale row and the bill-sundry rows read for it; the shipping
    // party's details and the party's state are looked up by the screen.
    void loadForEditing(const Row &sale, const RowList &billSundries, const QDateTime &now);
    void setPartyState(const QString &state);

    // The message the Save button shows instead of asking, when the form cannot be saved.
    std::optional<QString> saveRefusal() const;
    // What the sales service takes: the named rows (ids are looked up by the screen), the
    // transport, e-invoice and e-way maps.
    RowList itemMaps() const;
    RowList billSundryMaps() const;
    Row transportMap() const;
    Row eInvoiceMap() const;
    Row eWayBillMap() const;

    // The details the billing sheet shows of a party, from its `accounts` row.
    static Row partyDetails(const Row &account);
    static std::shared_ptr<SaleItem> emptyItem(int sn);
    static std::shared_ptr<BillSundryItem> emptyBillSundry(int sn);

private:
    QList<TextController *> clearedOnReset();
};

} // namespace torvane
