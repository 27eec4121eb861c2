/*
 * Times the making of two documents, a ledger statement and a tax invoice, from rows built in
 * memory. Each benchmark prepares its input first and then renders the whole document in each
 * round. The Qt platform is chosen and the application home made during static initialization,
 * before main starts the benchmarks.
 */
#include "bench_home.h"

#include "services/documents/ledger_statement_document.h"
#include "services/documents/professional_invoice_template.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <random>

namespace {

using torvane::Row;
using torvane::RowList;

// Amounts are drawn as whole paise, from 1.00 to 500,000.00, with a fixed seed so each run lays
// out the same text. Row 0 and each third row after it are credits, the others debits, and balance
// carries the running sum. Dates cycle and are not sorted: row 11 is 2024-12-12, row 12 is
// 2024-01-13.
RowList statementRows(int count)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> paise(100, 50'000'000);
    RowList rows;
    double balance = 0;
    for (int i = 0; i < count; ++i) {
        const double amount = paise(random) / 100.0;
        const bool debit = i % 3 != 0;
        balance += debit ? amount : -amount;
        rows.append({{"date",
                         QStringLiteral("2024-%1-%2T10:00:00")
                             .arg(i % 12 + 1, 2, 10, QChar('0'))
                             .arg(i % 28 + 1, 2, 10, QChar('0'))},
            {"voucherType", debit ? "Sales" : "Receipt"},
            {"voucherNo", QStringLiteral("V_%1").arg(1000 + i)},
            {"particulars", QStringLiteral("Party account number %1").arg(i % 40)},
            {"debit", debit ? amount : 0.0}, {"credit", debit ? 0.0 : amount},
            {"balance", balance}});
    }
    return rows;
}

// A statement of a thousand rows, laid out and written to PDF bytes: at most 1.5 s.
void ledgerStatement(benchmark::State &state)
{
    const RowList rows = statementRows(int(state.range(0)));
    // Fixed figures that agree with each other (1.0e7 - 4.0e6 = 6.0e6) but are not summed from the
    // rows.
    const Row summary {{"totalDebits", 1.0e7}, {"totalCredits", 4.0e6}, {"closingBalance", 6.0e6}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            torvane::LedgerStatementDocument::render("Cash-in-hand", rows, summary));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ledgerStatement)->Arg(1000)->Unit(benchmark::kMillisecond);

// The tax invoice of a sale of fifty items: at most 300 ms.
void taxInvoice(benchmark::State &state)
{
    // Quantities cycle from 1 to 7 and the amount follows from them: item 3 has 4 x 1250.5 = 5002.
    RowList items;
    for (int i = 0; i < state.range(0); ++i)
        items.append({{"product_name", QStringLiteral("Cotton bale grade %1").arg(i)},
            {"hsn_code", "5201"}, {"qty", i % 7 + 1}, {"unit", "BALE"}, {"price", 1250.5},
            {"amount", 1250.5 * (i % 7 + 1)}});
    const Row company {{"organizationName", "Asha Traders"}, {"address", "12 Mill Road, Surat"},
        {"telNo", "9876543210"}, {"gstinNumber", "24AAPFU0939F1ZV"}};
    const Row sale {{"voucher_number", "S_12"}, {"voucher_date", "2025-04-05"},
        {"account", "Kiran Stores"}, {"billing_address1", "4 Ring Road, Vadodara"},
        {"bill_sundry_items",
            QVariantList {Row {{"label", "CGST"}, {"amount", 900.0}},
                Row {{"label", "SGST"}, {"amount", 900.0}}}}};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            torvane::ProfessionalInvoiceTemplate::generateModernInvoice(company, sale, items));
}
BENCHMARK(taxInvoice)->Arg(50)->Unit(benchmark::kMillisecond);

// Text is measured and drawn with the desktop's fonts, offscreen unless a display is asked for.
const bool kDocumentsOffscreen
    = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qputenv("QT_QPA_PLATFORM", "offscreen");
// Must stay below kDocumentsOffscreen: globals of one file are initialized from top to bottom, and
// Qt reads QT_QPA_PLATFORM when the application is constructed.
const torvane::bench::BasicBenchHome<QGuiApplication> kDocumentsHome;

} // namespace

BENCHMARK_MAIN();
