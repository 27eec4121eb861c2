/*
 * Generates an accounting export as text, writes it to the private home folder and times reading
 * it, importing it and importing it a second time. ImportProcessor::readFiles turns the file into
 * a BusyExport, and BusyImporter::importExport writes that into whichever books the installed
 * client points at, so a BusyBooks must be alive during each import. The export file is made once
 * and shared, while each BusyBooks opens a new database.
 */
#include "bench_home.h"
#include "quiet_diagnostics.h"

#include "cloud/client/cloud_client.h"
#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "services/imports/busy/busy_import_run.h"
#include "services/imports/busy/busy_importer.h"
#include "services/imports/busy/import_processor.h"
#include "services/organization/default_system_data_service.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>

// A generated Busy export of 500 accounts, 300 items and 10,000 vouchers (sales, purchases,
// receipts, payments and journals), read and imported into fresh embedded books. Goal: the
// 10,000 vouchers imported at 2,500 vouchers/s or more, in units that a stop at any point leaves
// whole or absent.
namespace {

using namespace torvane;

torvane::bench::BenchHome busyHome;

const torvane::bench::QuietDiagnostics kQuiet;

constexpr int kAccounts = 500;
constexpr int kItems = 300;
// TORVANE_BENCH_VOUCHERS sets a smaller export for a quick look; the goals are for 10,000.
const int kVouchers = qEnvironmentVariableIsSet("TORVANE_BENCH_VOUCHERS")
    ? qEnvironmentVariableIntValue("TORVANE_BENCH_VOUCHERS")
    : 10'000;

// One side of a voucher. The receipts below give Cash side 1 and the payments give it side 2. The
// chained arg calls rely on account names that contain no % marker.
QByteArray detail(const QString &account, int side, int amount)
{
    return QStringLiteral("<AccDetail><AccountName>%1</AccountName><AmountType>%2</AmountType>"
                          "<AmtMainCur>%3</AmtMainCur></AccDetail>")
        .arg(account)
        .arg(side)
        .arg(amount)
        .toLatin1();
}

// Builds record i, its kind going round by i % 5. Record 30 is a sale dated 03-07-2024 to "Party
// 30" of two "Item 30" at 65, amounting to 130. As 500 is a multiple of 5, each kind meets only
// 100 of the parties: sales go to Party 0, 5, 10 and so on.
QByteArray voucher(int i)
{
    const QString party = QStringLiteral("Party %1").arg(i % kAccounts);
    const QString item = QStringLiteral("Item %1").arg(i % kItems);
    // Days stop at 28, so the date exists in any month. Months run from 4 to 12, which keeps the
    // dates in 2024 and inside the 2024-25 year named in the header.
    const QString date = QStringLiteral("%1-%2-2024")
                             .arg(1 + i % 28, 2, 10, QChar('0'))
                             .arg(4 + i % 9, 2, 10, QChar('0'));
    const int amount = 100 + i % 900;
    switch (i % 5) {
    case 0:
        // The call with three arguments fills %2 to %4 in one step. The price is half the amount
        // because the quantity is 2, so an odd amount of 105 gives 52.5.
        return QStringLiteral(
            "<Sale><VchNo>S%1</VchNo><Date>%2</Date><MasterName1>%3</MasterName1>"
            "<ItemEntries><ItemDetail><ItemName>%4</ItemName><Qty>2</Qty>"
            "<Price>%5</Price><Amount>%6</Amount></ItemDetail></ItemEntries></Sale>")
            .arg(i)
            .arg(date, party, item)
            .arg(amount / 2.0)
            .arg(amount)
            .toLatin1();
    case 1:
        // Quantity is 1, so price and amount are equal and one argument fills both %5 markers. The
        // line is an <Item> here but an <ItemDetail> in a sale, so the reader meets both forms.
        return QStringLiteral(
            "<Purchase><VchNo>P%1</VchNo><Date>%2</Date><MasterName1>%3</MasterName1>"
            "<ItemEntries><Item><ItemName>%4</ItemName><Qty>1</Qty><Price>%5</Price>"
            "<Amount>%5</Amount></Item></ItemEntries></Purchase>")
            .arg(i)
            .arg(date, party, item)
            .arg(amount)
            .toLatin1();
    case 2:
        return "<Receipt><VchNo>R" + QByteArray::number(i) + "</VchNo><Date>" + date.toLatin1()
            + "</Date>" + detail("Cash", 1, amount) + detail(party, 2, amount) + "</Receipt>";
    case 3:
        return "<Payment><VchNo>V" + QByteArray::number(i) + "</VchNo><Date>" + date.toLatin1()
            + "</Date>" + detail(party, 1, amount) + detail("Cash", 2, amount) + "</Payment>";
    // The two sides sit inside <AccEntries>, whereas receipts and payments hold them directly.
    default:
        return "<Journal><VchNo>J" + QByteArray::number(i) + "</VchNo><Date>" + date.toLatin1()
            + "</Date><AccEntries>" + detail(party, 1, amount) + detail("Cash", 2, amount)
            + "</AccEntries></Journal>";
    }
}

// Accounts and items come before the vouchers that name them. There are 501 accounts, as Cash is
// added to the parties.
QByteArray exportText(int vouchers)
{
    QByteArray out = "<Data FinYear=\"2024-25\">\n";
    out += "<Account><Name>Cash</Name><ParentGroup>Cash-in-hand</ParentGroup></Account>\n";
    for (int i = 0; i < kAccounts; ++i)
        out += "<Account><Name>Party " + QByteArray::number(i)
            + "</Name><ParentGroup>Sundry Debtors</ParentGroup></Account>\n";
    for (int i = 0; i < kItems; ++i)
        out += "<Item><Name>Item " + QByteArray::number(i)
            + "</Name><SalePrice>10</SalePrice></Item>\n";
    for (int i = 0; i < vouchers; ++i)
        out += voucher(i) + '\n';
    return out + "</Data>\n";
}

// Replaces a file of the same name. The QFile closes as the function returns, so the bytes are
// written out before the caller reads the path.
QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(busyHome.path()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
    return path;
}

// The text is generated and written on the first call only; later benchmarks get the same path.
const QString &exportFile()
{
    static const QString path = writeFile("books.dat", exportText(kVouchers));
    return path;
}

// A file of about `megabytes` MB whose last record lost its closing tag.
QString truncatedFile(int megabytes)
{
    QByteArray text = exportText(kVouchers);
    const QByteArray body = text.mid(text.indexOf("<Sale>"));
    // Repeats the vouchers but not the accounts and items, so size grows through vouchers alone.
    // Whole copies are added, so the text may pass the target by up to one copy.
    while (text.size() < megabytes * 1'000'000)
        text += body;
    text.chop(text.size() - text.lastIndexOf("</"));
    return writeFile(QStringLiteral("truncated_%1.dat").arg(megabytes), text);
}

// Accounts and items are left out, so the rates below are per voucher.
int voucherCount(const BusyExport &records)
{
    return int(records.sales.size() + records.purchases.size() + records.vouchers.size());
}

class BusyBooks
{
public:
    BusyBooks()
    {
        // A new number for each object gives a new database file, so no books start with another
        // benchmark's vouchers.
        static int serial = 0;
        const QString path
            = QDir(busyHome.path()).filePath(QStringLiteral("busy_%1.db").arg(++serial));
        SupabaseService::installClient(std::make_shared<cloud::CloudClient>(
            std::make_shared<cloud::LocalBackend>(path, cloud::LocalBackend::Options {{}, true})));
        SupabaseService::signUpWithEmail(
            QStringLiteral("busy@bench.in"), QStringLiteral("bench-secret"));
        // The default chart, with the Sales and Purchase accounts the bills post to: the store
        // posts only to accounts the books hold.
        DefaultSystemDataService::insertDefaultSystemData();
    }
    // Leaves no client installed, so the next BusyBooks starts by installing its own.
    ~BusyBooks() { SupabaseService::installClient(nullptr); }
};

void BM_BusyParse(benchmark::State &state)
{
    const QString path = exportFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportProcessor::readFiles({path}));
}
BENCHMARK(BM_BusyParse)->Unit(benchmark::kMillisecond)->Iterations(3);

