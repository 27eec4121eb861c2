/*
 * Renders the GST analytics report to PDF bytes from hand-made content and reads the result back
 * as text, page size and pixels. One builder supplies the content, so the tests differ only in row
 * count and timeframe. The text checks cover what is printed or left out, and the last test
 * measures the page itself.
 */
#include "services/gst/gst_analytics_report.h"

#include "services/gst/gst_usage_register.h"
#include "support/pdf_pages.h"

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// Makes one record per day from 1 April 2025, with every third one, starting at the first, a
// purchase. Numbers are padded to two digits, so with the oldest first the printed rows must be
// INV-00 to INV-11.
GstAnalyticsReport::Content reportContent(int rows, const QString &timeframe)
{
    QList<GstUsageLine> records;
    for (int i = 0; i < rows; ++i) {
        const QString date = QDate(2025, 4, 1).addDays(i).toString(Qt::ISODate);
        records.append({.date = date,
            .instant = GstUsageRegister::instant(date),
            .voucherNumber = QStringLiteral("INV-%1").arg(i, 2, 10, QChar(u'0')),
            .sale = i % 3 != 0,
            .gstType = "CGST",
            .rate = 9.0,
            .amount = 1000.4,
            .gstAmount = 90.5});
    }
    return {.timeframe = timeframe,
        .month = "March 2025",
        .product = "Tea Leaves",
        .sortOrder = "oldest",
        .summary = {{"totalCollected", 1234.5}, {"totalPaid", 200.0}},
        .rows = GstUsageRegister::rows(records, "oldest"),
        .generated = QDateTime(QDate(2026, 12, 15), QTime(9, 5))};
}

TEST(GstAnalyticsReport, PrintsTheFirstTwelveRegisterRowsAndTheSummary)
{
    const test::PdfPages pdf(GstAnalyticsReport::render(reportContent(30, "Default")));
    ASSERT_TRUE(pdf.isPdf());
    EXPECT_EQ(pdf.count(), 1);
    const QString text = pdf.text();
    EXPECT_EQ(text.count("INV-"), 12);
    EXPECT_TRUE(text.contains("INV-11"));
    EXPECT_FALSE(text.contains("INV-12"));
    // The summary passed in has no net liability, and the report prints 0.00 instead of working
    // out 1234.50 less 200.00. Row amounts are rounded to whole rupees: 1000.4 prints as 1000 and
    // 90.5 as 91.
    for (const char *expected : {"GST Analytics Report", "Generated: 2026-12-15 09:05",
             "Period: Default", "Sort: Oldest First", "GST Output: Rs.1234.50",
             "GST Input: Rs.200.00", "Net Liability: Rs.0.00", "Rs.1000", "Rs.91"})
        EXPECT_TRUE(text.contains(expected)) << expected;
    // The content does carry a month and a product; the Default timeframe keeps them off the page.
    EXPECT_FALSE(text.contains("Month:"));
    EXPECT_FALSE(text.contains("Product:"));
    EXPECT_FALSE(text.contains("₹"));
}

TEST(GstAnalyticsReport, NamesTheMonthOrProductOnlyUnderItsTimeframe)
{
    EXPECT_TRUE(test::PdfPages(GstAnalyticsReport::render(reportContent(0, "Monthly")))
                    .text()
                    .contains("Month: March 2025"));
    const QString product
        = test::PdfPages(GstAnalyticsReport::render(reportContent(0, "Product Wise"))).text();
    EXPECT_TRUE(product.contains("Product: Tea Leaves"));
    EXPECT_FALSE(product.contains("Month:"));
    EXPECT_EQ(GstAnalyticsReport::suggestedName(QDate(2026, 12, 5)),
        "Zamko_GST_Analytics_2026-12-05.pdf");
}

TEST(GstAnalyticsReport, IsAnA4PageWithItsContentThirtyTwoPointsIn)
{
    const QByteArray bytes = GstAnalyticsReport::render(reportContent(3, "Default"));
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([\\d.]+) ([\\d.]+)\\]"));
    const auto match = box.match(QString::fromLatin1(bytes));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_NEAR(match.captured(1).toDouble(), 595.28, 0.5);
    EXPECT_NEAR(match.captured(2).toDouble(), 841.89, 0.5);
    // At 60 dpi 32 points are 26.7 pixels: nothing is drawn left of them.
    QTemporaryDir dir;
    const QString png = dir.filePath("report.png");
    ASSERT_TRUE(test::PdfPages(bytes).savePng(1, png));
    const QImage page(png);
    // Starts at the page width and shrinks to the leftmost dark pixel of any row. A blank page
    // would leave it at the full width and fail the check below.
    int left = page.width();
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < left; ++x)
            if (qGray(page.pixel(x, y)) < 240)
                left = x;
    EXPECT_NEAR(left, 32 * 60 / 72.0, 2);
}

} // namespace
} // namespace torvane
