/*
 * Times how fast a parsed Busy export is turned into the rows of the review screen. A made-up
 * export is written as XML text, parsed and stripped of duplicates once, and three benchmarks then
 * read that shared batch. A fourth skips the parser and flattens sales built by hand. Input is
 * made ahead of each timing loop, so parsing is not measured.
 */
#include "services/imports/busy/busy_duplicate_checker.h"
#include "services/imports/busy/import_processor.h"
#include "ui/imports/busy_review_rows.h"
#include "ui/imports/busy_trade_rows.h"

#include <benchmark/benchmark.h>

// A Busy export of 10,000 vouchers (7,000 sales, 3,000 purchases over a year) with 500
// accounts, 50 groups and 300 items, read as the screen reads it.
// Goal: the PeriodWise, Options and master rows each in 20 ms; 10,000 read sales of three lines
// flattened into review rows with their chips in 50 ms.
namespace {

using namespace torvane;

// The lambda runs on the first call and its result is kept for the whole run, so the benchmarks
// that use it parse the text once. Callers get a const reference and loop over it without copying
// 10,000 vouchers.
const BusyExport &reviewBatch()
{
    static const BusyExport batch = [] {
        QString text = QStringLiteral("<Data FinYear=\"2024-25\">");
        for (int g = 0; g < 50; ++g)
            text += QStringLiteral("<AccountGroup><Name>Group %1</Name><ParentGroupName>Sundry "
                                   "Debtors</ParentGroupName></AccountGroup>")
                        .arg(g);
        for (int a = 0; a < 500; ++a)
            text += QStringLiteral("<Account><Name>Party %1</Name><ParentGroup>Group %2"
                                   "</ParentGroup></Account>")
                        .arg(a)
                        .arg(a % 50);
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("<Item><Name>Item %1</Name><SalePrice>%2</SalePrice>"
                                   "<Unit>Kg</Unit></Item>")
                        .arg(i)
                        .arg(10 + i);
        text += QStringLiteral("<Sales>");
        for (int v = 0; v < 10'000; ++v) {
            // month counts from April, so 0 to 8 fall in 2024 and 9 to 11 in 2025, inside the
            // financial year. For v = 9, (9 + 3) % 12 + 1 gives month 1, and the date is
            // 10-01-2025.
            const int month = v % 12;
            // Days stop at 28, so the date exists in February too.
            const QString date = QStringLiteral("%1-%2-%3")
                                     .arg(v % 28 + 1, 2, 10, QLatin1Char('0'))
                                     .arg((month + 3) % 12 + 1, 2, 10, QLatin1Char('0'))
                                     .arg(month < 9 ? 2024 : 2025);
            // Of each ten vouchers in a row, the first seven are sales and the last three
            // purchases.
            const QString tag = v % 10 < 7 ? QStringLiteral("Sale") : QStringLiteral("Purchase");
            // Each arg() call fills the lowest marker left, at every place it occurs: %1 closes
            // the element with the tag that opened it, and %5 makes the single line's amount equal
            // the voucher total. The calls must follow the order of the marker numbers.
            text += QStringLiteral("<%1><VchNo>V-%2</VchNo><Date>%3</Date><MasterName1>Party %4"
                                   "</MasterName1><tmpTotalAmt>%5</tmpTotalAmt><ItemEntries>"
                                   "<ItemDetail><ItemName>Item %6</ItemName><Qty>1</Qty>"
                                   "<Amount>%5</Amount></ItemDetail></ItemEntries></%1>")
                        .arg(tag)
                        .arg(v)
                        .arg(date)
                        .arg(v % 500)
                        .arg(100 + v % 997)
                        .arg(v % 300);
        }
        text += QStringLiteral("</Sales></Data>");
        BusyExport read = ImportProcessor::readText(text, QStringLiteral("bench.dat"));
        // Works on the batch in place, so it has to run before the result is returned and becomes
        // const.
        BusyDuplicateChecker::removeDuplicates(read);
        return read;
    }();
    return batch;
}

void BM_BusyPeriodWiseRows(benchmark::State &state)
{
    const BusyExport &batch = reviewBatch();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            BusyReviewRows::periodRows(batch.sales, batch.purchases, batch.financialYear));
    state.counters["vouchers"] = double(batch.sales.size() + batch.purchases.size());
}
BENCHMARK(BM_BusyPeriodWiseRows)->Unit(benchmark::kMillisecond);

