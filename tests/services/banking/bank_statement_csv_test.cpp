/*
 * Feeds the bank statement reader fixture files, literal bytes and its own export, and compares
 * the lines, problems and failures that come back. readFile() and read() both return a Read:
 * readable rows become lines, a row with a bad date or amount becomes a numbered problem, and
 * problems past a limit are only counted in unlisted. A file that cannot be used as a whole fails
 * instead, and test::failureOf() turns that failure into its message, or into empty text when
 * nothing failed. parseDate() and parseAmount() are also tried alone, cell by cell.
 */
#include "services/banking/bank_statement_csv.h"

#include "core/csv.h"
#include "support/failure_of.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// "2024-04-01 | narration | reference | debit | credit | balance", a line as the user checks it.
QStringList statementLineSummaries(const BankStatementCsv::Read &read)
{
    // Amounts go through Money so that doubles compare as fixed two-decimal text. A missing
    // balance prints as "-", which keeps it apart from a balance of 0.00.
    QStringList out;
    for (const BankStatementModel &line : read.lines)
        out.append(QStringList {line.transactionDate.date().toString(Qt::ISODate), line.description,
            line.reference, Money::fromDouble(line.debit).toString(),
            Money::fromDouble(line.credit).toString(),
            line.balance ? Money::fromDouble(*line.balance).toString() : QStringLiteral("-")}
                       .join(" | "));
    return out;
}

