/*
 * Measures the time and peak memory taken to parse one large voucher reply, with the native parser
 * and without it. Both benchmarks go through parse(), which picks the route by the library folder
 * it is given and checks that the expected one is in force. The reply is built once and shared,
 * and the memory figures come from Linux's /proc, with the peak reset before each pass.
 */
#include "bench_home.h"

#include "services/tally/tally_http_service.h"
#include "services/tally/tally_xml_parser_ffi.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

torvane::bench::BenchHome home;

// A "Voucher Register" reply as Tally writes it: one sales invoice after another, each with
// its item, the party and two tax ledgers.
QByteArray voucherRegister(int vouchers)
{
    QByteArray out = "<ENVELOPE>\r\n<HEADER><VERSION>1</VERSION><STATUS>1</STATUS></HEADER>\r\n"
                     "<BODY><IMPORTDATA><REQUESTDESC><REPORTNAME>Vouchers</REPORTNAME>"
                     "<STATICVARIABLES><SVCURRENTCOMPANY>Alpha Traders</SVCURRENTCOMPANY>"
                     "</STATICVARIABLES></REQUESTDESC><REQUESTDATA>\r\n";
    for (int i = 1; i <= vouchers; ++i) {
        // Goes into the ids, key and number, so no two vouchers are alike, while parties repeat
        // every 500 and items every 300.
        const QByteArray n = QByteArray::number(i);
        const QByteArray party = "Party " + QByteArray::number(i % 500);
        const QByteArray item = "Item " + QByteArray::number(i % 300);
        // The amounts balance: 2 at 500.00 make 1000.00, two taxes of 90.00 bring it to 1180.00,
        // and the party's entry is -1180.00.
        out += "<TALLYMESSAGE xmlns:UDF=\"TallyUDF\">\r\n <VOUCHER REMOTEID=\"a1b2c3d4-0000-" + n
            + "\" VCHKEY=\"a1b2c3d4-0000-" + n
            + ":00000008\" VCHTYPE=\"Sales\" ACTION=\"Create\" OBJVIEW=\"Invoice Voucher "
              "View\">\r\n"
              "  <DATE>20240415</DATE>\r\n  <GUID>a1b2c3d4-0000-"
            + n + "</GUID>\r\n  <VOUCHERTYPENAME>Sales</VOUCHERTYPENAME>\r\n  <VOUCHERNUMBER>S-" + n
            + "</VOUCHERNUMBER>\r\n  <PARTYLEDGERNAME>" + party
            + "</PARTYLEDGERNAME>\r\n  <PARTYGSTIN>27AAAAA0000A1Z5</PARTYGSTIN>\r\n"
              "  <NARRATION>Goods sold on credit</NARRATION>\r\n"
              "  <ALLINVENTORYENTRIES.LIST>\r\n   <STOCKITEMNAME>"
            + item
            + "</STOCKITEMNAME>\r\n   <ISDEEMEDPOSITIVE>No</ISDEEMEDPOSITIVE>\r\n"
              "   <RATE>500.00/Nos</RATE>\r\n   <AMOUNT>1000.00</AMOUNT>\r\n"
              "   <ACTUALQTY> 2 Nos</ACTUALQTY>\r\n   <BILLEDQTY> 2 Nos</BILLEDQTY>\r\n"
              "   <ACCOUNTINGALLOCATIONS.LIST>\r\n    <LEDGERNAME>Sales</LEDGERNAME>\r\n"
              "    <AMOUNT>1000.00</AMOUNT>\r\n   </ACCOUNTINGALLOCATIONS.LIST>\r\n"
              "  </ALLINVENTORYENTRIES.LIST>\r\n"
              "  <LEDGERENTRIES.LIST>\r\n   <LEDGERNAME>"
            + party
            + "</LEDGERNAME>\r\n   <ISDEEMEDPOSITIVE>Yes</ISDEEMEDPOSITIVE>\r\n"
              "   <AMOUNT>-1180.00</AMOUNT>\r\n  </LEDGERENTRIES.LIST>\r\n"
              "  <LEDGERENTRIES.LIST>\r\n   <LEDGERNAME>CGST</LEDGERNAME>\r\n"
              "   <ISDEEMEDPOSITIVE>No</ISDEEMEDPOSITIVE>\r\n   <AMOUNT>90.00</AMOUNT>\r\n"
              "  </LEDGERENTRIES.LIST>\r\n"
              "  <LEDGERENTRIES.LIST>\r\n   <LEDGERNAME>SGST</LEDGERNAME>\r\n"
              "   <ISDEEMEDPOSITIVE>No</ISDEEMEDPOSITIVE>\r\n   <AMOUNT>90.00</AMOUNT>\r\n"
              "  </LEDGERENTRIES.LIST>\r\n </VOUCHER>\r\n</TALLYMESSAGE>\r\n";
    }
    return out + "</REQUESTDATA></IMPORTDATA></BODY>\r\n</ENVELOPE>\r\n";
}

