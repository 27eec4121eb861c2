/*
 * Checks that the column names held in TradeColumns exist in the database schema, and that the
 * maps handed to the sale and purchase services end up under the expected columns. The schema test
 * works on names alone. The other two run on a fixture that first fills the ledger with the
 * accounts and the product their vouchers mention, then save vouchers through the service and read
 * the stored rows back. Expected columns are spelled out there as plain text, so a wrong constant
 * can't agree with itself.
 */
#include "cloud/client/supabase_service.h"
#include "core/row_values.h"
#include "services/base/trade_columns.h"
#include "services/trade/purchase_service.h"
#include "services/trade/sales_service.h"
#include "support/ledger_books.h"
#include "support/schema_columns.h"

#include <QDateTime>

namespace torvane {
namespace {

TEST(TradeColumns, NameColumnsOfTheirTablesInTheSchema)
{
    using C = TradeColumns;
    const QStringList every {C::id, C::userId, C::createdAt};
    const QStringList headers = every
        + QStringList {C::voucherNumber, C::voucherDate, C::matCentre, C::gstNature, C::notes,
            C::totalItemAmount, C::totalBsAmount, C::totalAmount, C::finalPrice, C::cgstAmount,
            C::sgstAmount, C::igstAmount, C::financialYearId};
    const QStringList items {C::sn, C::productId, C::productName, C::item, C::qty, C::unit,
        C::price, C::amount, C::quantityTerms, C::quantityDescription, C::quantityExpression};
    const QStringList sundries {C::sn, C::label, C::percent, C::amount, C::isPositive};
    // Starts as a copy of the shared header columns because the loops below append to it. The
    // columns behind the e-invoice, e-way bill and transport keys come from the key tables
    // themselves, so an entry added to one of those tables is checked against the schema without a
    // change here.
    QStringList saleHeader = headers + QStringList {C::account, C::accountId};
    for (const auto *keys : {&C::eInvoiceKeys, &C::eWayBillKeys, &C::transportKeys})
        for (const ColumnKeys &k : *keys)
            saleHeader.append(k.column);
    test::expectInSchema({
        {C::sales, saleHeader},
        {C::purchases, headers + QStringList {C::party, C::partyAccountId, C::broker, C::status}},
        {C::saleItems, every + QStringList {C::saleId} + items},
        {C::purchaseItems, every + QStringList {C::purchaseId} + items},
        {C::saleBillSundry, every + QStringList {C::saleId, C::accountId} + sundries},
        {C::purchaseBillSundry, every + QStringList {C::purchaseId} + sundries},
    });
}

class TradeColumnsTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before its account helper is used. Acme Traders, Discount and
        // Widget are the party, sundry label and item that the vouchers below refer to by name.
        LedgerBooks::SetUp();
        for (const char *name : {"Acme Traders", "Sales", "Purchase", "Discount"})
            account(QString::fromLatin1(name));
        db().from("products").insert(Row {{"product_name", "Widget"}}).execute();
    }

    static Row item()
    {
        return {{"product_name", "Widget"}, {"qty", 1.0}, {"price", 10.0}, {"amount", 10.0}};
    }
};

