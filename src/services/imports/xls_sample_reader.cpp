#include "services/imports/xls_sample_reader.h"

#include "services/imports/spreadsheet_cell_text.h"
#include "services/imports/spreadsheet_error.h"

#include <QFile>

#include <freexl.h>

#include <algorithm>
#include <memory>

namespace torvane {

namespace {

struct WorkbookClose
{
    void operator()(const void *handle) const { freexl_close(handle); }
};
using Workbook = std::unique_ptr<const void, WorkbookClose>;

const QString kNotXls = QStringLiteral("the file is not a readable .xls workbook");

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

QStringList sheetNamesOf(const void *workbook)
{
    unsigned int count = 0;
    if (freexl_get_info(workbook, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw SpreadsheetError(kNotXls);
    QStringList names;
    for (unsigned short index = 0; index < count; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(workbook, index, &name) != FREEXL_OK)
            throw SpreadsheetError(kNotXls);
        names.append(QString::fromUtf8(name));
    }
    return names;
}

} // namespace

SpreadsheetSample XlsSampleReader::read(const QString &path)
{
    const void *handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    Workbook workbook(handle);
    if (opened != FREEXL_OK)
        throw SpreadsheetError(kNotXls);
    const QStringList names = sheetNamesOf(workbook.get());
    if (names.isEmpty())
        return SpreadsheetSample();
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(workbook.get(), 0) != FREEXL_OK
        || freexl_worksheet_dimensions(workbook.get(), &rows, &columns) != FREEXL_OK)
        throw SpreadsheetError(kNotXls, names);
    QList<QStringList> sheetRows;
    const unsigned int read = std::min(rows, unsigned(SpreadsheetSample::kSampleRows + 1));
    for (unsigned int row = 0; row < read; ++row) {
        QStringList cells;
        for (unsigned short column = 0; column < columns; ++column)
            cells.append(cellText(workbook.get(), row, column));
        sheetRows.append(cells);
    }
    return SpreadsheetSample::ofWorkbookRows(names, sheetRows);
}

} // namespace torvane
