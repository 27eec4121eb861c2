/*
 * Reads small preview samples from CSV, .xlsx and .xls files and checks their headers, their rows
 * and the errors given for files that are refused. Most tests build a file in a temporary folder
 * and pass its path to SpreadsheetSampleReader::read, which picks the reader by file extension;
 * tests of limits call the .xlsx or .xls reader directly so that they can pass smaller ones. A
 * sample has a header row, at most five rows below it and, for workbooks, the sheet names.
 * Refusals arrive as SpreadsheetError, whose text the tests compare word for word.
 */
#include "services/imports/spreadsheet_sample_reader.h"

#include "services/imports/csv_sample_reader.h"
#include "services/imports/spreadsheet_error.h"
#include "services/imports/xls_sample_reader.h"
#include "services/imports/xlsx_sample_reader.h"
#include "support/legacy_workbook_file.h"
#include "support/workbook_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace torvane {
namespace {

using SampleRows = QList<QStringList>;

// Writes the bytes unchanged and returns the path. The QFile closes when the function returns, so
// the content is on disk before a reader opens it. Opening with WriteOnly truncates, which lets a
// loop reuse one name for successive cases.
QString writtenSheetFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Turns the outcome into text, so that one comparison covers both a wrong message and a read that
// did not fail. Exceptions of other types pass through and fail the test.
QString sampleErrorOf(const QString &path)
{
    try {
        SpreadsheetSampleReader::read(path);
    } catch (const SpreadsheetError &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("read without error");
}

// A quote has its special meaning only where it opens a field and is properly closed. In 3/4" or
// in "Big" box the marks stay in the text, and a quote that is never closed is kept as a
// character, so the line after it is still a row of its own.
TEST(SpreadsheetSampleReader, ReadsCsvHeadersAndFiveLinesAsTheFileHasThem)
{
    struct Case
    {
        const char *label;
        QByteArray text;
        QStringList headers;
        SampleRows rows;
    };
    const Case cases[] = {
        {"quoted comma", "Name,Amount\n\"Sharma, R\",500\n", {"Name", "Amount"},
            {{"Sharma, R", "500"}}},
        {"inch mark", "Item,Size\nPVC Pipe 3/4\",20\n", {"Item", "Size"},
            {{"PVC Pipe 3/4\"", "20"}}},
        {"doubled quote", "Item\n\"12\"\" pipe\"\n", {"Item"}, {{"12\" pipe"}}},
        {"text after a closing quote", "\"Big\" box,10\n", {"\"Big\" box", "10"}, {}},
        {"quote never closed", "Name,Amount\n\"Sharma,500\nRavi,20\n", {"Name", "Amount"},
            {{"\"Sharma", "500"}, {"Ravi", "20"}}},
        {"quoted line break", "Address,City\n\"Line 1\nLine 2\",Pune\n", {"Address", "City"},
            {{"Line 1\nLine 2", "Pune"}}},
        {"CRLF", "A,B\r\n1,2\r\n", {"A", "B"}, {{"1", "2"}}},
        {"LF without a last line end", "A,B\n1,2", {"A", "B"}, {{"1", "2"}}},
        {"CR", "A,B\r1,2\r", {"A", "B"}, {{"1", "2"}}},
        {"BOM and no-break spaces trimmed", "\xEF\xBB\xBFName ,\xC2\xA0Phone\xC2\xA0\n",
            {"Name", "Phone"}, {}},
        {"empty and trailing headers kept", "Name,,Phone,\n", {"Name", "", "Phone", ""}, {}},
        {"a lone line break", "\n", {""}, {}},
        {"nothing", "", {}, {}},
        {"blank line kept, six lines at most", "H\n1\n\n3\n4\n5\n6\n7\n", {"H"},
            {{"1"}, {""}, {"3"}, {"4"}, {"5"}}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // The upper-case extension also shows that the choice of reader ignores case.
        const SpreadsheetSample sample
            = SpreadsheetSampleReader::read(writtenSheetFile(dir, "sheet.CSV", c.text));
        EXPECT_EQ(sample.headers, c.headers) << c.label;
        EXPECT_EQ(sample.rows, c.rows) << c.label;
        // A CSV has no sheets, so the names are unset rather than an empty list.
        EXPECT_FALSE(sample.sheetNames) << c.label;
    }
}

TEST(SpreadsheetSampleReader, RefusesCsvThatIsNotUtf8AndReadsNothingOfOtherFiles)
{
    QTemporaryDir dir;
    // The byte order mark of UTF-16LE is FF FE, and neither byte can occur in UTF-8, so the file
    // is refused instead of being shown as garbled text.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray wide = utf16(QStringLiteral("Name,Phone\n"));
    EXPECT_EQ(sampleErrorOf(writtenSheetFile(dir, "wide.csv", wide)), "the file is not UTF-8 text");

    // An extension with no reader yields an empty sample and no error, even though the content
    // would parse as CSV.
    const SpreadsheetSample text
        = SpreadsheetSampleReader::read(writtenSheetFile(dir, "notes.txt", "Name,Phone\n1,2\n"));
    EXPECT_TRUE(text.headers.isEmpty());
    EXPECT_TRUE(text.rows.isEmpty());
}

TEST(SpreadsheetSampleReader, ReadsOnlyTheCsvLinesThePreviewShows)
{
    QTemporaryDir dir;
    QByteArray text = "Name,Amount\n";
    for (int i = 1; i <= 9; ++i)
        text += "Party " + QByteArray::number(i) + ",10\n";
    // The unclosed quote stands on the eleventh line, well past the six that are sampled, so it
    // must not affect the result.
    text += "\"never closed,1\n";
    const SpreadsheetSample sample
        = SpreadsheetSampleReader::read(writtenSheetFile(dir, "long.csv", text));
    ASSERT_EQ(sample.rows.size(), 5);
    EXPECT_EQ(sample.rows.last(), QStringList({"Party 5", "10"}));

    // The second line alone is as long as the byte limit and has no line end, so the reader
    // reaches the limit while still looking for the end of that line. It must then report the
    // limit rather than return a shortened value.
    const QByteArray wide = "Name\n" + QByteArray(CsvSampleReader::kMaxSampleBytes, 'x');
    EXPECT_EQ(sampleErrorOf(writtenSheetFile(dir, "wide.csv", wide)),
        "the first 6 lines take more than 4 MB of the file");
}

TEST(SpreadsheetSampleReader, ReadsTheFirstSheetKeepingSamplesUnderTheirHeaders)
{
    QTemporaryDir dir;
    WorkbookFile::Parts parts;
    parts.sheetNames = {"Sales", "Parties"};
    parts.sharedStrings = {"Invoice Date", " Party\u00A0", "Amount", "Asha Stores"};
    // Cells refer to these formats by their s attribute counting from 1: s="1" is shown as a date,
    // s="2" as a time of day and s="3" is the custom format declared below, which has both date
    // and time.
    parts.styleFormats = {14, 21, 164};
    parts.customFormats = {{164, "dd\"-\"mmm\"-\"yy hh:mm"}};
    // The cell at ZZZZZZZZ1 lies far beyond the last possible column and is dropped, while E1,
    // which comes after it in the XML, still lands in its own column. E1 is rich text in two runs
    // that are joined to "Paid on". Row 3 has a single cell, so its value must stay in the second
    // column instead of sliding to the first.
    parts.firstSheetData
        = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"C1\" t=\"s\"><v>1</v></c>"
          "<c r=\"D1\" t=\"s\"><v>2</v></c><c r=\"ZZZZZZZZ1\" "
          "t=\"inlineStr\"><is><t>Far</t></is></c><c r=\"E1\" "
          "t=\"inlineStr\"><is><r><t>Paid</t></r>"
          "<r><t> on</t></r></is></c><c r=\"F1\" t=\"str\"><v>Note</v></c></row>"
          "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>45383</v></c><c r=\"B2\"><v>7</v></c>"
          "<c r=\"C2\" t=\"s\"><v>3</v></c><c r=\"D2\"><v>42</v></c><c r=\"E2\" s=\"2\">"
          "<v>0.378472222222222</v></c><c r=\"F2\" t=\"b\"><v>1</v></c></row>"
          "<row r=\"3\"><c r=\"B3\"><v>9</v></c></row>"
          "<row r=\"4\"><c r=\"A4\" s=\"3\"><v>45383.4375</v></c><c r=\"D4\"><v>12.5</v></c>"
          "<c r=\"E4\"><v>1E+21</v></c><c r=\"F4\" t=\"b\"><v>0</v></c></row>"
          "<row r=\"5\"><c r=\"D5\"><v>-3.0</v></c></row>";
    const QString path = dir.filePath("sales.xlsx");
    WorkbookFile::write(path, parts);

    const SpreadsheetSample sample = SpreadsheetSampleReader::read(path);
    EXPECT_EQ(sample.sheetNames, QStringList({"Sales", "Parties"}));
    EXPECT_EQ(sample.headers,
        QStringList({"Invoice Date", "Column 2", "Party", "Amount", "Paid on", "Note"}))
        << "the data under the empty B1 keeps a column of its own";
    // Rows are padded with empty strings to the six headers. Serial 45383 is 1 April 2024 and the
    // fraction .4375 is 10.5 hours, hence 10:30; 0.378472222222222 of a day is 09:05. Numbers lose
    // needless decimals, so -3.0 is shown as -3.
    const SampleRows rows {
        {"2024-04-01T00:00:00.000Z", "7", "Asha Stores", "42", "09:05:00", "true"},
        {"", "9", "", "", "", ""},
        {"2024-04-01T10:30:00.000Z", "", "", "12.5", "1e+21", "false"},
        {"", "", "", "-3", "", ""},
    };
    EXPECT_EQ(sample.rows, rows);
}

TEST(SpreadsheetSampleReader, StopsReadingTheSheetAfterItsSixthRow)
{
    QTemporaryDir dir;
    WorkbookFile::Parts parts;
    // The 1904 date system starts 1462 days later than the default one, so 1 April 2024 is serial
    // 43921 here instead of 45383. Row 1 holds 43920, the day before, and becomes the header.
    parts.date1904 = true;
    parts.styleFormats = {14};
    for (int row = 1; row <= 7; ++row)
        parts.firstSheetData += "<row r=\"" + QByteArray::number(row) + "\"><c s=\"1\"><v>"
            + QByteArray::number(43919 + row) + "</v></c></row>";
    // Parsing this row would hit malformed XML, so a successful read shows that the reader stopped
    // before it.
    parts.firstSheetData += "<row r=\"8\"><c><v>broken"; // never closed
    const QString path = dir.filePath("long.xlsx");
    WorkbookFile::write(path, parts);

    const SpreadsheetSample sample = SpreadsheetSampleReader::read(path);
    EXPECT_EQ(sample.headers, QStringList({"2024-03-31T00:00:00.000Z"}));
    ASSERT_EQ(sample.rows.size(), 5);
    EXPECT_EQ(sample.rows.first(), QStringList({"2024-04-01T00:00:00.000Z"}));
}

// A sheet ends at column XFD, which is number 16384. Cells without a reference take the next
// position in their row, so of the 20000 headers the last 3616 fall outside.
TEST(SpreadsheetSampleReader, LeavesOutCellsPastTheLastColumnASheetCanHave)
{
    QTemporaryDir dir;
    WorkbookFile::Parts parts;
    parts.firstSheetData = "<row r=\"1\">";
    for (int column = 1; column <= 20000; ++column)
        parts.firstSheetData
            += "<c t=\"inlineStr\"><is><t>H" + QByteArray::number(column) + "</t></is></c>";
    // The second cell has no reference and follows XFD2, which puts it at column 16385. It must be
    // dropped and must not overwrite the 5.
    parts.firstSheetData += "</row><row r=\"2\"><c r=\"XFD2\"><v>5</v></c><c><v>6</v></c></row>";
    const QString path = dir.filePath("wide.xlsx");
    WorkbookFile::write(path, parts);

    const SpreadsheetSample sample = SpreadsheetSampleReader::read(path);
    ASSERT_EQ(sample.headers.size(), 16384);
    EXPECT_EQ(sample.headers.last(), "H16384");
    ASSERT_EQ(sample.rows.size(), 1);
    EXPECT_EQ(sample.rows.first().last(), "5") << "the cell after XFD2 is past the sheet";
}

// The sheet names come from the workbook and not from the sheet data, so they are there even when
// the first sheet is empty. The reader does not move on to "Data" in search of rows.
TEST(SpreadsheetSampleReader, GivesNoHeadersForAnEmptyFirstSheetButNamesEverySheet)
{
    QTemporaryDir dir;
    WorkbookFile::Parts parts;
    parts.sheetNames = {"Blank", "Data"};
    const QString path = dir.filePath("blank.xlsx");
    WorkbookFile::write(path, parts);

    const SpreadsheetSample sample = SpreadsheetSampleReader::read(path);
    EXPECT_EQ(sample.sheetNames, QStringList({"Blank", "Data"}));
    EXPECT_TRUE(sample.headers.isEmpty());
    EXPECT_TRUE(sample.rows.isEmpty());
}

TEST(SpreadsheetSampleReader, RefusesWorkbooksItMustNotUnpack)
{
    QTemporaryDir dir;
    const QString notZipped = writtenSheetFile(dir, "fake.xlsx", "Name,Phone\n");
    EXPECT_EQ(sampleErrorOf(notZipped),
        "Unsupported operation: Excel format unsupported. Only .xlsx files are supported");

    // Two megabytes of text in one cell, read once under a limit of 1 MB and once under 4 MB, so
    // the limit alone decides the outcome.
    WorkbookFile::Parts large;
    large.firstSheetData = "<row r=\"1\"><c t=\"inlineStr\"><is><t>"
        + QByteArray(2 * 1024 * 1024, 'x') + "</t></is></c></row>";
    const QString largePath = dir.filePath("large.xlsx");
    WorkbookFile::write(largePath, large);
    try {
        XlsxSampleReader::read(largePath, 1024 * 1024);
        // ADD_FAILURE records the failure without leaving the test, so the checks below still run.
        ADD_FAILURE() << "a workbook over the limit was read";
    } catch (const SpreadsheetError &error) {
        EXPECT_STREQ(
            error.what(), "The workbook is too large to read: it unpacks to more than 1 MB");
        // The error carries the sheet names, which were read before the limit was reached, so a
        // caller can still show them.
        EXPECT_EQ(error.sheetNames, QStringList({"Sheet1"}));
    }
    EXPECT_EQ(
        XlsxSampleReader::read(largePath, 4 * 1024 * 1024).headers.first().size(), 2 * 1024 * 1024);

    // The sheet name is an entity declared in the document type. The reader refuses the
    // declaration itself instead of expanding the entity.
    const QString typed = dir.filePath("typed.xlsx");
    WorkbookFile::writeEntries(typed,
        {{"xl/workbook.xml",
            "<?xml version=\"1.0\"?><!DOCTYPE workbook [<!ENTITY a \"aaaa\">]>"
            "<workbook><sheets><sheet name=\"&a;\"/></sheets></workbook>"}});
    EXPECT_EQ(sampleErrorOf(typed), "the workbook declares a document type");
}

TEST(SpreadsheetSampleReader, RefusesAWorkbookPartThatUnpacksFarBeyondItsSizeInTheFile)
{
    // A few kilobytes in the file: two million empty strings before the one the sheet names.
    QTemporaryDir dir;
    const QString path = dir.filePath("small.xlsx");
    // The shared string index counts from 0, so cell value 2000000 is the "Party" entry after two
    // million empty ones. At 5 bytes each, those take 10,000,000 bytes once unpacked.
    WorkbookFile::writeEntries(path,
        {{"xl/workbook.xml", "<workbook><sheets><sheet name=\"Sales\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels", "<Relationships/>"},
            {"xl/worksheets/sheet1.xml",
                "<worksheet><sheetData><row r=\"1\"><c t=\"s\"><v>2000000</v></c></row>"
                "</sheetData></worksheet>"},
            {"xl/sharedStrings.xml",
                "<sst>" + QByteArray("<si/>").repeated(2'000'000)
                    + "<si><t>Party</t></si></sst>"}});
    // Confirms that the entry was really compressed. Stored as it is, the part would have the same
    // size in the file and the ratio check would have nothing to refuse.
    ASSERT_LT(QFileInfo(path).size(), 100 * 1024);
    EXPECT_EQ(sampleErrorOf(path),
        "the workbook part xl/sharedStrings.xml unpacks to more than 100 times its size in the "
        "file");
}

// Reads a fixture kept with the tests. It gives the same shape as the .xlsx reader: ISO dates,
// "Column 2" for an empty header with data below it, and empty strings for missing cells.
TEST(SpreadsheetSampleReader, ReadsALegacyXlsWorkbook)
{
    const SpreadsheetSample sample
        = SpreadsheetSampleReader::read(TORVANE_TEST_FIXTURES "/spreadsheets/sales.xls");
    EXPECT_EQ(sample.sheetNames, QStringList({"Sales", "Notes"}));
    EXPECT_EQ(sample.headers, QStringList({"Invoice Date", "Column 2", "Party", "Amount"}));
    const SampleRows rows {
        {"2024-04-01T00:00:00.000Z", "under no header", "Sharma Traders", "12.5"},
        {"", "", "Asha Stores", "42"},
    };
    EXPECT_EQ(sample.rows, rows);

    QTemporaryDir dir;
    EXPECT_EQ(sampleErrorOf(writtenSheetFile(dir, "fake.xls", "not a workbook")),
        "the file is not a readable .xls workbook");
}

TEST(SpreadsheetSampleReader, ShowsTrueAndFalseOfALegacyWorkbookAsOfAZippedOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("flags.xls");
    // Cells are given as row, column and value, with rows and columns counted from 0. Active and
    // Visits hold the same truth values, once as booleans and once as the numbers 1 and 0, so the
    // reader has to go by the type of the cell to show "true" in one column and "1" in the other.
    LegacyWorkbookFile::write(path, {"Parties", "Notes"},
        {{0, 0, "Party"}, {0, 1, "Active"}, {0, 2, "Visits"}, {1, 0, "Asha"}, {1, 1, true},
            {1, 2, 1.0}, {2, 0, "Ravi"}, {2, 1, false}, {2, 2, 0.0}});
    const SpreadsheetSample sample = SpreadsheetSampleReader::read(path);
    EXPECT_EQ(sample.sheetNames, QStringList({"Parties", "Notes"}));
    EXPECT_EQ(sample.headers, QStringList({"Party", "Active", "Visits"}));
    const SampleRows rows {{"Asha", "true", "1"}, {"Ravi", "false", "0"}};
    EXPECT_EQ(sample.rows, rows);
}

TEST(SpreadsheetSampleReader, GivesUpALegacyWorkbookThatKeepsItsReaderBusy)
{
    // The DIFAT sector names itself as the next one, four billion times over: the library
    // would go round it for hours.
    QByteArray crafted = LegacyWorkbookFile::compoundFile("");
    // In a compound file header, 0x44 holds the first DIFAT sector and 0x48 the number of DIFAT
    // sectors, both little-endian. This points the chain at sector 3 and claims the largest count
    // the field can hold.
    qToLittleEndian<quint32>(3, crafted.data() + 0x44);
    qToLittleEndian<quint32>(0xFFFFFFFF, crafted.data() + 0x48);
    // The header takes the first 512 bytes, so sector 3 starts at 4 * 512. The last 4 bytes of a
    // DIFAT sector name the next one, here sector 3 again. The length 4 is passed because the zero
    // bytes would otherwise end the literal early.
    crafted.replace(4 * 512, 512, QByteArray(508, '\xFF') + QByteArray("\x03\0\0\0", 4));
    QTemporaryDir dir;
    const QString path = writtenSheetFile(dir, "loop.xls", crafted);
    try {
        // The time limit is in milliseconds, so 1000 appears as "1 s" in the message.
        XlsSampleReader::read(path, XlsSampleReader::kDefaultMaxBytes, 1000);
        ADD_FAILURE() << "the crafted workbook was read";
    } catch (const SpreadsheetError &error) {
        EXPECT_STREQ(error.what(), "The workbook took longer than 1 s to read");
    }
    // The content is no workbook either, yet the error is about size, so the size is checked
    // before the content is parsed. The file is a single byte over the limit.
    try {
        XlsSampleReader::read(
            writtenSheetFile(dir, "big.xls", QByteArray(1024 * 1024 + 1, 'x')), 1024 * 1024);
        ADD_FAILURE() << "a workbook over the limit was read";
    } catch (const SpreadsheetError &error) {
        EXPECT_STREQ(error.what(), "The workbook is too large to read: it is more than 1 MB");
    }
}

} // namespace
} // namespace torvane
