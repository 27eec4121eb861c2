/*
 * Holds the values of one sales voucher and carries them between stored rows, the form's text
 * controllers and the maps used for posting. loadForEditing fills the controllers, flags and row
 * lists from a stored sale, and resetForm puts them back to a new voucher. saveRefusal judges the
 * current state, and the map methods read it without changing it. Some values live twice, as a
 * plain string and as controller text, so billingType and partyState have to change together with
 * their controllers.
 */
#include "ui/sales/sales_form_state.h"

#include "core/models/model_fields.h"
#include "core/row_values.h"

#include <initializer_list>

namespace torvane {

namespace {

double formNumberOf(const Row &row, std::initializer_list<const char *> keys)
{
    return RowValues::first(row, keys).toDouble();
}

QString optionalText(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

SalesFormState::SalesFormState(const QDateTime &now)
    : TradeFormState(TradeKind::Sale, now)
    , billingTypeController(kAsSelectedParty)
    , partyStateController(QStringLiteral("-"))
{
    gstNature = QStringLiteral("Exempt");
}

// Both resetForm and entries walk this list, so a controller added here is emptied by a reset and
// also reported as an entry. billingTypeController and partyStateController are left out because a
// reset gives them a text of their own instead of emptying them.
QList<TextController *> SalesFormState::clearedOnReset()
{
    return {&voucherNumberController, &partyController, &materialCentreController, &notesController,
        &shippingPartyController, &transporterNameController, &transporterGstinController,
        &vehicleNoController, &lrNoController, &lrDateController, &driverNameController,
        &driverNumberController, &stationController, &pinCodeController, &distanceController,
        &dispatchFromController, &dispatchToController, &brokerNameController,
        &brokerNumberController, &commissionChargeController, &ewayBillNoController,
        &ewayBillDateController, &ewayBillExpiryController, &einvoiceNoController,
        &einvoiceIrnController, &einvoiceDateController, &einvoiceQrCodeController};
}

QStringList SalesFormState::entries() const
{
    QStringList out = TradeFormState::entries();
    out << billingType << dealerType;
    // The same texts a reset empties; reading them changes nothing.
    for (const TextController *text : const_cast<SalesFormState *>(this)->clearedOnReset())
        out << text->text();
    return out;
}

void SalesFormState::setPartyState(const QString &state)
{
    // partyState keeps the empty value and only the shown text becomes a dash, so transportMap
    // passes on an empty state and not "-".
    partyState = state;
    partyStateController.setText(state.isEmpty() ? QStringLiteral("-") : state);
}

void SalesFormState::resetForm(const QDateTime &now)
{
    for (TextController *text : clearedOnReset())
        text->clear();
    // The texts are emptied before startFresh and the sale's own values are set after it, so
    // whatever startFresh writes to those texts stands, while gstNature ends as kExempt.
    startFresh(now);
    gstNature = kExempt;
    dealerType = QStringLiteral("Registered");
    billingType = kAsSelectedParty;
    billingTypeController.setText(billingType);
    setPartyState({});
    partyStateCode.clear();
    selectedPartyDetails.clear();
    shippingPartyDetails.clear();
    addEInvoice = false;
    addEWayBill = false;
    // Without these two resets, ownNumber and editingId would go on returning the number and id of
    // the sale edited before.
    editingVoucherNumber.reset();
    editingSaleId.reset();
    isVoucherNumberValid = false;
    isValidatingVoucherNumber = false;
}

// Writes over the form as it stands, without a reset first, so a value with no source in the sale
// row stays as it was. Several values are looked up under two spellings, because a row may use
// snake_case or camelCase keys.
void SalesFormState::loadForEditing(
    const Row &sale, const RowList &billSundries, const QDateTime &now)
{
    const QString number = RowValues::firstText(sale, {"voucher_number", "voucherNumber"});
    editingVoucherNumber = number;
    voucherNumberController.setText(number);
    const QVariant id = sale.value(QStringLiteral("id"));
    // A sale without an id leaves editingSaleId unset, so editingId then names no saved sale; an
    // id of 42 is kept as "42".
    editingSaleId = id.isNull() ? std::nullopt : std::optional<QString>(id.toString());
    partyController.setText(RowValues::firstText(sale, {"Account", "account"}));
    materialCentreController.setText(RowValues::firstText(sale, {"matCentre", "mat_centre"}));
    notesController.setText(RowValues::firstText(sale, {"notes"}));
    gstNature = RowValues::firstText(sale, {"gstNature", "gst_nature"}, kExempt);
    if (sale.contains(QStringLiteral("voucher_date"))) {
        const auto date
            = ModelFields::parseLenient(sale.value(QStringLiteral("voucher_date")).toString());
        // A date that cannot be parsed becomes now, while a row without the column leaves
        // voucherDate alone.
        voucherDate = date ? *date : now;
    }
    const std::pair<const char *, TextController *> columns[]
        = {{"transporter_name", &transporterNameController}, {"vehicle_no", &vehicleNoController},
            {"lr_no", &lrNoController}, {"lr_date", &lrDateController},
            {"broker_name", &brokerNameController}, {"broker_number", &brokerNumberController},
            {"driver_name", &driverNameController}, {"driver_number", &driverNumberController},
            {"dispatch_from", &dispatchFromController}, {"dispatch_to", &dispatchToController},
            {"pin_code", &pinCodeController}, {"distance", &distanceController},
            {"eway_bill_no", &ewayBillNoController}, {"einvoice_no", &einvoiceNoController},
            {"einvoice_irn", &einvoiceIrnController}, {"einvoice_date", &einvoiceDateController},
            {"eway_bill_date", &ewayBillDateController},
            {"eway_bill_expiry", &ewayBillExpiryController},
            {"einvoice_qr_code", &einvoiceQrCodeController}};
    for (const auto &[column, controller] : columns)
        controller->setText(RowValues::firstText(sale, {column}));
    addEWayBill = ModelFields::oneOrTrue(sale.value(QStringLiteral("add_eway_bill")));
    addEInvoice = ModelFields::oneOrTrue(sale.value(QStringLiteral("add_einvoice")));
    dealerType = RowValues::firstText(sale, {"dealer_type"}, QStringLiteral("Registered"));
    billingType = RowValues::firstText(sale, {"billingType", "billing_type"}, kAsSelectedParty);
    billingTypeController.setText(billingType);
    setPartyState(RowValues::firstText(sale, {"party_state"}));
    partyStateCode = RowValues::firstText(sale, {"party_state_code"});
    const QString shipping
        = RowValues::firstText(sale, {"shippingPartyName", "shipping_party_name"});
    // The name is taken only under the billing type for which transportMap writes it, so
    // billingType must be read before this point.
    if (billingType == kBillingShipping && !shipping.isEmpty())
        shippingPartyController.setText(shipping);

    saleItems.clear();
    for (const QVariant &entry : sale.value(QStringLiteral("sale_items")).toList()) {
        const Row item = entry.toMap();
        // The serial number comes from the list size before the append, so rows count 1, 2, 3 in
        // stored order. A figure that is missing or not a number becomes 0.
        auto row = std::make_shared<SaleItem>(int(saleItems.size()) + 1,
            RowValues::firstText(item, {"item", "description", "product_name"}),
            formNumberOf(item, {"qty"}), RowValues::firstText(item, {"unit"}),
            formNumberOf(item, {"price", "sale_price"}), formNumberOf(item, {"amount"}));
        row->quantityExpression
            = RowValues::firstText(item, {"quantity_expression", "quantityExpression"});
        row->quantityTerms = RowValues::firstText(item, {"quantity_terms", "quantityTerms"});
        row->quantityDescription
            = RowValues::firstText(item, {"quantity_description", "quantityDescription"});
        if (!row->quantityExpression->isEmpty())
            row->qtyController.setText(*row->quantityExpression);
        saleItems.append(row);
    }
    // A sale without items still gets one blank row numbered 1, so the form has a row to type in.
    if (saleItems.isEmpty())
        saleItems = {emptyItem(1)};

    billSundryItems.clear();
    for (const Row &sundry : billSundries) {
        const QVariant sn = sundry.value(QStringLiteral("sn"));
        const QVariant positive = sundry.value(QStringLiteral("is_positive"));
        // A missing sn falls back to the position, so two rows without one become 1 and 2. A
        // missing is_positive counts as positive, and oneOrTrue decides only when a value is
        // there.
        billSundryItems.append(
            std::make_shared<BillSundryItem>(RowValues::firstText(sundry, {"label"}),
                formNumberOf(sundry, {"percent"}), formNumberOf(sundry, {"amount"}),
                sn.isNull() ? int(billSundryItems.size()) + 1 : sn.toInt(),
                positive.isNull() || ModelFields::oneOrTrue(positive)));
    }
    if (billSundryItems.isEmpty())
        billSundryItems = {emptyBillSundry(1)};
}

Row SalesFormState::partyDetails(const Row &account)
{
    // Kept as a QVariant so that a stored balance passes through in its own type; 0.0 stands in
    // only when none of the three columns gives a valid value.
    const QVariant balance
        = RowValues::first(account, {"balance", "opening_balance", "initialBalance"});
    return {
        {QStringLiteral("accountName"), RowValues::firstText(account, {"account_name"})},
        {QStringLiteral("phoneNumber"),
            RowValues::firstText(account, {"phone_number", "phoneNumber"})},
        {QStringLiteral("email"), RowValues::firstText(account, {"email"})},
        {QStringLiteral("addressLine1"),
            RowValues::firstText(account, {"address_line1", "addressLine1"})},
        {QStringLiteral("city"), RowValues::firstText(account, {"city"})},
        {QStringLiteral("state"), RowValues::firstText(account, {"state"})},
        {QStringLiteral("zipCode"), RowValues::firstText(account, {"zip_code", "zipCode"})},
        {QStringLiteral("gstin"), RowValues::firstText(account, {"gstin"})},
        {QStringLiteral("groupAccount"),
            RowValues::firstText(account, {"group_account", "groupAccount"})},
        {QStringLiteral("initialBalance"), balance.isValid() ? balance : QVariant(0.0)},
    };
}

// Stops at the first problem, in the order number, account, items. An empty optional means the
// form may be saved.
std::optional<QString> SalesFormState::saveRefusal() const
{
    if (voucherNumberController.text().trimmed().isEmpty())
        return QStringLiteral("Please enter Voucher Number");
    if (partyController.text().trimmed().isEmpty())
        return QStringLiteral("Please select Account");
    // One complete row is enough: with rows of 2 x 50 = 100 and 0 x 30 = 0, the first one passes
    // and the second does not block the save. Zero and negative figures do not count as complete.
    for (const auto &row : saleItems)
        if (!row->item.isEmpty() && row->qty > 0 && row->price > 0 && row->amount > 0)
            return std::nullopt;
    return QStringLiteral("Please add at least one item with quantity, price, and amount");
}

RowList SalesFormState::itemMaps() const
{
    RowList maps;
    for (const auto &row : saleItems) {
        // Only the name decides here, so a named row with quantity 0 is still passed on, while
        // rows without a name are dropped.
        if (row->item.isEmpty())
            continue;
        maps.append({{QStringLiteral("product_name"), row->item}, {QStringLiteral("qty"), row->qty},
            {QStringLiteral("price"), row->price}, {QStringLiteral("amount"), row->amount},
            {QStringLiteral("unit"), row->unit},
            {QStringLiteral("quantity_expression"), optionalText(row->quantityExpression)},
            {QStringLiteral("quantity_terms"), optionalText(row->quantityTerms)},
            {QStringLiteral("quantity_description"), optionalText(row->quantityDescription)}});
    }
    return maps;
}

// The broker's number goes out under both brokerNumber and brokerMobile. shippingPartyName is
// always present but stays empty unless the type is Billing/Shipping, so a name left over from an
// earlier choice is not passed on.
Row SalesFormState::transportMap() const
{
    return {
        {QStringLiteral("transporterName"), transporterNameController.text()},
        {QStringLiteral("vehicleNo"), vehicleNoController.text()},
        {QStringLiteral("lrNo"), lrNoController.text()},
        {QStringLiteral("lrDate"), lrDateController.text()},
        {QStringLiteral("dispatchFrom"), dispatchFromController.text()},
        {QStringLiteral("dispatchTo"), dispatchToController.text()},
        {QStringLiteral("brokerName"), brokerNameController.text()},
        {QStringLiteral("brokerNumber"), brokerNumberController.text()},
        {QStringLiteral("brokerMobile"), brokerNumberController.text()},
        {QStringLiteral("commissionCharge"), commissionChargeController.text()},
        {QStringLiteral("driverName"), driverNameController.text()},
        {QStringLiteral("driverNumber"), driverNumberController.text()},
        {QStringLiteral("pinCode"), pinCodeController.text()},
        {QStringLiteral("distance"), distanceController.text()},
        {QStringLiteral("dealerType"), dealerType},
        {QStringLiteral("billingType"), billingType},
        {QStringLiteral("shippingPartyName"),
            billingType == kBillingShipping ? shippingPartyController.text() : QString()},
        {QStringLiteral("partyState"), partyState},
        {QStringLiteral("partyStateCode"), partyStateCode},
    };
}

// The texts are included even when addEInvoice is false, so the flag, and not an empty text, tells
// whether an e-invoice was asked for.
Row SalesFormState::eInvoiceMap() const
{
    return {{QStringLiteral("addEInvoice"), addEInvoice},
        {QStringLiteral("einvoiceNo"), einvoiceNoController.text()},
        {QStringLiteral("einvoiceIRN"), einvoiceIrnController.text()},
        {QStringLiteral("einvoiceDate"), einvoiceDateController.text()},
        {QStringLiteral("einvoiceQRCode"), einvoiceQrCodeController.text()}};
}

// Built like eInvoiceMap: addEWayBill travels beside the texts and does not filter them.
Row SalesFormState::eWayBillMap() const
{
    return {{QStringLiteral("addEWayBill"), addEWayBill},
        {QStringLiteral("ewayBillNo"), ewayBillNoController.text()},
        {QStringLiteral("ewayBillDate"), ewayBillDateController.text()},
        {QStringLiteral("ewayBillExpiry"), ewayBillExpiryController.text()}};
}

} // namespace torvane
