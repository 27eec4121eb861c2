#include "services/banking/bank_statement_csv.h"

#include "core/csv.h"
#include "support/failure_of.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(BankStatementCsv, ReadsQuotedTextGroupedAmountsAByteOrderMarkAndCrLf)
{
    const QByteArray file
        = "\xEF\xBB\xBF"
          "Txn Ref,DATE,Narration,Chq No,Withdrawal,Deposit,Balance\r\n"
          "x,05/04/2024,\"Rent, \"\"April\"\"\r\nShop 4\",000123,\"1,00,000.50\",,"
          "\"2,50,000.00\"\r\n"
          "y,2024-04-06,Interest,,,12.5,\r\n";
    const BankStatementCsv::Read read = BankStatementCsv::read(file, 7);
    EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join("; ").toStdString();
    ASSERT_EQ(read.lines.size(), 2);
    const BankStatementModel &rent = read.lines[0];
    EXPECT_EQ(rent.accountId, 7);
    EXPECT_EQ(rent.transactionDate.date(), QDate(2024, 4, 5));
    EXPECT_EQ(rent.description, "Rent, \"April\"\r\nShop 4");
    EXPECT_EQ(rent.reference, "000123");
    EXPECT_DOUBLE_EQ(rent.debit, 100000.50);
    EXPECT_DOUBLE_EQ(rent.credit, 0);
    EXPECT_EQ(rent.balance, 250000.0);
    EXPECT_EQ(read.lines[1].transactionDate.date(), QDate(2024, 4, 6));
    EXPECT_DOUBLE_EQ(read.lines[1].credit, 12.5);
    EXPECT_FALSE(read.lines[1].balance.has_value());
}

TEST(BankStatementCsv, ReportsEachUnreadableLineByItsNumberAndKeepsTheRest)
{
    const QByteArray file = "Date,Particulars,Debit,Credit\n"
                            "01-04-2024,\"two\nlines\",10,\n"
                            "31/02/2024,bad day,5,\n"
                            "\n"
                            "02/04/2024,bad amount,ten,\n"
                            "03/04/2024,fine,,20\n";
    const BankStatementCsv::Read read = BankStatementCsv::read(file, 1);
    EXPECT_EQ(read.problems,
        QStringList({"Line 4: \"31/02/2024\" is not a date", "Line 6: \"ten\" is not an amount"}));
    ASSERT_EQ(read.lines.size(), 2);
    EXPECT_EQ(read.lines[0].description, "two\nlines");
    EXPECT_EQ(read.lines[1].description, "fine");
}

TEST(BankStatementCsv, RefusesAFileWithoutItsDateOrAmountColumns)
{
    struct Case
    {
        QByteArray file;
        QString error;
    } cases[] = {
        {"Narration,Debit\nRent,10\n", "the statement has no Date column"},
        {"Date,Narration\n01/04/2024,Rent\n",
            "the statement has no Withdrawal, Debit, Deposit or Credit column"},
        {"", "the statement is empty"},
        {"Date,Debit\n\"01/04/2024,10\n", "a quoted field is never closed"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(test::failureOf([&] { BankStatementCsv::read(c.file, 1); }), c.error)
            << c.file.constData();
}

TEST(BankStatementCsv, WhatIsExportedReadsBackAsTheSameLines)
{
    AccountModel hdfc;
    hdfc.id = 4;
    hdfc.accountName = "HDFC, Main";
    hdfc.bankName = "HDFC Bank";
    hdfc.accountNumber = "0042";
    BankStatementModel a;
    a.accountId = 4;
    a.transactionDate = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
    a.description = "Paid \"Asha\", rent\nfor May";
    a.reference = "PAY-7";
    a.credit = 100000.5;
    BankStatementModel b = a;
    b.description = "Deposit";
    b.reference = "REC-1";
    b.credit = 0;
    b.debit = 12.34;
    const QString csv = BankStatementCsv::write({a, b}, {hdfc});
    EXPECT_TRUE(csv.startsWith("Account,Bank,Account Number,Date,Voucher No.,Description,Debit,"
                               "Credit\r\n\"HDFC, Main\",HDFC Bank,0042,01/05/2024,PAY-7,"));
    const BankStatementCsv::Read read = BankStatementCsv::read(csv.toUtf8(), 4);
    EXPECT_TRUE(read.problems.isEmpty());
    ASSERT_EQ(read.lines.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const BankStatementModel &want = i == 0 ? a : b;
        EXPECT_EQ(read.lines[i].transactionDate, want.transactionDate);
        EXPECT_EQ(read.lines[i].description, want.description);
        EXPECT_EQ(read.lines[i].reference, want.reference);
        EXPECT_DOUBLE_EQ(read.lines[i].debit, want.debit);
        EXPECT_DOUBLE_EQ(read.lines[i].credit, want.credit);
    }
}

} // namespace
} // namespace torvane