void BM_BusyOptionRows(benchmark::State &state)
{
    const BusyExport &batch = reviewBatch();
    for (auto _ : state)
        benchmark::DoNotOptimize(BusyReviewRows::optionRows(batch, {}));
}
BENCHMARK(BM_BusyOptionRows)->Unit(benchmark::kMillisecond);

void BM_BusyMasterRows(benchmark::State &state)
{
    const BusyExport &batch = reviewBatch();
    // One round builds all seven master lists, so the reported time is their sum.
    for (auto _ : state) {
        benchmark::DoNotOptimize(BusyReviewRows::accountRows(batch.accounts));
        benchmark::DoNotOptimize(BusyReviewRows::groupRows(batch.groups));
        benchmark::DoNotOptimize(BusyReviewRows::productRows(batch.products));
        benchmark::DoNotOptimize(BusyReviewRows::materialCenterRows(batch.materialCenters));
        benchmark::DoNotOptimize(BusyReviewRows::unitRows(batch.units));
        benchmark::DoNotOptimize(BusyReviewRows::brokerRows(batch.brokers));
        benchmark::DoNotOptimize(BusyReviewRows::billSundryRows(batch.billSundries));
    }
    state.counters["accounts"] = double(batch.accounts.size());
    state.counters["products"] = double(batch.products.size());
}
BENCHMARK(BM_BusyMasterRows)->Unit(benchmark::kMillisecond);

// Sales as the sales reader keeps them, three item lines and one sundry each; flattened as the
// review table takes them.
RowList threeLineSales()
{
    RowList out;
    for (int v = 0; v < 10'000; ++v) {
        QVariantList lines;
        // The figures add up: 2 x 12.5 = 25 a line, 75 for three lines, and 5 of freight makes the
        // total_amount of 80.
        for (int l = 0; l < 3; ++l)
            lines.append(Row {{QStringLiteral("ItemName"), QStringLiteral("Item %1").arg(l)},
                {QStringLiteral("Qty"), QStringLiteral("2")},
                {QStringLiteral("Price"), QStringLiteral("12.5")},
                {QStringLiteral("Amount"), QStringLiteral("25")}});
        out.append(Row {{QStringLiteral("VchNo"), QStringLiteral("S-%1").arg(v)},
            {QStringLiteral("voucher_number"), QStringLiteral("S-%1").arg(v)},
            {QStringLiteral("Date"), QStringLiteral("01-04-2024")},
            {QStringLiteral("account"), QStringLiteral("Party %1").arg(v % 500)},
            {QStringLiteral("total_amount"), QStringLiteral("80")},
            {QStringLiteral("ItemEntries"), lines},
            {QStringLiteral("BillSundryEntries"),
                QVariantList {Row {{QStringLiteral("Name"), QStringLiteral("Freight")},
                    {QStringLiteral("Amount"), QStringLiteral("5")}}}}});
    }
    return out;
}

void BM_BusySalesLineRows(benchmark::State &state)
{
    const RowList sales = threeLineSales();
    // The chips are derived from the finished table, so each round builds the table anew and both
    // steps are timed.
    for (auto _ : state) {
        const RowTable rows = BusyTradeRows::salesTable(sales);
        benchmark::DoNotOptimize(BusyTradeRows::tableChips(rows));
    }
    state.counters["sales"] = double(sales.size());
}
BENCHMARK(BM_BusySalesLineRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