// Runs at 10 and 20 MB so the two times can be compared: reading that grows in step with size
// takes about twice as long for the second.
void BM_BusyParseTruncated(benchmark::State &state)
{
    const QString path = truncatedFile(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportProcessor::readFiles({path}));
}
BENCHMARK(BM_BusyParseTruncated)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BusyImport(benchmark::State &state)
{
    const BusyExport records = ImportProcessor::readFiles({exportFile()});
    for (auto _ : state) {
        // The new books, the default chart and the import of accounts and items are set up off the
        // clock. They must be complete before the vouchers, which name those accounts and items.
        state.PauseTiming();
        BusyBooks books;
        BusyImportRun masters(Row {});
        BusyExport onlyMasters = records;
        onlyMasters.sales.clear();
        onlyMasters.purchases.clear();
        onlyMasters.vouchers.clear();
        BusyImporter::importExport(onlyMasters, masters);
        // Holds the three voucher lists and no accounts or items, so the timed call has only
        // vouchers to import.
        BusyExport onlyVouchers;
        onlyVouchers.sales = records.sales;
        onlyVouchers.purchases = records.purchases;
        onlyVouchers.vouchers = records.vouchers;
        state.ResumeTiming();

        BusyImportRun run(Row {});
        const auto first = BusyImporter::importExport(onlyVouchers, run);
        state.counters["created"] = first.total().created;
        state.counters["failed"] = first.total().failed;
        // Ends the run as an error, because vouchers that fail could be quicker than vouchers that
        // are posted and would flatter the rate.
        if (first.total().failed > 0)
            state.SkipWithError("some vouchers failed to import: the rate would time a failure");
        // The count is divided by the time of the whole run: 10,000 vouchers in 4 seconds show as
        // 2,500. It is the count of a single pass, so the figure depends on Iterations(1).
        state.counters["vouchers_per_s"]
            = benchmark::Counter(voucherCount(records), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_BusyImport)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Fills the books once, untimed, then times the same export going into them again. The first run
// object ends with its block, so the second pass starts with a new one and shares only the stored
// books.
void BM_BusyReimport(benchmark::State &state)
{
    const BusyExport records = ImportProcessor::readFiles({exportFile()});
    BusyBooks books;
    {
        BusyImportRun run(Row {});
        BusyImporter::importExport(records, run);
    }
    for (auto _ : state) {
        BusyImportRun run(Row {});
        // The accounts and items are imported again too, so their time is part of the rate
        // although only vouchers are counted.
        const auto again = BusyImporter::importExport(records, run);
        state.counters["created"] = again.total().created;
        state.counters["vouchers_per_s"]
            = benchmark::Counter(voucherCount(records), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(BM_BusyReimport)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
