/*
 * Reads the sample of a zipped workbook by streaming its XML parts through WorkbookArchive. The
 * workbook part gives the sheet names and the first sheet's relation, which the relations part
 * turns into a part name; the shared strings come last, because the cells already read decide
 * which of them are kept. Each part is read through a CountedPart, and all add to one total in the
 * archive, so the unpack limit covers the whole read. textOf() finally combines cell, string and
 * style. An error after the names are known is thrown again with them attached.
 */
#include "services/imports/xlsx_sample_reader.h"

#include "services/imports/spreadsheet_cell_text.h"
#include "services/imports/spreadsheet_error.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <algorithm>
#include <functional>

namespace torvane {

namespace {

using Serial = SpreadsheetCellText::Serial;

const QString kNotZipped = QStringLiteral(
    "Unsupported operation: Excel format unsupported. Only .xlsx files are supported");

// Real parts unpack to a few times, at most some tens of times, their packed size; a part that
// would unpack further is refused, so a small file costs little whatever sizes it declares.
constexpr qint64 kMaxUnpackRatio = 100;
// Up to this unpacked size the ratio does not count, so small parts that pack very well are still
// read.
constexpr qint64 kRatioFreeBytes = 4LL * 1024 * 1024;

// One part of the archive, unpacked on demand and counted against the limits.
class CountedPart : public QIODevice
{
public:
    // Kept so that parse() can name the cause; the XML reader itself only sees its input break
    // off.
    enum class Over { None, Limit, Ratio };

    CountedPart(QuaZip &zip, qint64 limit, qint64 &unpackedInAll, qint64 limitInAll)
        : part(&zip)
        , limit(limit)
        , unpackedInAll(unpackedInAll)
        , limitInAll(limitInAll)
    { }

    // The packed size is the one the archive states, but never more than the file holds.
    bool openPart(qint64 fileSize)
    {
        // Opens the packed part first and then this device on top of it, which is the one the XML
        // reader reads from.
        if (!part.open(QIODevice::ReadOnly) || !open(QIODevice::ReadOnly))
            return false;
        const qint64 packed = std::clamp<qint64>(part.csize(), 0, fileSize);
        // A part packed in 50,000 bytes may unpack to 5,000,000; for one of 10,000 bytes the ratio
        // gives only 1,000,000, so the 4 MB floor applies.
        ratioLimit = std::max(kRatioFreeBytes, packed * kMaxUnpackRatio);
        return true;
    }
    Over over() const { return overLimit; }
    bool isSequential() const override { return true; }

protected:
    // Counts each block before handing it on. The block that crosses a limit is answered with -1
    // and not delivered, so a part goes over by no more than one read.
    qint64 readData(char *data, qint64 size) override
    {
        const qint64 got = part.read(data, size);
        if (got <= 0)
            return got;
        unpacked += got;
        unpackedInAll += got;
        if (unpacked > limit || unpackedInAll > limitInAll)
            overLimit = Over::Limit;
        else if (unpacked > ratioLimit)
            overLimit = Over::Ratio;
        return overLimit == Over::None ? got : -1;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QuaZipFile part;
    qint64 limit;
    qint64 ratioLimit = 0;
    qint64 unpacked = 0;
    // Refers to the archive's own total, so the count goes on from part to part; the archive has
    // to outlive this object.
    qint64 &unpackedInAll;
    qint64 limitInAll;
    Over overLimit = Over::None;
};

struct Cell
{
    // The cell's "t" attribute as written. With "s" the value is an index into the shared strings;
    // empty or "n" means a number.
    QString type;
    // An index into the list that styleKinds() builds; 0 when the cell names no style.
    int style = 0;
    QString value;
};

// The cells of rows 1 to 6 by row and column, each as the sheet holds it.
using SheetCells = QMap<int, QMap<int, Cell>>;

class WorkbookArchive
{
public:
    WorkbookArchive(const QString &path, qint64 limit)
        : zip(path)
        , limit(limit)
        , fileSize(QFileInfo(path).size())
    {
        if (!zip.open(QuaZip::mdUnzip))
            throw SpreadsheetError(kNotZipped);
    }

    // Besides answering, this makes the part the archive's current file, which parse() relies on.
    // Upper and lower case in the name are treated alike.
    bool has(const QString &name) { return zip.setCurrentFile(name, QuaZip::csInsensitive); }