// Each key the sales screen and the importer put in a sale's maps, with the column a user then
// finds the value under.
TEST_F(TradeColumnsTest, SaleMapsKeysAreStoredUnderTheirColumns)
{
    // The first three values double as indexes into the maps array. Sundry must stay last: its
    // value 3 is past the end of that array, so it takes the separate branch that builds a sundry
    // row.
    enum class Part { EInvoice, EWayBill, Transport, Sundry };
    struct Case
    {
        Part part;
        const char *key;
        const char *table;
        const char *column;
    };
    // brokerNumber and brokerMobile share the column broker_number. Each case saves a sale with
    // just its own key, so the two never compete for it.
    const Case cases[] = {
        {Part::EInvoice, "einvoiceNo", "sales", "einvoice_no"},
        {Part::EInvoice, "einvoiceIRN", "sales", "einvoice_irn"},
        {Part::EInvoice, "einvoiceDate", "sales", "einvoice_date"},
        {Part::EInvoice, "einvoiceQRCode", "sales", "einvoice_qr_code"},
        {Part::EInvoice, "einvAckNo", "sales", "einv_ack_no"},
        {Part::EInvoice, "einvAckDate", "sales", "einv_ack_date"},
        {Part::EWayBill, "ewayBillNo", "sales", "eway_bill_no"},
        {Part::EWayBill, "ewayBillDate", "sales", "eway_bill_date"},
        {Part::EWayBill, "ewayBillExpiry", "sales", "eway_bill_expiry"},
        {Part::Transport, "transporterName", "sales", "transporter_name"},
        {Part::Transport, "vehicleNo", "sales", "vehicle_no"},
        {Part::Transport, "lrNo", "sales", "lr_no"},
        {Part::Transport, "lrDate", "sales", "lr_date"},
        {Part::Transport, "dispatchFrom", "sales", "dispatch_from"},
        {Part::Transport, "dispatchTo", "sales", "dispatch_to"},
        {Part::Transport, "brokerName", "sales", "broker_name"},
        {Part::Transport, "brokerNumber", "sales", "broker_number"},
        {Part::Transport, "brokerMobile", "sales", "broker_number"},
        {Part::Transport, "driverName", "sales", "driver_name"},
        {Part::Transport, "driverNumber", "sales", "driver_number"},
        {Part::Transport, "pinCode", "sales", "pin_code"},
        {Part::Transport, "distance", "sales", "distance"},
        {Part::Transport, "dealerType", "sales", "dealer_type"},
        {Part::Transport, "partyState", "sales", "party_state"},
        {Part::Transport, "partyStateCode", "sales", "party_state_code"},
        {Part::Transport, "billingPartyName", "sales", "billing_party_name"},
        {Part::Transport, "billingAddress1", "sales", "billing_address1"},
        {Part::Transport, "billingAddress2", "sales", "billing_address2"},
        {Part::Transport, "billingGSTNo", "sales", "billing_gst_no"},
        {Part::Transport, "billingPAN", "sales", "billing_pan"},
        {Part::Transport, "billingState", "sales", "billing_state"},
        {Part::Sundry, "isPositive", "sale_bill_sundry", "is_positive"},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // The key's own name as the value, which no other column holds; a deduction's sign.
        Row maps[3]; // e-invoice, e-way bill, transport, in the order of Part
        RowList sundries;
        if (c.part == Part::Sundry)
            sundries.append({{"label", "Discount"}, {"amount", -1.0}, {c.key, false}});
        else
            maps[int(c.part)].insert(c.key, c.key);
        // The counter gives each sale its own voucher number, S-1, S-2 and so on, because all
        // cases save into the same books.
        const Row result = SalesService::saveSale("Acme Traders", sundries, {}, maps[0], maps[1],
            "GST", {item()}, "Main", "", maps[2], QDateTime(QDate(2026, 4, 2), QTime(10, 0)),
            QStringLiteral("S-%1").arg(++number));
        // Stops at the first sale that fails; going on would read the row of an earlier sale and
        // report a misleading mismatch.
        ASSERT_TRUE(result.value("success").toBool())
            << result.value("error").toString().toStdString();
        // The newest sale is expected as the last row, so this reads what the current key
        // produced.
        const QVariant stored = rows(c.table).last().value(c.column);
        if (c.part == Part::Sundry) {
            EXPECT_TRUE(RowValues::isOff(stored)) << stored.toString().toStdString();
        } else {
            EXPECT_EQ(stored.toString(), c.key);
        }
    }
}

// The purchase screen names an item's quantity details in camelCase.
TEST_F(TradeColumnsTest, PurchaseItemKeysAreStoredUnderTheirColumns)
{
    struct Case
    {
        const char *key;
        const char *column;
    };
    const Case cases[] = {{"quantityExpression", "quantity_expression"},
        {"quantityTerms", "quantity_terms"}, {"quantityDescription", "quantity_description"}};
    // A single purchase is enough here: the line carries all three keys at once, each with a text
    // of its own such as "quantityTerms of the line", so values landing in each other's columns
    // would show.
    Row line = item();
    for (const Case &c : cases)
        line.insert(c.key, QStringLiteral("%1 of the line").arg(c.key));
    const Row result = PurchaseService::savePurchase({}, {}, "GST", {line}, "Main", "",
        "Acme Traders", "WindowsApp", QDateTime(QDate(2026, 4, 2), QTime(9, 0)), "7");
    // The purchase service gives its failure text under message, where the sale service uses
    // error.
    ASSERT_TRUE(result.value("success").toBool())
        << result.value("message").toString().toStdString();
    const Row stored = rows("purchase_items").first();
    for (const Case &c : cases)
        EXPECT_EQ(stored.value(c.column).toString(), line.value(c.key).toString()) << c.key;
}

} // namespace
} // namespace torvane
