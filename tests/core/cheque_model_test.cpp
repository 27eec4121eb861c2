/*
 * Builds a cheque from a map of column values and checks the fields, first with a filled row and
 * then with one holding a single column. The second shows which gaps stay empty and which take a
 * default.
 */
#include "core/cheque_model.h"

#include <gtest/gtest.h>

using torvane::ChequeModel;

TEST(ChequeModel, ReadsARowAndFillsTheDefaultsOfMissingColumns)
{
    // The account id comes as the text "12" and must be read as the number 12, and dates come as
    // ISO text.
    const ChequeModel full = ChequeModel::fromMap({
        {"id", 7},
        {"cheque_number", "000123"},
        {"bank_account_id", "12"},
        {"cheque_book_id", 3},
        {"payee_name", "Payee A"},
        {"amount", 5000.5},
        {"currency", "USD"},
        {"cheque_date", "2024-04-05T10:30:00.000"},
        {"clearance_date", "2024-04-08T00:00:00.000"},
        {"status", "CLEARED"},
        {"type", "INCOMING"},
        {"remarks", "rent"},
        {"created_at", "2024-04-01T09:00:00.000"},
    });
    EXPECT_EQ(full.id, 7);
    EXPECT_EQ(full.chequeNumber, "000123");
    EXPECT_EQ(full.bankAccountId, 12);
    EXPECT_EQ(full.chequeBookId, 3);
    EXPECT_DOUBLE_EQ(full.amount, 5000.5);
    EXPECT_EQ(full.chequeDate, QDateTime(QDate(2024, 4, 5), QTime(10, 30)));
    // Stops the test when the date is missing, because the next line dereferences the optional.
    ASSERT_TRUE(full.clearanceDate.has_value());
    EXPECT_EQ(full.clearanceDate->date(), QDate(2024, 4, 8));
    EXPECT_EQ(full.type, "INCOMING");
    EXPECT_EQ(full.remarks, "rent");

    // A missing id, remark or clearance date stays without a value, while the other columns
    // checked below get a usable default.
    const ChequeModel bare = ChequeModel::fromMap({{"bank_account_id", 4}});
    EXPECT_FALSE(bare.id.has_value());
    EXPECT_EQ(bare.chequeNumber, "");
    EXPECT_EQ(bare.payeeName, "");
    EXPECT_DOUBLE_EQ(bare.amount, 0.0);
    EXPECT_EQ(bare.currency, "INR");
    EXPECT_EQ(bare.status, "ISSUED");
    EXPECT_EQ(bare.type, "OUTGOING");
    EXPECT_FALSE(bare.remarks.has_value());
    EXPECT_FALSE(bare.clearanceDate.has_value());
}