const QByteArray &reply()
{
    // First asked for ahead of the timed loop, so building it is not timed and its memory is
    // already part of the baseline.
    static const QByteArray text = voucherRegister(50'000);
    return text;
}

// Kibibytes of one line of /proc/self/status ("VmRSS", "VmHWM").
double statusKiB(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Without a readable status file every figure is 0, and so is the reported peak.
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Read in one go because /proc files report a size of zero. The colon keeps a field from
    // matching a longer name, and "VmRSS:   1234 kB" yields 1234.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble();
    return 0;
}

// Parses the reply; reports its size and the most memory the parse took beyond what was held
// before it (the reply among it), as megabytes and as a multiple of the reply.
void parse(benchmark::State &state, const QString &libraryFolder, bool native)
{
    const QByteArray &text = reply();
    torvane::TallyXMLParserFFI::setLibraryFolder(libraryFolder);
    // Without this check the wrong parser could be timed under this name. An error set before the
    // loop keeps its body from running.
    if (torvane::TallyXMLParserFFI::isAvailable() != native)
        state.SkipWithError("the native parser is not where it should be");
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Hands freed heap pages back to the system; otherwise memory left from the last pass
        // would raise the baseline and make this parse look smaller.
        malloc_trim(0);
        // Writing 5 here makes Linux reset the process's peak, VmHWM, to its present resident
        // size. Without it the peak of an earlier pass would be reported again.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        // Flushes the buffered write, so the reset happens before the baseline is read.
        clear.close();
        const double before = statusKiB("VmRSS");
        state.ResumeTiming();
        {
            // The result lives only in this inner block, so freeing it is timed too, and is done
            // before the next pass trims the heap.
            const torvane::Row result = torvane::TallyHTTPService::parseVouchersResponse(text);
            if (result.value(QStringLiteral("count")).toInt() != 50'000)
                state.SkipWithError("not every voucher was read");
            // Keeps the highest of the passes, in KiB.
            peak = std::max(peak, statusKiB("VmHWM") - before);
        }
    }
    // Counted in units of 1,048,576 bytes, to match the peak's KiB divided by 1024: a 60 MB reply
    // with a 180 MB peak gives 3 per reply.
    const double replyMB = double(text.size()) / (1 << 20);
    state.counters["reply_MB"] = replyMB;
    state.counters["peak_MB"] = peak / 1024;
    state.counters["peak_per_reply"] = peak / 1024 / replyMB;
}

void parseWithXmlReader(benchmark::State &state)
{
    // A new folder holds no library, so the native parser cannot be found there. It must outlive
    // the call to parse().
    QTemporaryDir empty;
    parse(state, empty.path(), false);
}
// Three passes are fixed, so both parsers do the same amount of work.
BENCHMARK(parseWithXmlReader)->Unit(benchmark::kMillisecond)->Iterations(3);

void parseWithNativeParser(benchmark::State &state)
{
    // The build must define this macro as a string literal, since QStringLiteral accepts nothing
    // else.
    parse(state, QStringLiteral(TORVANE_ENGINE_DIR), true);
}
BENCHMARK(parseWithNativeParser)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
