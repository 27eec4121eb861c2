#pragma once

#include "core/row.h"
#include "ui/trade/trade_form_state.h"

#include <memory>
#include <optional>

namespace torvane {

// Everything the sales entry form holds beyond the trade form: billing and shipping, transport,
// broker, e-way and e-invoice values and their texts, the sale rows and the party names its
// picker offers. Its rows follow the trade form's rules; its GST rows are SalesBillSundryRules'.
struct SalesFormState : TradeFormState
{
    static inline const QString kAsSelectedParty = QStringLiteral("As Selected Party");
    static inline const QString kBillingShipping = QStringLiteral("Billing/Shipping");
    static inline const QString kExempt = QStringLiteral("L/GST-Exempt");

    explicit SalesFormState(const QDateTime &now = QDateTime::currentDateTime());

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

    Items &saleItems = itemRows; // the form's item rows, by the sale's name
    QStringList accounts;

    QStringList entries() const override;
    std::optional<QString> editingId() const override { return editingSaleId; }
    std::optional<QString> ownNumber() const override { return editingVoucherNumber; }
    // A fresh voucher: empty fields, one empty row of each kind, nature "L/GST-Exempt".
    void resetForm(const QDateTime &now) override;
    // Fills the form from a listed sale row and the bill-sundry rows read for it; the shipping
    // party's details and the party's state are looked up by the screen.
    void loadForEditing(const Row &sale, const RowList &billSundries, const QDateTime &now);
    void setPartyState(const QString &state);

    // The message the Save button shows instead of asking, when the form cannot be saved.
    std::optional<QString> saveRefusal() const;
    // What the posting takes: the named rows (their ids are looked up by name there), the
    // transport, e-invoice and e-way maps.
    RowList itemMaps() const;
    Row transportMap() const;
    Row eInvoiceMap() const;
    Row eWayBillMap() const;

    // The details the billing sheet shows of a party, from its `accounts` row.
    static Row partyDetails(const Row &account);

private:
    QList<TextController *> clearedOnReset();
};

} // namespace torvane
