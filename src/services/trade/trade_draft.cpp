#include "trade_draft.h"

#include "core/row_values.h"
#include "services/ledger/account_resolver.h"

namespace torvane {

namespace {

QVariant textOr(const Row &map, const char *key, const QVariant &fallback = QString())
{
    const QString k = QString::fromLatin1(key);
    return map.contains(k) ? map.value(k) : fallback;
}

// The e-invoice, e-way bill, transport and billing columns of a sale.
Row saleColumns(const TradeDraft::Maps &maps)
{
    const Row &e = maps.eInvoice;
    const Row &w = maps.eWayBill;
    const Row &t = maps.transport;
    return {
        {QStringLiteral("eway_bill_no"), textOr(w, "ewayBillNo")},
        {QStringLiteral("einvoice_no"), textOr(e, "einvoiceNo")},
        {QStringLiteral("einvoice_irn"), textOr(e, "einvoiceIRN")},
        {QStringLiteral("einvoice_date"), textOr(e, "einvoiceDate")},
        {QStringLiteral("einvoice_qr_code"), textOr(e, "einvoiceQRCode")},
        {QStringLiteral("einv_ack_no"), textOr(e, "einvAckNo")},
        {QStringLiteral("einv_ack_date"), textOr(e, "einvAckDate")},
        {QStringLiteral("eway_bill_date"), textOr(w, "ewayBillDate")},
        {QStringLiteral("eway_bill_expiry"), textOr(w, "ewayBillExpiry")},
        {QStringLiteral("transporter_name"), textOr(t, "transporterName")},
        {QStringLiteral("transport_id"), textOr(t, "transportId", QVariant())},
        {QStringLiteral("vehicle_no"), textOr(t, "vehicleNo")},
        {QStringLiteral("lr_no"), textOr(t, "lrNo")},
        {QStringLiteral("lr_date"), textOr(t, "lrDate")},
        {QStringLiteral("broker_name"), textOr(t, "brokerName")},
        {QStringLiteral("broker_number"),
            RowValues::first(t, {"brokerNumber", "brokerMobile"}, QString())},
        {QStringLiteral("driver_name"), textOr(t, "driverName")},
        {QStringLiteral("driver_number"), textOr(t, "driverNumber")},
        {QStringLiteral("pin_code"), textOr(t, "pinCode")},
        {QStringLiteral("distance"), textOr(t, "distance")},
        {QStringLiteral("dispatch_from"), textOr(t, "dispatchFrom")},
        {QStringLiteral("dispatch_to"), textOr(t, "dispatchTo")},
        {QStringLiteral("billing_party_name"), textOr(t, "billingPartyName")},
        {QStringLiteral("billing_address1"), textOr(t, "billingAddress1")},
        {QStringLiteral("billing_address2"), textOr(t, "billingAddress2")},
        {QStringLiteral("billing_gst_no"), textOr(t, "billingGSTNo")},
        {QStringLiteral("billing_pan"), textOr(t, "billingPAN")},
        {QStringLiteral("billing_state"), textOr(t, "billingState")},
        {QStringLiteral("dealer_type"), textOr(t, "dealerType", QStringLiteral("Registered"))},
        {QStringLiteral("party_state"), textOr(t, "partyState")},
        {QStringLiteral("party_state_code"), textOr(t, "partyStateCode")},
    };
}

Row purchaseColumns(const TradeDraft::Maps &maps)
{
    const QString broker = maps.transport.value(QStringLiteral("broker")).toString().trimmed();
    return {{QStringLiteral("broker"), broker.isEmpty() ? QVariant() : broker},
        {QStringLiteral("status"), QStringLiteral("approved")}};
}

} // namespace

TradeDraft TradeDraft::of(TradeKind kind, const Maps &maps)
{
    const TradeVoucherTraits &traits = TradeVoucherTraits::of(kind);
    TradeDraft d;
    d.kind = kind;
    d.party = traits.text(maps.party);
    d.materialCentre = traits.text(maps.materialCentre);
    d.gstNature = traits.text(maps.gstNature);
    d.notes = traits.text(maps.notes);
    d.voucherDate = maps.voucherDate;
    d.typedNumber = maps.voucherNumber;
    d.number = traits.storedNumber(maps.voucherNumber);
    d.organizationId = maps.organization.value(QStringLiteral("organizationId")).toString();
    d.kindColumns = kind == TradeKind::Sale ? saleColumns(maps) : purchaseColumns(maps);

    for (qsizetype i = 0; i < maps.items.size(); ++i) {
        const Row &item = maps.items.at(i);
        TradeLine line;
        line.sn = int(i + 1);
        line.name
            = traits.text(RowValues::first(item, {"product_name", "item"}, QString()).toString());
        line.productRef = traits.text(item.value(QStringLiteral("product_id")).toString());
        line.qty = item.value(QStringLiteral("qty")).toDouble();
        line.unit = traits.text(
            RowValues::first(item, {"unit", "selectedUnit", "unitSymbol"}, QStringLiteral("PCS"))
                .toString());
        line.price = item.value(QStringLiteral("price")).toDouble();
        line.amount = Money::fromDouble(item.value(QStringLiteral("amount")).toDouble());
        line.quantityTerms
            = RowValues::first(item, {"quantity_terms", "quantityTerms"}, QString()).toString();
        line.quantityDescription
            = RowValues::first(item, {"quantity_description", "quantityDescription"}, QString())
                  .toString();
        line.quantityExpression
            = RowValues::first(item, {"quantity_expression", "quantityExpression"}, QString())
                  .toString();
        d.itemsTotal += line.amount;
        if (traits.storesBlankLines || !line.name.isEmpty())
            d.lines.append(line);
    }
    for (qsizetype i = 0; i < maps.billSundries.size(); ++i) {
        const Row &s = maps.billSundries.at(i);
        TradeSundry sundry;
        sundry.sn = int(i + 1);
        sundry.label = traits.text(s.value(QStringLiteral("label")).toString());
        sundry.accountId = AccountResolver::idOrNull(s.value(QStringLiteral("account_id")));
        sundry.percent = s.value(QStringLiteral("percent")).toDouble();
        sundry.amount = Money::fromDouble(s.value(QStringLiteral("amount")).toDouble());
        sundry.isPositive = s.value(QStringLiteral("isPositive"), true).toBool();
        d.sundryTotal += sundry.amount;
        if (traits.storesBlankLines || !sundry.label.isEmpty())
            d.sundries.append(sundry);
    }
    return d;
}

} // namespace torvane