    // Streams the part through `visit`, which answers false once it has read enough.
    void parse(const QString &name, const std::function<bool(QXmlStreamReader &)> &visit)
    {
        if (!has(name))
            throw SpreadsheetError(QStringLiteral("the workbook has no part %1").arg(name));
        // A QuaZipFile made from a QuaZip opens the archive's current file, the one has() has just
        // selected, so nothing may select another part in between.
        CountedPart part(zip, limit, unpackedInAll, limit);
        if (!part.openPart(fileSize))
            throw SpreadsheetError(QStringLiteral("the workbook part %1 cannot be read").arg(name));
        QXmlStreamReader xml(&part);
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            // Refused at the declaration, before any element is visited, so no entity it defines
            // is ever expanded into the text.
            if (token == QXmlStreamReader::DTD)
                throw SpreadsheetError(QStringLiteral("the workbook declares a document type"));
            // A visitor that has read enough ends the part here: the rest is not unpacked, and
            // damage further on goes unnoticed.
            if (token == QXmlStreamReader::StartElement && !visit(xml))
                return;
        }
        // The limits are asked about before the XML error. A refused read also leaves the document
        // unfinished, and reporting that first would call the part damaged and hide the real
        // cause.
        if (part.over() == CountedPart::Over::Limit)
            throw SpreadsheetError(QStringLiteral("The workbook is too large to read: it unpacks "
                                                  "to more than %1 MB")
                                       .arg(limit / (1024 * 1024)));
        if (part.over() == CountedPart::Over::Ratio)
            throw SpreadsheetError(QStringLiteral("the workbook part %1 unpacks to more than %2 "
                                                  "times its size in the file")
                                       .arg(name)
                                       .arg(kMaxUnpackRatio));
        if (xml.hasError())
            throw SpreadsheetError(
                QStringLiteral("the workbook part %1 is damaged: %2").arg(name, xml.errorString()));
    }

private:
    QuaZip zip;
    qint64 limit;
    qint64 fileSize;
    // Never reset, so a later part has only what the earlier ones left of the limit.
    qint64 unpackedInAll = 0;
};

struct WorkbookInfo
{
    QStringList sheetNames;
    QString firstSheetRelation;
    bool date1904 = false;
};

bool isTrue(QStringView flag)
{
    return flag == u"1" || flag == u"true";
}

WorkbookInfo workbookInfo(WorkbookArchive &archive)
{
    WorkbookInfo info;
    archive.parse(QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader &xml) {
        if (xml.name() == u"workbookPr")
            info.date1904 = isTrue(xml.attributes().value(QLatin1String("date1904")));
        if (xml.name() == u"sheet") {
            if (info.sheetNames.isEmpty()) {
                // The relation is in an attribute such as r:id, whose prefix is up to the file, so
                // it is matched by its local name; "sheetId" is another name and does not match.
                for (const QXmlStreamAttribute &a : xml.attributes())
                    if (a.name() == u"id")
                        info.firstSheetRelation = a.value().toString();
            }
            info.sheetNames.append(xml.attributes().value(QLatin1String("name")).toString());
        }
        return true;
    });
    return info;
}

// A target is relative to xl/ unless it starts with a slash: "worksheets/sheet2.xml" becomes
// "xl/worksheets/sheet2.xml", while "/xl/worksheets/sheet2.xml" only loses its slash, as archive
// names have none. Without a matching relation the usual name of the first sheet is tried.
QString firstSheetPart(WorkbookArchive &archive, const QString &relation)
{
    QString target;
    archive.parse(QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader &xml) {
        if (xml.name() == u"Relationship"
            && xml.attributes().value(QLatin1String("Id")) == relation)
            target = xml.attributes().value(QLatin1String("Target")).toString();
        return target.isEmpty();
    });
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return target.isEmpty() ? QStringLiteral("xl/worksheets/sheet1.xml")
                            : QStringLiteral("xl/") + target;
}

// Judges by the letters of the format code. An "m" can be a month or a minute, so it is asked
// about last: "yyyy-mm" is a date by its y, "mm:ss" a time by its s, and "mmm" alone a date.
// "0.00" has none of the letters and stays a number.
Serial kindOfCustomFormat(QString code)
{
    // Matches quoted text, escaped characters and bracketed sections, whose letters are not part
    // of the pattern: without this, "[Red]0.00" would pass for a date because of its d.
    static const QRegularExpression literals(QStringLiteral("\"[^\"]*\"|\\\\.|\\[[^\\]]*\\]"));
    code = code.remove(literals).toLower();
    if (code.contains(QLatin1Char('d')) || code.contains(QLatin1Char('y')))
        return Serial::DateTime;
    if (code.contains(QLatin1Char('h')) || code.contains(QLatin1Char('s')))
        return Serial::Time;
    return code.contains(QLatin1Char('m')) ? Serial::DateTime : Serial::Number;
}

