/*
 * Runs one scenario on a test cloud: it stores two vouchers with entries and a sale with an item,
 * reads them back with related rows embedded, and finally deletes parents to see their children
 * go. The steps build on each other, since the final counts depend on the rows inserted first.
 */
#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

using namespace torvane;
using cloud::Order;

// The reads and writes the ledger and trade services make, on the application's own schema.
TEST(ApplicationSchema, VoucherEntriesEmbedTheirVoucherAndSalesTheirItems)
{
    test::TestCloud cloud;
    cloud.signUp("owner@example.com");
    const QVariant receipt
        = db().from("transactions")
              .insert(Row {{"voucher_no", "RV_1001"}, {"voucher_type", "RECEIPT"},
                  {"transaction_date", "2026-12-15T09:30:00.000"}})
              .select("id")
              .single()
              .value("id");
    // This voucher has no type and also gets a "Cash" entry, so the query below must tell the two
    // cash entries apart by their voucher.
    const QVariant journal = db().from("transactions")
                                 .insert(Row {{"voucher_no", "JV_1001"}})
                                 .select("id")
                                 .single()
                                 .value("id");
    db().from("transaction_entries")
        .insert(RowList {{{"transaction_id", receipt}, {"account", "Cash"}, {"debit_amount", 500},
                             {"entry_order", 1}},
            {{"transaction_id", receipt}, {"account", "Sales"}, {"credit_amount", 500},
                {"entry_order", 2}},
            {{"transaction_id", journal}, {"account", "Cash"}, {"credit_amount", 20}}})
        .execute();

    // With "!inner", the filter on the embedded voucher also drops entries whose voucher does not
    // match. A plain embed would keep the journal's entry with an empty voucher, giving two rows
    // instead of one.
    const RowList cash
        = db().from("transaction_entries")
              .select("*, transactions!inner(voucher_no, voucher_type, transaction_date)")
              .eq("account", "Cash")
              .eq("transactions.voucher_type", "RECEIPT")
              .execute();
    ASSERT_EQ(cash.size(), 1);
    EXPECT_DOUBLE_EQ(cash[0].value("debit_amount").toDouble(), 500.0);
    // The embedded voucher holds exactly the three selected columns, so an extra one such as the
    // id would fail the comparison.
    EXPECT_EQ(cash[0].value("transactions").toMap(),
        (Row {{"voucher_no", "RV_1001"}, {"voucher_type", "RECEIPT"},
            {"transaction_date", "2026-12-15T09:30:00.000"}}));

    const Row voucher = db().from("transactions")
                            .select("voucher_no, transaction_entries(account)")
                            .eq("id", receipt)
                            .single();
    // Seen from the voucher, the relation is one to many and arrives as a list: the receipt's
    // "Cash" and "Sales" entries.
    EXPECT_EQ(voucher.value("transaction_entries").toList().size(), 2);
    try {
        db().from("transactions").insert(Row {{"voucher_no", "RV_1001"}}).execute();
        ADD_FAILURE() << "duplicate voucher number stored";
    } catch (const cloud::CloudError &e) {
        // The constraint covers the user together with the voucher number, and the second
        // "RV_1001" comes from the same user.
        EXPECT_EQ(e.message(),
            "duplicate key value violates unique constraint "
            "\"transactions_user_id_voucher_no_key\"");
    }

    const QVariant sale = db().from("sales")
                              .insert(Row {{"voucher_number", "S-1"}})
                              .select("id")
                              .single()
                              .value("id");
    db().from("sale_items")
        .insert(RowList {{{"sale_id", sale}, {"product_name", "Pen"}, {"qty", 2}}})
        .execute();
    const auto withItems
        = db().from("sales").select("*, sale_items(*)").eq("id", sale).maybeSingle();
    ASSERT_TRUE(withItems);
    EXPECT_EQ(withItems->value("sale_items").toList().first().toMap().value("product_name"), "Pen");

    // Deleting the receipt takes its two entries with it, so of the three stored only the
    // journal's remains. The sale's single item goes the same way, leaving none.
    db().from("transactions").remove().eq("id", receipt).execute();
    EXPECT_EQ(db().from("transaction_entries").count(), 1);
    db().from("sales").remove().eq("id", sale).execute();
    EXPECT_EQ(db().from("sale_items").count(), 0);
}
