/*
 * Fixes in one place the exact strings used for bill tables, their columns and the keys of
 * incoming maps, so a misspelt name fails to compile instead of missing a column at run time.
 * Plain strings name tables and columns; each ColumnKeys entry pairs one of those columns with the
 * keys a caller may use for the same value. Data flows one way through the entries: a value found
 * under a caller's key is stored under the paired column. The class holds constants only, and the
 * paired entries are built from the strings declared above them, so declaration order matters.
 */
#pragma once

#include "core/column_keys.h"

#include <QList>
#include <QString>

namespace torvane {

// The tables of sales and purchases and their columns, each named once, and the keys the
// callers' maps (the screens', the importers') carry header and line values under: where a
// caller's name differs from the column, it becomes the column here.
class TradeColumns
{
public:
    // The C++ names can be changed freely, but the quoted text has to stay equal to the name in
    // the database, since queries are built from it.
    static inline const QString sales = QStringLiteral("sales");
    static inline const QString purchases = QStringLiteral("purchases");
    // Lines and sundries have separate tables for sales and for purchases, so code serving both
    // kinds of bill must pick the header, item and sundry tables as one matching set: `sales` with
    // `sale_items` and `sale_bill_sundry`, for example.
    static inline const QString saleItems = QStringLiteral("sale_items");
    static inline const QString purchaseItems = QStringLiteral("purchase_items");
    static inline const QString saleBillSundry = QStringLiteral("sale_bill_sundry");
    static inline const QString purchaseBillSundry = QStringLiteral("purchase_bill_sundry");

    // Columns of every table above.
    static inline const QString id = QStringLiteral("id");
    // SignedInOwner::from filters on this same column through its own literal, so a change to the
    // column's name has to be made there too.
    static inline const QString userId = QStringLiteral("user_id");
    static inline const QString createdAt = QStringLiteral("created_at");

