/*
 * Checks CSV in both directions. Records are written and compared as exact text, some are read
 * back, and hand-made bytes are read with different line ends, quotes and encodings. Reading takes
 * bytes rather than text, so the byte-order mark and the UTF-8 check belong to it. Input that
 * cannot be read whole raises CsvError, whose message is compared word for word. A last group
 * covers fields a spreadsheet could take for formulas, and reading only the start of a device.
 */
#include "core/csv.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace torvane {
namespace {

TEST(Csv, TrickyRecordsRoundTrip)
{
    struct Case
    {
        const char *label;
        QStringList fields;
        QString written;
    };
    // A field is quoted only when it holds a comma, a quote or a line break, and a quote inside is
    // doubled: 12" pipe is written as "12"" pipe". Blanks at the ends need no quotes and survive
    // the round trip.
    const Case cases[] = {
        {"plain", {"Cash", "1500.00"}, "Cash,1500.00"},
        {"quoted comma", {"Sharma, Sons", "Pune"}, "\"Sharma, Sons\",Pune"},
        {"quote inside quotes", {"12\" pipe", "x"}, "\"12\"\" pipe\",x"},
        {"only a quote", {"\""}, "\"\"\"\""},
        {"empty last field", {"Rent", ""}, "Rent,"},
        {"empty middle field", {"a", "", "c"}, "a,,c"},
        {"line break inside", {"line one\nline two", "z"}, "\"line one\nline two\",z"},
        {"CRLF inside", {"a\r\nb"}, "\"a\r\nb\""},
        {"blanks kept", {"  padded ", " x"}, "  padded , x"},
        {"rupee and Hindi", {"₹1,00,000", "नमस्ते"}, "\"₹1,00,000\",नमस्ते"},
    };
    for (const Case &c : cases) {
        const QString line = Csv::write({c.fields}, "\r\n");
        EXPECT_EQ(line, c.written + "\r\n") << c.label;
        const QList<QStringList> read = Csv::read(line.toUtf8());
        // Stops before first(), which must not be called on an empty list.
        ASSERT_EQ(read.size(), 1) << c.label;
        EXPECT_EQ(read.first(), c.fields) << c.label;
    }
}

TEST(Csv, ReadsLineEndsMarksAndBlankLinesAsOneTable)
{
    struct Case
    {
        const char *label;
        QByteArray text;
        QList<QStringList> expected;
    };
    const QList<QStringList> table {{"Name", "City"}, {"Asha", "Pune"}};
    // The byte-order mark must not become part of "Name". A quoted empty field still makes a
    // record, unlike a blank line.
    const Case cases[] = {
        {"CRLF", "Name,City\r\nAsha,Pune\r\n", table},
        {"LF without a last line end", "Name,City\nAsha,Pune", table},
        {"CR", "Name,City\rAsha,Pune\r", table},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBFName,City\r\nAsha,Pune\r\n", table},
        {"blank lines skipped", "Name,City\r\n\r\nAsha,Pune\r\n\r\n", table},
        {"quoted empty field", "\"\",x\r\n", {{"", "x"}}},
        {"nothing", "", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Csv::read(c.text), c.expected) << c.label;
}

TEST(Csv, KeepsBlankLinesAsOneEmptyFieldWhenAsked)
{
    struct Case
    {
        const char *label;
        QByteArray text;
        QList<QStringList> expected;
    };
    // A line end closes its record and does not open another, so "a,b\r\n" is one record, while
    // "a\n\n\nb" has two empty ones between. A break inside quotes is part of the field and makes
    // no blank line.
    const Case cases[] = {
        {"a lone line break", "\n", {{""}}},
        {"CRLF blank line between", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
        {"LF blank lines", "a\n\n\nb", {{"a"}, {""}, {""}, {"b"}}},
        {"CR blank line", "a\r\rb\r", {{"a"}, {""}, {"b"}}},
        {"no extra final line", "a,b\r\n", {{"a", "b"}}},
        {"quoted line break", "\"x\ny\",z\n\n", {{"x\ny", "z"}, {""}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Csv::read(c.text, Csv::BlankLines::Keep), c.expected) << c.label;
}

TEST(Csv, RefusesTextItCannotReadWhole)
{
    struct Case
    {
        const char *label;
        QByteArray text;
        const char *message;
    };
    const Case cases[] = {
        {"never closed", "Name\r\n\"never closed,x\r\n", "a quoted field is never closed"},
        {"text after a closing quote", "Name\r\nAsha\r\n\"a\"b,c\n",
            "a double quote is out of place on line 3"},
        {"after a quoted line break", "\"x\ny\",1\n\"a\"b\n",
            "a double quote is out of place on line 3"},
        {"Latin-1", "caf\xE9,Pune\r\n", "the file is not UTF-8 text"},
    };
    for (const Case &c : cases) {
        try {
            Csv::read(c.text);
            // Reached only when nothing was thrown. The failure is noted and the other cases still
            // run.
            ADD_FAILURE() << c.label << " was read";
        } catch (const CsvError &error) {
            EXPECT_STREQ(error.what(), c.message) << c.label;
        }
    }
}

TEST(Csv, TextAFormulaCouldStartWithIsWrittenAsTextAndAmountsStayNumbers)
{
    struct Case
    {
        const char *label;
        Csv::Field field;
        QString written;
    };
    // Text starting with an equals, plus, minus or at sign, a tab or a carriage return gets an
    // apostrophe in front. A number field does not, so -15000 paise stays "-150.00" while the same
    // characters as text become "'-150.00". Text of digits alone is wrapped as ="...", whose
    // quotes are then doubled by the usual quoting; "=0042" is not all digits and gets the
    // apostrophe instead.
    const Case cases[] = {
        {"equals", QString("=HYPERLINK(\"http://x.example\",\"Pay\")"),
            "\"'=HYPERLINK(\"\"http://x.example\"\",\"\"Pay\"\")\""},
        {"plus", QString("+91 98450 00000"), "'+91 98450 00000"},
        {"minus in text", QString("-150.00"), "'-150.00"},
        {"at", QString("@SUM(A1:A9)"), "'@SUM(A1:A9)"},
        {"tab", QString("\t=1+1"), "'\t=1+1"},
        {"carriage return", QString("\r=1+1"), "\"'\r=1+1\""},
        {"quoted always", {"=1+1", Csv::Quote::Always}, "\"'=1+1\""},
        {"sign inside", QString("a=b-c"), "a=b-c"},
        {"empty", QString(), ""},
        {"negative amount", Csv::Field::number(Money::fromPaise(-15000)), "-150.00"},
        {"amount", Csv::Field::number(Money::fromDouble(1500.5)), "1500.50"},
        {"digits kept as text", Csv::Field::digitsAsText("00123456789012345"),
            "\"=\"\"00123456789012345\"\"\""},
        {"not only digits", Csv::Field::digitsAsText("=0042"), "'=0042"},
        {"no digits", Csv::Field::digitsAsText(""), ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Csv::record({c.field}), c.written) << c.label;
}

TEST(Csv, TakesAQuoteInsideAPlainFieldAsAnOrdinaryCharacter)
{
    struct Case
    {
        const char *label;
        QByteArray text;
        QList<QStringList> expected;
    };
    // A quote opens a quoted field only as its very first character. In the last case a blank
    // comes first, so the comma still splits the text in two.
    const Case cases[] = {
        {"inch mark", "Item,Qty\nPVC Pipe 3/4\",20\n", {{"Item", "Qty"}, {"PVC Pipe 3/4\"", "20"}}},
        {"two inch marks", "12\" x 18\",x\n", {{"12\" x 18\"", "x"}}},
        {"after a quoted field", "\"Sharma, R\",5\"\n", {{"Sharma, R", "5\""}}},
        {"a blank before the quote", " \"a, b\"\n", {{" \"a", " b\""}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Csv::read(c.text), c.expected) << c.label;
}

TEST(Csv, ReadsTheFirstRecordsAndNoFurther)
{
    QByteArray text = "Name,Amount\r\n";
    for (int i = 1; i <= 10; ++i)
        text += "Party " + QByteArray::number(i) + ",10\r\n";
    // The record after the wanted ones would raise an error if it were parsed, and the long tail
    // shows in the device position if it is read.
    text += "\"broken\"quote,1\r\n" + QByteArray(1024 * 1024, 'x');
    QBuffer device(&text);
    device.open(QIODevice::ReadOnly);
    // Six records are the heading and five parties, so the last is "Party 5".
    const QList<QStringList> first = Csv::readFirst(device, 6, 1024 * 1024);
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first.first(), QStringList({"Name", "Amount"}));
    EXPECT_EQ(first.last(), QStringList({"Party 5", "10"}));
    EXPECT_LE(device.pos(), 64 * 1024) << "the rest of the file is never read";

    // The literal is split because "a" is a hex digit and would otherwise be taken into the last
    // escape. The text holds fewer than six records, and all three are returned.
    QByteArray shortText = "\xEF\xBB\xBF"
                           "a\r\n\r\nb";
    QBuffer shortDevice(&shortText);
    shortDevice.open(QIODevice::ReadOnly);
    EXPECT_EQ(Csv::readFirst(shortDevice, 6, 1024, Csv::BlankLines::Keep),
        QList<QStringList>({{"a"}, {""}, {"b"}}));

    // The heading is complete but the next line runs past the limit, so the call must raise an
    // error rather than return one record.
    QByteArray endless = "Name\r\n" + QByteArray(3 * 64 * 1024, 'x');
    QBuffer endlessDevice(&endless);
    endlessDevice.open(QIODevice::ReadOnly);
    try {
        Csv::readFirst(endlessDevice, 6, 64 * 1024);
        ADD_FAILURE() << "a first line longer than the limit was read";
    } catch (const CsvError &error) {
        EXPECT_STREQ(error.what(), "the first 6 lines take more than 64 KB of the file");
    }
}

TEST(Csv, AFieldCanBeQuotedAlways)
{
    // With Always, even an empty field is written, as a pair of quotes.
    EXPECT_EQ(
        Csv::record({QString("5-4-2024"), {"Rent", Csv::Quote::Always}, {"", Csv::Quote::Always}}),
        "5-4-2024,\"Rent\",\"\"");
}

} // namespace
} // namespace torvane
