/*
 * Turns an .xls workbook into one JSON answer, with freexl supplying the sheet names, the
 * dimensions and the cell values. The file is then read a second time as a compound file, and the
 * true/false cells found in its workbook stream take precedence over freexl's numbers. A failure
 * before the names are complete answers with the error alone; a failure to select or measure the
 * first sheet keeps the names beside the error. A single cell that cannot be read only becomes an
 * empty text.
 */
#include "services/imports/xls_workbook_reader.h"

#include "services/imports/spreadsheet_cell_text.h"
#include "services/imports/spreadsheet_sample.h"
#include "services/imports/xls_compound_file.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <freexl.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace torvane {

namespace {

constexpr int kRows = SpreadsheetSample::kSampleRows + 1;
constexpr unsigned int kMaxSheets = std::numeric_limits<unsigned short>::max() + 1U;

// Closes the workbook on every way out of sampleJson(), the early error answers included.
struct WorkbookClose
{
    void operator()(const void *handle) const { freexl_close(handle); }
};
using Workbook = std::unique_ptr<const void, WorkbookClose>;

using Cell = std::pair<int, int>; // row, column

// The first sheet's true/false cells among the rows read: freexl gives them as the numbers 1
// and 0, so they are looked up in the workbook stream itself.
QHash<Cell, bool> booleanCells(const QByteArray &stream)
{
    constexpr quint16 kBoundSheet = 0x0085;
    constexpr quint16 kBoolErr = 0x0205;
    constexpr quint16 kEndOfFile = 0x000A;
    // Walks the records from an offset until visit answers false or a record would run past the
    // stream. A record is a 16-bit type, a 16-bit size and then that many bytes, so one at 100
    // with size 8 is followed by one at 112.
    const auto records = [&stream](qsizetype from, const auto &visit) {
        for (qsizetype at = from; at + 4 <= stream.size();) {
            const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
            const quint16 size = qFromLittleEndian<quint16>(stream.constData() + at + 2);
            if (at + 4 + size > stream.size()
                || !visit(type, QByteArrayView(stream).sliced(at + 4, size)))
                return;
            at += 4 + size;
        }
    };
    // The first bound-sheet record begins with the offset of the first sheet in this same stream;
    // -1 means none was met before the end of the workbook's own records.
    qsizetype sheet = -1;
    records(0, [&](quint16 type, QByteArrayView data) {
        if (type == kBoundSheet && data.size() >= 4)
            sheet = qFromLittleEndian<quint32>(data.data());
        return sheet < 0 && type != kEndOfFile;
    });
    // Rows and columns count from 0, as in the loop of sampleJson() that looks them up.
    QHash<Cell, bool> cells;
    // Offset 0 is where the workbook's own records start, so it cannot be a sheet.
    if (sheet <= 0)
        return cells;
    records(sheet, [&](quint16 type, QByteArrayView data) {
        // Byte 6 holds the value and byte 7 says what it is: 0 for true/false, anything else for
        // an error code. Error cells are left to cellText().
        if (type == kBoolErr && data.size() >= 8 && data[7] == 0) {
            const int row = qFromLittleEndian<quint16>(data.data());
            if (row < kRows)
                cells.insert({row, qFromLittleEndian<quint16>(data.data() + 2)}, data[6] != 0);
        }
        return type != kEndOfFile;
    });
    return cells;
}

// A cell that freexl cannot give, or whose type is not listed here, is an empty text, so the row
// keeps its columns.
QString cellText(const void *workbook, unsigned int row, unsigned short column)
{
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(workbook, row, column, &cell) != FREEXL_OK)
        return QString();
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return SpreadsheetCellText::number(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return SpreadsheetCellText::trimmed(QString::fromUtf8(cell.value.text_value));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        return SpreadsheetCellText::isoDateTime(QString::fromUtf8(cell.value.text_value));
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    default:
        return QString();
    }
}

QByteArray answer(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray notReadable()
{
    return answer({{QStringLiteral("error"), QStringLiteral("not a readable .xls workbook")}});
}

} // namespace

QByteArray XlsWorkbookReader::sampleJson(const QString &path)
{
    const void *handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    // Takes the handle before the result is tested, so whatever a failed open left in it is closed
    // too; a null handle is never passed to the closer.
    Workbook workbook(handle);
    if (opened != FREEXL_OK)
        return notReadable();
    unsigned int count = 0;
    // The library numbers sheets in 16 bits, so it cannot name the sheets of a larger count.
    if (freexl_get_info(workbook.get(), FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK
        || count > kMaxSheets)
        return notReadable();
    QJsonArray names;
    for (unsigned int index = 0; index < count; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(workbook.get(), static_cast<unsigned short>(index), &name)
            != FREEXL_OK)
            return notReadable();
        names.append(QString::fromUtf8(name));
    }
    QJsonArray rows;
    // A workbook without sheets skips this and answers with two empty lists, which XlsSampleReader
    // turns into an empty sample.
    if (count > 0) {
        unsigned int height = 0;
        unsigned short width = 0;
        if (freexl_select_active_worksheet(workbook.get(), 0) != FREEXL_OK
            || freexl_worksheet_dimensions(workbook.get(), &height, &width) != FREEXL_OK)
            return answer({{QStringLiteral("sheetNames"), names},
                {QStringLiteral("error"), QStringLiteral("not a readable .xls workbook")}});
        // This second reading only refines the cells. If the file does not open or has no such
        // stream, booleanCells() gets no bytes and finds nothing, and true/false cells keep
        // freexl's 1 and 0.
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const QHash<Cell, bool> booleans
            = booleanCells(XlsCompoundFile(bytes)
                               .stream({QStringLiteral("Workbook"), QStringLiteral("Book")})
                               .value_or(QByteArray()));
        for (unsigned int row = 0; row < std::min(height, unsigned(kRows)); ++row) {
            QJsonArray cells;
            for (unsigned short column = 0; column < width; ++column) {
                const auto flag = booleans.constFind({int(row), int(column)});
                cells.append(flag != booleans.constEnd()
                        ? (*flag ? QStringLiteral("true") : QStringLiteral("false"))
                        : cellText(workbook.get(), row, column));
            }
            rows.append(cells);
        }
    }
    return answer({{QStringLiteral("sheetNames"), names}, {QStringLiteral("rows"), rows}});
}

} // namespace torvane
