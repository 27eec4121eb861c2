/*
 * Builds the XML parts of a small workbook as strings and zips them into one .xlsx file. write()
 * makes the parts from a Parts value and hands them to writeEntries(), which can also be called
 * directly to store entries of any content. The sheets hang together by number: the nth name gets
 * r:id "rIdn" in the workbook part, the relationships part maps that id to sheetn.xml, and write()
 * stores an entry of that name. Change the numbering in one place and the others must follow.
 */
#include "support/workbook_file.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <stdexcept>

namespace torvane {

namespace {

QByteArray escaped(const QString &text)
{
    // Turns <, >, & and the double quote into entities. A single quote is left alone, so
    // attributes that take this text must stay in double quotes.
    return text.toHtmlEscaped().toUtf8();
}

QByteArray workbookXml(const WorkbookFile::Parts &parts)
{
    QByteArray xml
        = "<?xml version=\"1.0\"?><workbook "
          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    xml += parts.date1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>";
    xml += "<sheets>";
    // Ids count from 1 while the list counts from 0, so the first sheet is sheetId 1 and rId1.
    for (qsizetype i = 0; i < parts.sheetNames.size(); ++i)
        xml += "<sheet name=\"" + escaped(parts.sheetNames[i]) + "\" sheetId=\""
            + QByteArray::number(i + 1) + "\" r:id=\"rId" + QByteArray::number(i + 1) + "\"/>";
    return xml + "</sheets></workbook>";
}

QByteArray relationsXml(const WorkbookFile::Parts &parts)
{
    QByteArray xml = "<?xml version=\"1.0\"?><Relationships "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (qsizetype i = 0; i < parts.sheetNames.size(); ++i)
        xml += "<Relationship Id=\"rId" + QByteArray::number(i + 1)
            + "\" Type=\"worksheet\" Target=\"worksheets/sheet" + QByteArray::number(i + 1)
            + ".xml\"/>";
    return xml + "</Relationships>";
}

QByteArray stylesXml(const WorkbookFile::Parts &parts)
{
    QByteArray xml
        = "<?xml version=\"1.0\"?><styleSheet "
          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><numFmts>";
    for (const auto &[id, code] : parts.customFormats)
        xml += "<numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\"" + escaped(code)
            + "\"/>";
    // A cell's s attribute counts within cellXfs, so the record in cellStyleXfs takes up no index.
    // The fixed first xf holds index 0, which puts styleFormats[0] at s="1".
    xml += "</numFmts><cellStyleXfs><xf numFmtId=\"14\"/></cellStyleXfs><cellXfs><xf "
           "numFmtId=\"0\"/>";
    for (int id : parts.styleFormats)
        xml += "<xf numFmtId=\"" + QByteArray::number(id) + "\"/>";
    return xml + "</cellXfs></styleSheet>";
}

QByteArray sharedStringsXml(const QStringList &strings)
{
    QByteArray xml = "<?xml version=\"1.0\"?><sst "
                     "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    // Cells refer to these by position from 0, so order and duplicates are kept. The xml:space
    // attribute keeps blanks at the ends of a text.
    for (const QString &text : strings)
        xml += "<si><t xml:space=\"preserve\">" + escaped(text) + "</t></si>";
    return xml + "</sst>";
}

QByteArray sheetXml(const QByteArray &data)
{
    // The data goes in unescaped, since it is XML already: the caller must pass well-formed row
    // elements.
    return "<?xml version=\"1.0\"?><worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        + data + "</sheetData></worksheet>";
}

} // namespace

void WorkbookFile::write(const QString &path, const Parts &parts)
{
    QList<QPair<QString, QByteArray>> entries {
        {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>"},
        {"xl/workbook.xml", workbookXml(parts)},
        {"xl/_rels/workbook.xml.rels", relationsXml(parts)},
        {"xl/styles.xml", stylesXml(parts)},
        {"xl/sharedStrings.xml", sharedStringsXml(parts.sharedStrings)},
    };
    // The first sheet alone takes the caller's data; later ones get a single cell holding "x".
    // With no sheet names no sheet is written, and firstSheetData goes unused.
    for (qsizetype i = 0; i < parts.sheetNames.size(); ++i)
        entries.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
            sheetXml(i == 0 ? parts.firstSheetData
                            : QByteArray("<row r=\"1\"><c r=\"A1\" "
                                         "t=\"inlineStr\"><is><t>x</t></is>"
                                         "</c></row>"))});
    writeEntries(path, entries);
}

void WorkbookFile::writeEntries(
    const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        throw std::runtime_error("cannot create the workbook");
    for (const auto &[name, bytes] : entries) {
        QuaZipFile entry(&zip);
        // write() returns the number of bytes taken, or -1 on error, so the comparison catches a
        // short write as well as a failed one.
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name))
            || entry.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write the workbook");
        // A zip takes one open entry at a time, so this one is closed before the next is opened.
        entry.close();
    }
    // Closing writes the archive's central directory, by which readers find the entries.
    zip.close();
}

} // namespace torvane
