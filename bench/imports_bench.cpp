/*
 * Times XlsxSampleReader::read on two workbooks made with QuaZip in the benchmark's own folder:
 * one with a very long sheet, one with a tiny sheet beside a huge shared string table. Each file
 * is built by a static initializer on first use, before the timed loop, and later calls only
 * return its path. Both use writeSheetList, so each must store its sheet under the name given
 * there.
 */
#include "bench_home.h"
#include "services/imports/spreadsheet_error.h"
#include "services/imports/xlsx_sample_reader.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {

torvane::bench::BenchHome importsHome;

// The archive must already be open for creating. The entry is closed before returning, since an
// archive can have only one entry open for writing at a time.
void writeEntry(QuaZip &zip, const QString &name, const QByteArray &bytes)
{
    QuaZipFile entry(&zip);
    entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
    entry.write(bytes);
    entry.close();
}

// One sheet, "Sales", in xl/worksheets/sheet1.xml.
void writeSheetList(QuaZip &zip)
{
    writeEntry(zip, "xl/workbook.xml",
        "<workbook xmlns:r=\"r\"><sheets><sheet name=\"Sales\" r:id=\"rId1\"/></sheets>"
        "</workbook>");
    // The Id must equal the r:id in workbook.xml, and the target is relative to the xl folder.
    writeEntry(zip, "xl/_rels/workbook.xml.rels",
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "</Relationships>");
}

// A 200,000-row workbook of about 50 MB; the sheet is stored unpacked, so its size on disk is
// that of its rows.
QString largeWorkbook()
{
    static const QString path = [] {
        const QString file = QDir(importsHome.path()).filePath("large.xlsx");
        QuaZip zip(file);
        zip.open(QuaZip::mdCreate);
        writeSheetList(zip);
        QuaZipFile sheet(&zip);
        // The last two zeros are method and level: method 0 stores the bytes without deflating
        // them.
        sheet.open(
            QIODevice::WriteOnly, QuaZipNewInfo("xl/worksheets/sheet1.xml"), nullptr, 0, 0, 0);
        sheet.write("<worksheet><sheetData>");
        for (int row = 1; row <= 200'000; ++row) {
            // Four numbers per row in steps of seven keep every text different: row 1 holds 7 to
            // 10, row 2 holds 14 to 17.
            QByteArray line = "<row r=\"" + QByteArray::number(row) + "\">";
            for (int column = 0; column < 4; ++column)
                line += "<c t=\"inlineStr\"><is><t>Party " + QByteArray::number(row * 7 + column)
                    + " Traders Pvt Ltd</t></is></c>";
            sheet.write(line + "</row>");
        }
        sheet.write("</sheetData></worksheet>");
        sheet.close();
        // Closing writes the zip's central directory, so it must follow the sheet's close and
        // precede any read.
        zip.close();
        return file;
    }();
    return path;
}

// Headers and five samples of the large workbook: reading stops at row 6.
void readLargeWorkbookSample(benchmark::State &state)
{
    const QString path = largeWorkbook();
    state.counters["file_mb"] = double(QFileInfo(path).size()) / (1024 * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(torvane::XlsxSampleReader::read(path));
}
BENCHMARK(readLargeWorkbookSample)->Unit(benchmark::kMillisecond);

// A file of about 90 KB whose shared strings unpack to 60 MB: reading it costs what the file
// holds, not what it unpacks to.
QString smallWorkbookDeclaringHugeStrings()
{
    static const QString path = [] {
        const QString file = QDir(importsHome.path()).filePath("strings.xlsx");
        QuaZip zip(file);
        zip.open(QuaZip::mdCreate);
        writeSheetList(zip);
        // The cell points at shared string 99999999, past the end of the 12,582,912 entries
        // written below, so no entry matches it.
        writeEntry(zip, "xl/worksheets/sheet1.xml",
            "<worksheet><sheetData><row r=\"1\"><c t=\"s\"><v>99999999</v></c></row>"
            "</sheetData></worksheet>");
        // Five bytes repeated 12,582,912 times make 62,914,560 bytes, which deflate shrinks well
        // because they are all alike.
        writeEntry(zip, "xl/sharedStrings.xml",
            "<sst>" + QByteArray("<si/>").repeated(12 * 1024 * 1024) + "</sst>");
        zip.close();
        return file;
    }();
    return path;
}

void readSmallWorkbookDeclaringHugeStrings(benchmark::State &state)
{
    const QString path = smallWorkbookDeclaringHugeStrings();
    state.counters["file_kb"] = double(QFileInfo(path).size()) / 1024;
    for (auto _ : state) {
        // A SpreadsheetError counts as a finished read, so the time until the file is refused is
        // measured too.
        try {
            torvane::XlsxSampleReader::read(path);
        } catch (const torvane::SpreadsheetError &) { }
    }
}
BENCHMARK(readSmallWorkbookDeclaringHugeStrings)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