TEST(BankStatementCsv, ReadsTheLayoutsIndianBanksDownload)
{
    struct Case
    {
        const char *file;
        // The expected balances follow from the amounts, so a lost sign shows up: in the tran_date
        // file 148800.00 less 150000.00 is -1200.00, and the 156808.83 paid in next brings it to
        // 155608.83.
        QStringList lines;
        QStringList problems;
    } cases[] = {
        {"withdrawal_deposit_dd_mm_yy.csv",
            {"2024-04-01 | NEFT CR-ASHA PATEL | N091240001 | 0.00 | 25000.00 | 125000.00",
                "2024-04-03 | UPI-RENT, APRIL | 0000412345 | 15000.00 | 0.00 | 110000.00",
                "2024-04-30 | INTEREST |  | 0.00 | 45.50 | 110045.50"},
            {"Line 11: \"31/04/24\" is not a date"}},
        {"txn_date_month_names.csv",
            {"2024-04-01 | TO TRANSFER-UPI/DR/409112345678/RAVI | TRANSFER TO 4897691162095 | "
             "1200.00 | 0.00 | 98800.00",
                "2024-04-02 | BY TRANSFER-NEFT*ASHA | TRANSFER FROM 3199 | 0.00 | 150000.00 | "
                "248800.00",
                "2024-04-15 | CASH WITHDRAWAL |  | 500.00 | 0.00 | 248300.00"},
            {}},
        {"value_date_before_transaction_date.csv",
            {"2024-04-01 | MMT/IMPS/409112345678/ASHA |  | 0.00 | 5000.00 | 105000.00",
                "2024-04-02 | CLG/RAVI KUMAR/SAMPLE BANK | 123456 | 2000.00 | 0.00 | 103000.00",
                "2024-04-06 | INT PD |  | 0.00 | 12.00 | 103012.00"},
            {"Line 7: \"ten\" is not an amount"}},
        {"tran_date_balance_cr_dr.csv",
            {"2024-04-01 | UPI/P2A/409112345678/RAVI |  | 1200.00 | 0.00 | 148800.00",
                "2024-04-02 | NEFT/ASHA TRADERS/SALARY |  | 150000.00 | 0.00 | -1200.00",
                "2024-04-03 | BY CLG | 000045 | 0.00 | 156808.83 | 155608.83"},
            {}},
        {"amount_with_dr_cr_column.csv",
            {"2024-04-01 | IMPS-ASHA |  | 0.00 | 5000.00 | 105000.00",
                "2024-04-02 | ATM WDL |  | 2000.00 | 0.00 | 103000.00",
                "2024-04-04 | CHARGES |  | 118.00 | 0.00 | 102882.00"},
            {"Line 8: \"X\" is neither Dr nor Cr"}},
        // The export of the books after a spreadsheet opened and saved it again.
        {"own_export_resaved.csv",
            {"2024-05-01 | Paid \"Asha\", rent\r\nfor May | PAY-7 | 0.00 | 100000.50 | -",
                "2024-05-02 | Deposit | REC-1 | 12.34 | 0.00 | -"},
            {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Declared outside the lambda so that the result outlives it. If readFile() fails, this
        // stays empty and the comparisons below fail as well.
        BankStatementCsv::Read read;
        EXPECT_EQ(test::failureOf([&] {
            read = BankStatementCsv::readFile(
                QStringLiteral(TORVANE_TEST_FIXTURES "/bank_statements/") + c.file, 3);
        }),
            "");
        // Joined into one text so that a mismatch in count, order or content shows in a single
        // comparison.
        EXPECT_EQ(statementLineSummaries(read).join('\n').toStdString(),
            c.lines.join('\n').toStdString());
        EXPECT_EQ(read.problems.join('\n').toStdString(), c.problems.join('\n').toStdString());
        // Zero here means the problems compared above are the full list, with none merely counted.
        EXPECT_EQ(read.unlisted, 0);
    }
}

// The day comes before the month, so "05/04/2024" is 5 April. "04/31/2024" must be refused, not
// swapped into a month-first date. A two-digit year belongs to this century: 24 is 2024, where
// Qt's own "yy" format defaults to 1924.
TEST(BankStatementCsv, ReadsTheDateFormsBanksWrite)
{
    struct Case
    {
        QString text;
        // An empty QDate marks a text that has to be refused.
        QDate date;
    } cases[] = {
        {"05/04/2024", {2024, 4, 5}},
        {"5/4/2024", {2024, 4, 5}},
        {"05-04-2024", {2024, 4, 5}},
        {"05/04/24", {2024, 4, 5}},
        {"05-04-24", {2024, 4, 5}},
        {"2024-04-05", {2024, 4, 5}},
        {"5 Apr 2024", {2024, 4, 5}},
        {"05-Apr-2024", {2024, 4, 5}},
        {"05 APR 24", {2024, 4, 5}},
        {"5 April 2024", {2024, 4, 5}},
        {" 05/04/2024 10:42:11 ", {2024, 4, 5}},
        {"31/04/2024", {}},
        {"04/31/2024", {}},
        {"5 Apx 2024", {}},
        {"2024", {}},
        {"", {}},
    };
    // A refused text becomes an invalid QDate, whose ISO text is empty, so it equals the {} rows
    // and can equal no real date.
    for (const Case &c : cases)
        EXPECT_EQ(BankStatementCsv::parseDate(c.text)
                      .value_or(QDate())
                      .toString(Qt::ISODate)
                      .toStdString(),
            c.date.toString(Qt::ISODate).toStdString())
            << c.text.toStdString();
}

// A Cr suffix keeps the amount positive and Dr makes it negative, whatever the case or trailing
// dot. The suffix has to end the text, so "12 Crore" is refused although it goes on with "Cr".
TEST(BankStatementCsv, ReadsAmountsWithIndianGroupingAndACrOrDrSuffix)
{
    struct Case
    {
        QString text;
        // In paise, a hundred to the rupee: "1,55,608.83 Cr" is 15560883. A blank cell is 0, while
        // a cell with text but no number is std::nullopt.
        std::optional<std::int64_t> paise;
    } cases[] = {
        {"1,55,608.83 Cr", 15560883},
        {"1,55,608.83Cr", 15560883},
        {"1,200.00 Dr", -120000},
        {"1,200.00 DR.", -120000},
        {" 98,800.00 ", 9880000},
        {"-50", -5000},
        {"", 0},
        {"Cr", std::nullopt},
        {"ten", std::nullopt},
        {"12 Crore", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto amount = BankStatementCsv::parseAmount(c.text);
        // Keeps a refusal distinct from zero: std::nullopt equals only std::nullopt, so "" has to
        // yield a real 0.
        EXPECT_EQ(amount ? std::optional(amount->paise()) : std::nullopt, c.paise)
            << c.text.toStdString();
    }
}

TEST(BankStatementCsv, ListsTheFirstProblemsAndCountsTheRest)
{
    QByteArray file = "Date,Narration,Debit,Credit\n01/04/2024,fine,10,\n";
    for (int i = 0; i < 25; ++i)
        file += "32/04/2024,bad,10,\n";
    // A good row after the listing limit shows that reading goes on once problems are no longer
    // listed.
    file += "02/04/2024,fine,,10\n";
    const BankStatementCsv::Read read = BankStatementCsv::read(file, 1);
    EXPECT_EQ(read.lines.size(), 2);
    // Has to stop the test on a mismatch, since first() and last() may not be called on an empty
    // list.
    ASSERT_EQ(read.problems.size(), BankStatementCsv::kListedProblems);
    EXPECT_EQ(read.problems.first(), "Line 3: \"32/04/2024\" is not a date");
    EXPECT_EQ(read.problems.last(), "Line 12: \"32/04/2024\" is not a date");
    EXPECT_EQ(read.unlisted, 15);
}

TEST(BankStatementCsv, RefusesAFileLargerThanAStatementHas)
{
    // Declared before the file so that it is destroyed after it; the folder is removed from disk
    // at that point.
    QTemporaryDir folder;
    QFile file(folder.filePath("huge.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Date,Debit\n");
    // One byte over the limit, the smallest size that must be refused. resize() lengthens the file
    // without the test building that much data in memory.
    ASSERT_TRUE(file.resize(BankStatementCsv::kMaxBytes + 1));
    file.close();
    EXPECT_EQ(test::failureOf([&] { BankStatementCsv::readFile(file.fileName(), 1); }),
        "the file is larger than 16 MB, more than a bank statement holds");
}

TEST(BankStatementCsv, ReadsQuotedTextGroupedAmountsAByteOrderMarkAndCrLf)
{
    // The first row packs the quoting rules together: a comma, a doubled quote and a line break
    // inside one field. "x" under Txn Ref must not end up as the reference, which comes from Chq
    // No with its leading zeros.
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
    // The last cell of the second row is blank, and a blank balance means none was given, not
    // zero.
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
    // These faults concern the file as a whole, so a failure is expected and not an entry in
    // problems. In the last case the open quote swallows everything up to the end of the file.
    struct Case
    {
        QByteArray file;
        QString error;
    } cases[] = {
        {"Narration,Debit\nRent,10\n", "the statement has no Date column"},
        {"Date,Narration\n01/04/2024,Rent\n",
            "the statement has no Withdrawal, Debit, Deposit, Credit or Amount column"},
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
    // Midnight on purpose: only the date is written to the CSV, so any other time would be lost
    // and the comparison of transactionDate below would fail.
    a.transactionDate = QDateTime(QDate(2024, 5, 1), QTime(0, 0));
    // Quotes, a comma and a line break, each of which would break the row apart if write() did not
    // quote the field.
    a.description = "Paid \"Asha\", rent\nfor May";
    a.reference = "PAY-7";
    a.credit = 100000.5;
    // A copy of the first line, so the credit has to be cleared below before the debit is set.
    BankStatementModel b = a;
    b.description = "Deposit";
    b.reference = "REC-1";
    b.credit = 0;
    b.debit = 12.34;
    const QString csv = BankStatementCsv::write({a, b}, {hdfc});
    // The account number as a formula a spreadsheet shows as text, leading zeros and all; the
    // date in the one form every spreadsheet reads alike.
    EXPECT_TRUE(csv.startsWith("Account,Bank,Account Number,Date,Voucher No.,Description,Debit,"
                               "Credit\r\n\"HDFC, Main\",HDFC Bank,\"=\"\"0042\"\"\",2024-05-01,"
                               "PAY-7,"))
        << csv.toStdString();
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
