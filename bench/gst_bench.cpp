/*
 * Times how long GstReturnService takes to build a GST worksheet and its summary, for one month
 * and for a whole year. The books are made once: the first call of GstBooks::instance() opens a
 * local store, signs up a user, adds the accounts and has writeSide fill in both sides of the
 * trade. Both benchmarks then read those same books, and the setup stays outside the timed loop.
 * Account names tie the steps together, so the names writeSide posts to must match those the
 * constructor adds.
 */
#include "bench_home.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "core/date_format.h"
#include "services/gst/gst_return_service.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A year of 10,000 sales and 3,000 purchases with 18 % GST (every fourth one inter-state), each
// with its voucher posted to the party, the sales or purchase account and the tax accounts.
namespace {

using namespace torvane;

bench::BenchHome home;

constexpr int kSales = 10'000;
constexpr int kPurchases = 3'000;
const QDate kYearStart(2024, 4, 1);
// The start date here must name the same day as kYearStart, from which the bills are dated.
const Row kBenchOrganization {
    {"organizationId", "org-bench"}, {"financialYearStartDate", "01-04-2024"}};

// What differs between sales and purchases: table, column and account names, and the side the tax
// falls on. It is filled by position, so a new field or another order changes both calls in
// GstBooks.
struct Side
{
    const char *bills;
    const char *party;
    const char *link;
    const char *voucherType;
    const char *trade;
    const char *taxPrefix;
    bool credit; // the tax lines are credits
    int count;
};

// Writes in batches of up to 1,000, bills first, because each voucher needs its bill's id and each
// entry its voucher's id. Ids are matched to rows by position, so they must come back in insertion
// order.
void writeSide(const Side &s)
{
    for (int from = 0; from < s.count; from += 1000) {
        const int to = std::min(s.count, from + 1000);
        RowList bills;
        // Integer division spreads the bills over the year: of 10,000 sales, number 5,000 falls
        // 182 days in, on 30 Sep 2024, and the last on 31 Mar 2025.
        for (int i = from; i < to; ++i)
            bills.append({{"voucher_number", QStringLiteral("%1-%2").arg(s.voucherType).arg(i)},
                {"voucher_date",
                    DateFormat::isoLocal(
                        QDateTime(kYearStart.addDays(i * 365 / s.count), QTime(10, 0)))},
                {s.party, QStringLiteral("Party %1").arg(i % 80)},
                {"total_item_amount", 1000.0 + i % 500}});
        const RowList billIds = db().from(s.bills).insert(bills).select("id").execute();
        RowList vouchers;
        for (int i = from; i < to; ++i)
            vouchers.append({{"voucher_no", QStringLiteral("%1-%2").arg(s.voucherType).arg(i)},
                {"voucher_type", s.voucherType},
                {"transaction_date", bills.at(i - from).value("voucher_date")},
                {s.link, billIds.at(i - from).value("id")}});
        const RowList ids = db().from("transactions").insert(vouchers).select("id").execute();
        RowList entries;
        for (int i = from; i < to; ++i) {
            // Same formula as the bill's total_item_amount above; change both together or bills
            // and entries disagree.
            const double taxable = 1000.0 + i % 500;
            const double tax = taxable * 0.18;
            const QVariant id = ids.at(i - from).value("id");
            const auto line = [&](const QString &account, double amount, bool credit) {
                entries.append({{"transaction_id", id}, {"account", account},
                    {"debit_amount", credit ? 0.0 : amount},
                    {"credit_amount", credit ? amount : 0.0}});
            };
            // The party takes the full amount on the opposite side, so each voucher balances. Sale
            // 1: the party is debited 1181.18, Sales credited 1001 and CGST and SGST 90.09 each.
            line(QStringLiteral("Party %1").arg(i % 80), taxable + tax, !s.credit);
            line(QLatin1String(s.trade), taxable, s.credit);
            if (i % 4 == 0) {
                line(QStringLiteral("%1 IGST").arg(s.taxPrefix), tax, s.credit);
            } else {
                line(QStringLiteral("%1 CGST").arg(s.taxPrefix), tax / 2, s.credit);
                line(QStringLiteral("%1 SGST").arg(s.taxPrefix), tax / 2, s.credit);
            }
        }
        db().from("transaction_entries").insert(entries).execute();
    }
}

class GstBooks
{
public:
    static GstBooks &instance()
    {
        static GstBooks books;
        return books;
    }

private:
    GstBooks()
    {
        auto backend = std::make_shared<cloud::LocalBackend>(
            m_dir.filePath("gst.db"), cloud::LocalBackend::Options {{}, true});
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(backend));
        SupabaseService::signUpWithEmail("gst-bench@example.test", "long-bench-password-1");
        RowList accounts;
        for (const char *prefix : {"Output", "Input"})
            for (const char *tax : {"CGST", "SGST", "IGST"})
                accounts.append({{"account_name", QStringLiteral("%1 %2").arg(prefix, tax)},
                    {"group_account", "Duties & Taxes"}, {"gst_nature", tax},
                    {"gst_type", prefix}});
        for (const char *name : {"Sales", "Purchase"})
            accounts.append({{"account_name", name}});
        // The count matches the `i % 80` in writeSide.
        for (int p = 0; p < 80; ++p)
            accounts.append({{"account_name", QStringLiteral("Party %1").arg(p)}});
        db().from("accounts").insert(accounts).execute();
        writeSide({"sales", "account", "sale_id", "SALE", "Sales", "Output", true, kSales});
        writeSide({"purchases", "party", "purchase_id", "PURCHASE", "Purchase", "Input", false,
            kPurchases});
    }

    QTemporaryDir m_dir;
};

void worksheet(benchmark::State &state, const QString &period)
{
    // Called before the loop, so filling the books is not timed, even on the first run.
    GstBooks::instance();
    qsizetype lines = 0;
    for (auto _ : state) {
        const GstWorksheet sheet
            = GstReturnService::worksheet(kBenchOrganization, period, QDate(2025, 2, 15));
        lines = sheet.lines.size();
        // The summary is part of the measured time.
        benchmark::DoNotOptimize(sheet.summary());
    }
    state.counters["lines"] = double(lines);
}

// Goals: one month within 300 ms, the whole year within 1 s.
BENCHMARK_CAPTURE(worksheet, one_month, QStringLiteral("01.10.2024"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(worksheet, whole_year, QString())->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
