#include "services/imports/csv_sample_reader.h"

#include "core/csv.h"
#include "services/imports/spreadsheet_cell_text.h"
#include "services/imports/spreadsheet_error.h"

#include <QFile>

namespace torvane {

namespace {

QStringList trimmedCells(const QStringList &cells)
{
    QStringList trimmed;
    trimmed.reserve(cells.size());
    for (const QString &cell : cells)
        trimmed.append(SpreadsheetCellText::trimmed(cell));
    return trimmed;
}

} // namespace

SpreadsheetSample CsvSampleReader::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SpreadsheetError(file.errorString());
    QList<QStringList> records;
    try {
        records = Csv::readFirst(
            file, 1 + SpreadsheetSample::kSampleRows, kMaxSampleBytes, Csv::BlankLines::Keep);
    } catch (const CsvError &error) {
        throw SpreadsheetError(QString::fromUtf8(error.what()));
    }
    SpreadsheetSample sample;
    if (records.isEmpty())
        return sample;
    sample.headers = trimmedCells(records.first());
    for (qsizetype r = 1; r < records.size() && r <= SpreadsheetSample::kSampleRows; ++r)
        sample.rows.append(trimmedCells(records[r]));
    return sample;
}

} // namespace torvane
