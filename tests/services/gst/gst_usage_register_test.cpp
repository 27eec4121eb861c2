/*
 * Checks the register of GST lines: records are sorted by a chosen key, cut to fifty and turned
 * into display rows that carry a running payable. The sort has to come before the cut, and the
 * running sum after the sort, so the tests read the rows by position.
 */
#include "services/gst/gst_usage_register.h"

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The instant is parsed from the same text as the date, so a record cannot hold two different
// days, and a text that is no date can be passed as well.
GstUsageLine usageRecord(
    const QString &number, const QString &date, double gst, bool sale = true, double amount = 100)
{
    return {.date = date,
        .instant = GstUsageRegister::instant(date),
        .voucherNumber = number,
        .partyName = "Asha",
        .sale = sale,
        .gstType = "CGST",
        .rate = 9.0,
        .amount = amount,
        .gstAmount = gst};
}

QStringList registerNumbers(const RowList &rows)
{
    QStringList out;
    for (const Row &row : rows)
        out << row.value("voucherNumber").toString();
    return out;
}

TEST(GstUsageRegister, SortsEveryRecordBeforeKeepingTheFirstFifty)
{
    QList<GstUsageLine> records;
    for (int i = 0; i < 60; ++i)
        records << usageRecord(
            QStringLiteral("V-%1").arg(i), QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate), i);
    // V-0 falls on 1 January and V-59 fifty-nine days later, on 1 March. Cutting to fifty before
    // sorting would leave V-49 on top.
    const RowList newest = GstUsageRegister::rows(records, "newest");
    ASSERT_EQ(newest.size(), 50);
    EXPECT_EQ(newest.first().value("voucherNumber"), "V-59");
    EXPECT_EQ(newest.last().value("voucherNumber"), "V-10");
    EXPECT_EQ(newest.first().value("date"), "01/03/2025");
}

TEST(GstUsageRegister, OrdersByTheChosenKey)
{
    const QList<GstUsageLine> records {usageRecord("INV-9", "2025-04-05", 10, true, 5000),
        usageRecord("INV-10", "N/A", 30, true, 100), usageRecord("inv-1", "2025-04-07", 20),
        usageRecord("INV-2", "2025-04-06T10:00:00", 20)};
    struct Case
    {
        QString order;
        QStringList numbers;
    };
    // A record whose date cannot be read comes last in both date orders. The amount orders go by
    // the GST amount, not the taxable one: INV-9 has 5000 taxable but only 10 of tax. Equal
    // amounts keep their input order, voucher numbers compare character by character with capitals
    // first, and an unknown key leaves the records as given.
    const Case cases[] = {
        {"newest", {"inv-1", "INV-2", "INV-9", "INV-10"}},
        {"oldest", {"INV-9", "INV-2", "inv-1", "INV-10"}},
        {"amount_high", {"INV-10", "inv-1", "INV-2", "INV-9"}},
        {"amount_low", {"INV-9", "inv-1", "INV-2", "INV-10"}},
        {"voucher_asc", {"INV-10", "INV-2", "INV-9", "inv-1"}},
        {"unknown", {"INV-9", "INV-10", "inv-1", "INV-2"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(registerNumbers(GstUsageRegister::rows(records, c.order)), c.numbers)
            << c.order.toStdString();
    EXPECT_EQ(GstUsageRegister::label("amount_high"), "Amount: High to Low");
    EXPECT_EQ(GstUsageRegister::label("odd"), "odd");
}

TEST(GstUsageRegister, RunsThePayableDownTheRowsInTheirOrder)
{
    const RowList rows = GstUsageRegister::rows(
        {usageRecord("S-1", "2025-04-01", 90), usageRecord("P-1", "2025-04-02", 30, false),
            usageRecord("S-2", "2025-04-03", 45)},
        "oldest");
    QList<double> payable;
    for (const Row &row : rows)
        payable << row.value("payable").toDouble();
    // Sales add and purchases subtract: 90, then 90 - 30 = 60, then 60 + 45 = 105. A purchase with
    // no sale above it takes the figure below zero.
    EXPECT_EQ(payable, QList<double>({90, 60, 105}));
    const RowList purchases
        = GstUsageRegister::rows({usageRecord("P-2", "2025-04-02", 120, false)}, "newest");
    EXPECT_DOUBLE_EQ(purchases.first().value("payable").toDouble(), -120);
}

TEST(GstUsageRegister, ShowsDatesAsDayMonthYear)
{
    EXPECT_EQ(GstUsageRegister::displayDate("2025-04-05"), "05/04/2025");
    EXPECT_EQ(GstUsageRegister::displayDate("2025-04-05T23:30:00"), "05/04/2025");
    // A time with an offset is shown by its UTC day: 22:00 at -05:00 is 03:00 on the 6th, and
    // 02:00 on the 6th at +05:30 is 20:30 on the 5th.
    EXPECT_EQ(GstUsageRegister::displayDate("2025-04-05T22:00:00-05:00"), "06/04/2025");
    EXPECT_EQ(GstUsageRegister::displayDate("2025-04-06T02:00:00+05:30"), "05/04/2025");
    EXPECT_EQ(GstUsageRegister::displayDate("N/A"), "N/A");
}

} // namespace
} // namespace torvane