    // Columns of both headers.
    static inline const QString voucherNumber = QStringLiteral("voucher_number");
    static inline const QString voucherDate = QStringLiteral("voucher_date");
    static inline const QString matCentre = QStringLiteral("mat_centre");
    static inline const QString gstNature = QStringLiteral("gst_nature");
    static inline const QString notes = QStringLiteral("notes");
    // This is the tax base to fall back on for a bill without a `final_price`. Reading a missing
    // `final_price` as zero would make such a bill look untaxable although its GST amounts are
    // filled.
    static inline const QString totalItemAmount = QStringLiteral("total_item_amount");
    static inline const QString totalBsAmount = QStringLiteral("total_bs_amount");
    static inline const QString totalAmount = QStringLiteral("total_amount");
    // The taxable value: the items with the bill's charges and discounts. Bills stored before
    // it was written have none, and their GST was worked out on `total_item_amount`.
    static inline const QString finalPrice = QStringLiteral("final_price");
    // Under Indian GST a supply within one state bears CGST and SGST, and a supply between states
    // bears IGST instead. On a taxable value of 1000 at 18%, that is 90 and 90 in the first case,
    // or 180 in the third column alone.
    static inline const QString cgstAmount = QStringLiteral("cgst_amount");
    static inline const QString sgstAmount = QStringLiteral("sgst_amount");
    static inline const QString igstAmount = QStringLiteral("igst_amount");
    // VoucherColumns names a column of the same spelling for vouchers; the two constants are
    // independent, so changing one leaves the other as it was.
    static inline const QString financialYearId = QStringLiteral("financial_year_id");
    // A sale's header; `account_id` is a sale's bill sundry's too.
    static inline const QString account = QStringLiteral("account");
    static inline const QString accountId = QStringLiteral("account_id");
    // The three e-way bill columns are the targets of `eWayBillKeys`, and the six e-invoice
    // columns after them are those of `eInvoiceKeys`. A new column in either group needs an entry
    // in its list as well, or the caller's value has no column to go to.
    static inline const QString ewayBillNo = QStringLiteral("eway_bill_no");
    static inline const QString ewayBillDate = QStringLiteral("eway_bill_date");
    static inline const QString ewayBillExpiry = QStringLiteral("eway_bill_expiry");
    static inline const QString einvoiceNo = QStringLiteral("einvoice_no");
    static inline const QString einvoiceIrn = QStringLiteral("einvoice_irn");
    static inline const QString einvoiceDate = QStringLiteral("einvoice_date");
    static inline const QString einvoiceQrCode = QStringLiteral("einvoice_qr_code");
    static inline const QString einvAckNo = QStringLiteral("einv_ack_no");
    static inline const QString einvAckDate = QStringLiteral("einv_ack_date");
    // From here down to `party_state_code`, each column is a target of `transportKeys`, the
    // billing and party details included. They travel in the transport map, so look there and not
    // among the header's other values when one of them comes out blank.
    static inline const QString transporterName = QStringLiteral("transporter_name");
    static inline const QString transportId = QStringLiteral("transport_id");
    static inline const QString vehicleNo = QStringLiteral("vehicle_no");
    static inline const QString lrNo = QStringLiteral("lr_no");
    static inline const QString lrDate = QStringLiteral("lr_date");
    static inline const QString brokerName = QStringLiteral("broker_name");
    static inline const QString brokerNumber = QStringLiteral("broker_number");
    static inline const QString driverName = QStringLiteral("driver_name");
    static inline const QString driverNumber = QStringLiteral("driver_number");
    static inline const QString pinCode = QStringLiteral("pin_code");
    static inline const QString distance = QStringLiteral("distance");
    static inline const QString dispatchFrom = QStringLiteral("dispatch_from");
    static inline const QString dispatchTo = QStringLiteral("dispatch_to");
    static inline const QString billingPartyName = QStringLiteral("billing_party_name");
    static inline const QString billingAddress1 = QStringLiteral("billing_address1");
    static inline const QString billingAddress2 = QStringLiteral("billing_address2");
    static inline const QString billingGstNo = QStringLiteral("billing_gst_no");
    static inline const QString billingPan = QStringLiteral("billing_pan");
    static inline const QString billingState = QStringLiteral("billing_state");
    static inline const QString dealerType = QStringLiteral("dealer_type");
    static inline const QString partyState = QStringLiteral("party_state");
    static inline const QString partyStateCode = QStringLiteral("party_state_code");
    // A purchase's header.
    static inline const QString party = QStringLiteral("party");
    // A purchase's header links its account under this name where a sale's header uses
    // `account_id`. Code shared by both kinds of bill cannot use one constant for the two.
    static inline const QString partyAccountId = QStringLiteral("party_account_id");
    // A purchase has this single broker column, while a sale splits the broker into `broker_name`
    // and `broker_number`.
    static inline const QString broker = QStringLiteral("broker");
    static inline const QString status = QStringLiteral("status");

    // Item lines and bill sundries; the link columns are a sale's or a purchase's.
    static inline const QString saleId = QStringLiteral("sale_id");
    static inline const QString purchaseId = QStringLiteral("purchase_id");
    static inline const QString sn = QStringLiteral("sn");
    static inline const QString productId = QStringLiteral("product_id");
    static inline const QString productName = QStringLiteral("product_name");
    // Besides being a name of its own, this is the second key `itemName` accepts for
    // `product_name`.
    static inline const QString item = QStringLiteral("item");
    static inline const QString qty = QStringLiteral("qty");
    static inline const QString unit = QStringLiteral("unit");
    static inline const QString price = QStringLiteral("price");
    static inline const QString amount = QStringLiteral("amount");
    static inline const QString quantityTerms = QStringLiteral("quantity_terms");
    static inline const QString quantityDescription = QStringLiteral("quantity_description");
    static inline const QString quantityExpression = QStringLiteral("quantity_expression");
    static inline const QString label = QStringLiteral("label");
    static inline const QString percent = QStringLiteral("percent");
    // The sign of a sundry is held apart from its amount, so a total has to consult this flag
    // before adding or subtracting the line.
    static inline const QString isPositive = QStringLiteral("is_positive");