// Built-in formats are known by number alone and normally have no numFmt element, so styleKinds()
// asks here for an id the file does not define.
Serial kindOfBuiltInFormat(int id)
{
    if ((id >= 14 && id <= 17) || id == 22)
        return Serial::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return Serial::Time;
    return Serial::Number;
}

// How each cell style shows a number, by style index.
QList<Serial> styleKinds(WorkbookArchive &archive)
{
    QList<Serial> kinds;
    // The styles part may be absent; the empty list then makes textOf() treat every number as a
    // plain one.
    if (!archive.has(QStringLiteral("xl/styles.xml")))
        return kinds;
    QHash<int, Serial> custom;
    // xf elements also stand under cellStyleXfs. A cell's style counts only those under cellXfs,
    // so taking in the others would shift every index.
    bool inCellFormats = false;
    archive.parse(QStringLiteral("xl/styles.xml"), [&](QXmlStreamReader &xml) {
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"numFmt")
            custom.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                kindOfCustomFormat(attributes.value(QLatin1String("formatCode")).toString()));
        else if (xml.name() == u"cellXfs")
            inCellFormats = true;
        else if (xml.name() == u"cellStyles" || xml.name() == u"dxfs")
            inCellFormats = false;
        else if (xml.name() == u"xf" && inCellFormats) {
            const int id = attributes.value(QLatin1String("numFmtId")).toInt();
            // The format definitions come before cellXfs in the part, so custom is already filled.
            // A definition in the file wins over the built-in meaning of the same id.
            kinds.append(custom.value(id, kindOfBuiltInFormat(id)));
        }
        return true;
    });
    return kinds;
}

// The columns a sheet can have (A to XFD). A cell past them is left out, so neither a forged
// reference nor a run of cells without one can make a row of millions of cells.
constexpr int kColumns = 16384;

// "AB12" -> column 27 (from 0); kColumns past the last column.
int columnOf(QStringView reference)
{
    // Counts in base 26 with A as 1: "AB" is 1 * 26 + 2 = 28, less one is 27, and "XFD" reaches
    // 16384 and gives 16383, the last column. A reference without letters gives -1, which
    // sheetCells() leaves out.
    int column = 0;
    for (QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
        // Tested after each letter, so a long run of letters cannot overflow the number.
        if (column > kColumns)
            return kColumns;
    }
    return column - 1;
}

// The text of an element with rich-text runs joined, phonetic hints left out.
QString joinedText(QXmlStreamReader &xml)
{
    // Called on the start of an element, and returns on its matching end so that the caller's loop
    // carries on behind it. Runs "Ab" and "c" give "Abc". If the input breaks off, the loop ends
    // as well and parse() reports the error.
    const QString element = xml.name().toString();
    QString text;
    int phoneticDepth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement && xml.name() == u"rPh")
            ++phoneticDepth;
        else if (token == QXmlStreamReader::EndElement && xml.name() == u"rPh")
            --phoneticDepth;
        else if (token == QXmlStreamReader::StartElement && xml.name() == u"t" && !phoneticDepth)
            text += xml.readElementText();
        else if (token == QXmlStreamReader::EndElement && xml.name() == element)
            break;
    }
    return text;
}

SheetCells sheetCells(WorkbookArchive &archive, const QString &part)
{
    SheetCells cells;
    const int lastRow = SpreadsheetSample::kSampleRows + 1;
    int row = 0;
    int column = -1;
    // The cell that a following v or is element belongs to; null at the start of a row and for a
    // cell left out. It points into the map, whose entries stay in place when others are added.
    Cell *cell = nullptr;
    archive.parse(part, [&](QXmlStreamReader &xml) {
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"row") {
            const int numbered = attributes.value(QLatin1String("r")).toInt();
            // A row without a number follows the one before it.
            row = numbered > 0 ? numbered : row + 1;
            column = -1;
            cell = nullptr;
            // The first row past the sample ends the part, so a long sheet is not unpacked to its
            // end. This counts on rows standing in ascending order.
            return row <= lastRow;
        }
        if (xml.name() == u"c") {
            const QStringView reference = attributes.value(QLatin1String("r"));
            // A cell without a reference stands right after the one before it. The cap holds the
            // column at kColumns, so all further cells of such a run are left out too.
            column = reference.isEmpty() ? std::min(column + 1, kColumns) : columnOf(reference);
            cell = column >= 0 && column < kColumns ? &cells[row][column] : nullptr;
            if (cell) {
                cell->type = attributes.value(QLatin1String("t")).toString();
                cell->style = attributes.value(QLatin1String("s")).toInt();
            }
        } else if (cell && xml.name() == u"v") {
            cell->value = xml.readElementText();
        } else if (cell && xml.name() == u"is") {
            cell->value = joinedText(xml);
        }
        return true;
    });
    return cells;
}

