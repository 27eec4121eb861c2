/*
 * Covers cell addresses and the sheet file format: encode and decode in memory, then save and load
 * on disk. Encoding is compared byte for byte using a fixed time. Decoding is checked by a round
 * trip, by a file with members left out and by a table of files that must be refused. decode also
 * takes the currently open sheet, whose styles remain when the file brings none.
 */
#include "services/desk/sheet_address.h"
#include "services/desk/sheet_file.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

QStringList sheetCellOrder(const SheetDocument &sheet)
{
    QStringList order;
    sheet.cells.forEach([&](const QString &address, const QString &) { order << address; });
    return order;
}

// Returns the message of a refused file, or an empty string when decode accepts it, which none of
// the expected reasons can match.
QString sheetDecodeError(const QByteArray &text, const SheetDocument &current)
{
    try {
        SheetFile::decode(text, current);
    } catch (const std::runtime_error &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

const QDateTime kSheetSavedAt(QDate(2024, 3, 5), QTime(10, 20, 30, 456));

TEST(SheetAddress, NamesColumnsInBijectiveBaseTwentySix)
{
    // Rows and columns are zero-based. One or two letters cover 26 + 26 x 26 = 702 columns, so 701
    // is ZZ and 702 is AAA; CV is 3 x 26 + 22 = 100, which is index 99.
    struct Case
    {
        int row, column;
        const char *address;
    } cases[] = {{0, 0, "A1"}, {0, 25, "Z1"}, {0, 26, "AA1"}, {4, 99, "CV5"}, {0, 701, "ZZ1"},
        {0, 702, "AAA1"}, {999999, 99, "CV1000000"}};
    for (const Case &c : cases)
        EXPECT_EQ(SheetAddress::of(c.row, c.column), QString::fromLatin1(c.address));
    EXPECT_EQ(SheetAddress::columnLetters(27), "AB");
}

TEST(SheetFile, WritesANewSheetWithItsMembersInOrder)
{
    const QByteArray text = SheetFile::encode(SheetDocument(), "Acme Traders", kSheetSavedAt);
    EXPECT_EQ(text,
        "{\"version\":\"3.0\",\"type\":\"Zamko Duroriro Sheet Pro - Optimized\",\"meta\":{"
        "\"sheet_name\":\"New Sheet\",\"created_at\":\"2024-03-05T10:20:30.456\",\"company\":"
        "\"Acme Traders\"},\"config\":{\"columns\":100,\"rows\":1000000,\"theme\":\"light\","
        "\"zoom\":1.0},\"cells\":{},\"styles\":{}}");
}

TEST(SheetFile, RoundTripsCellTextsExactlyInInsertionOrder)
{
    SheetDocument sheet;
    sheet.sheetName = "Stock ₹ list";
    sheet.setCell("B2", "  padded  ");
    sheet.setCell("A1", "two\nlines");
    sheet.setCell("C3", "दुकान ✓");
    // An emptied cell is gone after the round trip, so Q9 is absent from the order below, while a
    // key that is no address is kept as it stands.
    sheet.setCell("Q9", "gone");
    sheet.setCell("Q9", "");
    sheet.setCell("NOT-AN-ADDRESS", "kept");
    sheet.styles.set("A1", {true, false, true});
    sheet.darkTheme = true;
    sheet.zoom = 1.5;

    const SheetDocument back
        = SheetFile::decode(SheetFile::encode(sheet, "Co", kSheetSavedAt), SheetDocument());
    EXPECT_EQ(sheetCellOrder(back), QStringList({"B2", "A1", "C3", "NOT-AN-ADDRESS"}));
    EXPECT_EQ(back.cell("B2"), "  padded  ");
    EXPECT_EQ(back.cell("A1"), "two\nlines");
    EXPECT_EQ(back.cell("C3"), "दुकान ✓");
    EXPECT_EQ(back.sheetName, "Stock ₹ list");
    ASSERT_NE(back.styles.find("A1"), nullptr);
    EXPECT_EQ(*back.styles.find("A1"), (CellStyle {true, false, true}));
    EXPECT_TRUE(back.darkTheme);
    EXPECT_DOUBLE_EQ(back.zoom, 1.5);
}

TEST(SheetFile, FillsWhatAFileLeavesOut)
{
    SheetDocument open;
    open.styles.set("D4", {false, true, false});
    const SheetDocument sheet = SheetFile::decode(R"({"meta":{},"config":{"theme":"Dark"}})", open);
    EXPECT_EQ(sheet.sheetName, "Loaded Sheet");
    EXPECT_EQ(sheet.rows, 1000000);
    EXPECT_EQ(sheet.columns, 100);
    // "Dark" with a capital does not count as the dark theme, so the sheet stays light.
    EXPECT_FALSE(sheet.darkTheme);
    EXPECT_DOUBLE_EQ(sheet.zoom, 1.0);
    EXPECT_EQ(sheet.cells.size(), 0);
    ASSERT_NE(sheet.styles.find("D4"), nullptr) << "a file without styles keeps the open ones";
}

TEST(SheetFile, RefusesAWrongFileWhole)
{
    // The reason is a piece of the expected error text, mostly the member at fault. Number kinds
    // matter: zoom must be written with a fraction, so 1 is refused, while columns must be whole,
    // so 2.0 is refused. 1000001 rows and 101 columns are each one past the largest size.
    struct Case
    {
        const char *text;
        const char *reason;
    } cases[] = {
        {R"({"meta":{"sheet_name":"X"},"config":{"zoom":1},"cells":{"A1":"a"}})", "zoom"},
        {R"({"meta":{"sheet_name":"X"},"config":{},"cells":{"A1":"a","B1":5}})", "B1"},
        {R"({"meta":{},"config":{"rows":0}})", "rows"},
        {R"({"meta":{},"config":{"rows":1000001}})", "rows"},
        {R"({"meta":{},"config":{"columns":101}})", "columns"},
        {R"({"meta":{},"config":{"columns":2.0}})", "columns"},
        {R"({"config":{}})", "meta"},
        {R"({"meta":{},"config":[]})", "config"},
        {R"({"meta":{},"config":{},"styles":{"A1":{"bold":1}}})", "bold"},
        {R"({"meta":{"sheet_name":7},"config":{}})", "sheet_name"},
        {"{not json", "not a sheet"},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(sheetDecodeError(c.text, SheetDocument()).contains(c.reason))
            << c.text << " → " << sheetDecodeError(c.text, SheetDocument()).toStdString();
}

TEST(SheetFile, SavesAndLoadsThroughAFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("books.kbz");
    SheetDocument sheet;
    sheet.setCell("A1", "x");
    SheetFile::save(path, sheet, "Co");
    EXPECT_EQ(SheetFile::load(path, SheetDocument()).cell("A1"), "x");
    // A file that is not there throws; the open sheet is not handed back in its place.
    EXPECT_THROW(SheetFile::load(folder.filePath("missing.kbz"), sheet), std::runtime_error);
}

} // namespace
} // namespace torvane