    // What an item line handed in may name its columns by; its other keys are the columns.
    static inline const ColumnKeys itemName {productName, {productName, item}};
    // The column's own name is listed beside the other spellings, so a line read back from the
    // table and a line from a caller both resolve. For example, {"selectedUnit": "KG"} and
    // {"unit": "KG"} both stand for `unit` = "KG".
    static inline const ColumnKeys itemUnit {
        unit, {unit, QStringLiteral("selectedUnit"), QStringLiteral("unitSymbol")}};
    // The three quantity entries accept the snake_case column and its camelCase form. Dropping the
    // first would lose the value on lines already keyed by column, and dropping the second on
    // lines keyed the other way.
    static inline const ColumnKeys itemQuantityTerms {
        quantityTerms, {quantityTerms, QStringLiteral("quantityTerms")}};
    static inline const ColumnKeys itemQuantityDescription {
        quantityDescription, {quantityDescription, QStringLiteral("quantityDescription")}};
    static inline const ColumnKeys itemQuantityExpression {
        quantityExpression, {quantityExpression, QStringLiteral("quantityExpression")}};
    // A bill sundry handed in carries its sign so; its other keys are the columns.
    static inline const ColumnKeys sundryIsPositive {isPositive, {QStringLiteral("isPositive")}};

    // A sale's e-invoice, e-way bill and transport maps: each key with the header column it is
    // stored under.
    static inline const QList<ColumnKeys> eInvoiceKeys {
        {einvoiceNo, {QStringLiteral("einvoiceNo")}},
        {einvoiceIrn, {QStringLiteral("einvoiceIRN")}},
        {einvoiceDate, {QStringLiteral("einvoiceDate")}},
        {einvoiceQrCode, {QStringLiteral("einvoiceQRCode")}},
        {einvAckNo, {QStringLiteral("einvAckNo")}},
        {einvAckDate, {QStringLiteral("einvAckDate")}},
    };
    // Unlike the item entries, this list and its two neighbours accept only the caller's spelling:
    // "ewayBillNo" is matched, while "ewayBillNo" already turned into "eway_bill_no" is not listed
    // as a key.
    static inline const QList<ColumnKeys> eWayBillKeys {
        {ewayBillNo, {QStringLiteral("ewayBillNo")}},
        {ewayBillDate, {QStringLiteral("ewayBillDate")}},
        {ewayBillExpiry, {QStringLiteral("ewayBillExpiry")}},
    };
    // Most entries are the camelCase form of their column, but capitals differ in places, as in
    // "billingGSTNo" and "billingPAN", and QString keys compare case-sensitively. The broker's
    // number is the one entry here with two keys: "brokerNumber" and "brokerMobile" both lead to
    // `broker_number`.
    static inline const QList<ColumnKeys> transportKeys {
        {transporterName, {QStringLiteral("transporterName")}},
        {transportId, {QStringLiteral("transportId")}},
        {vehicleNo, {QStringLiteral("vehicleNo")}},
        {lrNo, {QStringLiteral("lrNo")}},
        {lrDate, {QStringLiteral("lrDate")}},
        {brokerName, {QStringLiteral("brokerName")}},
        {brokerNumber, {QStringLiteral("brokerNumber"), QStringLiteral("brokerMobile")}},
        {driverName, {QStringLiteral("driverName")}},
        {driverNumber, {QStringLiteral("driverNumber")}},
        {pinCode, {QStringLiteral("pinCode")}},
        {distance, {QStringLiteral("distance")}},
        {dispatchFrom, {QStringLiteral("dispatchFrom")}},
        {dispatchTo, {QStringLiteral("dispatchTo")}},
        {billingPartyName, {QStringLiteral("billingPartyName")}},
        {billingAddress1, {QStringLiteral("billingAddress1")}},
        {billingAddress2, {QStringLiteral("billingAddress2")}},
        {billingGstNo, {QStringLiteral("billingGSTNo")}},
        {billingPan, {QStringLiteral("billingPAN")}},
        {billingState, {QStringLiteral("billingState")}},
        {dealerType, {QStringLiteral("dealerType")}},
        {partyState, {QStringLiteral("partyState")}},
        {partyStateCode, {QStringLiteral("partyStateCode")}},
    };
};

} // namespace torvane