using SharedStrings = QHash<int, QString>;

// The shared strings the sampled cells use, by index, read up to the highest of them; the
// strings between are passed over, not kept.
SharedStrings sharedStrings(WorkbookArchive &archive, const SheetCells &cells)
{
    QSet<int> used;
    for (const QMap<int, Cell> &row : cells)
        for (const Cell &cell : row)
            if (cell.type == u"s")
                used.insert(cell.value.toInt());
    SharedStrings strings;
    // With no string cells the part is not asked for, so a workbook without it can still be read;
    // parse() would throw for the missing part.
    if (used.isEmpty())
        return strings;
    const int highest = *std::max_element(used.cbegin(), used.cend());
    int index = 0;
    archive.parse(QStringLiteral("xl/sharedStrings.xml"), [&](QXmlStreamReader &xml) {
        // The children of a string that was passed over arrive here as well and must not advance
        // the index.
        if (xml.name() != u"si")
            return true;
        if (used.contains(index))
            strings.insert(index, joinedText(xml));
        // If the cells use strings 2 and 7, reading stops after the eighth string, with two kept.
        return ++index <= highest;
    });
    return strings;
}

QString textOf(
    const Cell &cell, const SharedStrings &strings, const QList<Serial> &kinds, bool date1904)
{
    // An index the strings do not have gives an empty text.
    if (cell.type == u"s")
        return SpreadsheetCellText::trimmed(strings.value(cell.value.toInt()));
    if (cell.type == u"b")
        return cell.value == u"1" ? QStringLiteral("true") : QStringLiteral("false");
    // The first 19 characters hold the date and the time to the second; a fraction or a zone after
    // them is dropped.
    if (cell.type == u"d")
        return SpreadsheetCellText::isoDateTime(cell.value.left(19).replace(u'T', u' '));
    // Types such as "str", "inlineStr" and "e" already hold their text in the value, so it must
    // not be converted even if it looks like a number.
    if (cell.value.isEmpty() || (!cell.type.isEmpty() && cell.type != u"n"))
        return SpreadsheetCellText::trimmed(cell.value);
    bool isNumber = false;
    const double value = cell.value.toDouble(&isNumber);
    if (!isNumber)
        return SpreadsheetCellText::trimmed(cell.value);
    // A style index outside the list counts as a plain number.
    return SpreadsheetCellText::serial(value, kinds.value(cell.style, Serial::Number), date1904);
}

} // namespace

SpreadsheetSample XlsxSampleReader::read(const QString &path, qint64 unpackLimit)
{
    WorkbookArchive archive(path, unpackLimit);
    // Stands outside the try block because until it returns there are no sheet names to attach to
    // an error.
    const WorkbookInfo info = workbookInfo(archive);
    if (info.sheetNames.isEmpty())
        return SpreadsheetSample();
    try {
        const QList<Serial> kinds = styleKinds(archive);
        const SheetCells cells
            = sheetCells(archive, firstSheetPart(archive, info.firstSheetRelation));
        const SharedStrings strings = sharedStrings(archive, cells);
        QList<QStringList> rows;
        const int lastRow = cells.isEmpty() ? 0 : std::min(cells.lastKey(), 6);
        // Goes by row number, not by the rows found, so a row without cells becomes an empty list
        // and those after it keep their places.
        for (int row = 1; row <= lastRow; ++row) {
            const QMap<int, Cell> rowCells = cells.value(row);
            // Reaches to the highest column in use, and the gaps stay empty: cells in A and D give
            // four texts, the middle two empty.
            QStringList texts(rowCells.isEmpty() ? 0 : rowCells.lastKey() + 1);
            for (auto it = rowCells.cbegin(); it != rowCells.cend(); ++it)
                texts[it.key()] = textOf(it.value(), strings, kinds, info.date1904);
            rows.append(texts);
        }
        return SpreadsheetSample::ofWorkbookRows(info.sheetNames, rows);
    } catch (const SpreadsheetError &error) {
        throw SpreadsheetError(QString::fromUtf8(error.what()), info.sheetNames);
    }
}

} // namespace torvane
