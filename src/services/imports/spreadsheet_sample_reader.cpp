/*
 * Picks the sample reader by the file name's ending, in any letter case, without looking at the
 * content. Any other ending gives an empty sample rather than an error. Both workbook readers get
 * the same unpack limit.
 */
#include "services/imports/spreadsheet_sample_reader.h"

#include "core/installation_settings.h"
#include "services/imports/csv_sample_reader.h"
#include "services/imports/xls_sample_reader.h"
#include "services/imports/xlsx_sample_reader.h"

namespace torvane {

SpreadsheetSample SpreadsheetSampleReader::read(const QString &path)
{
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return CsvSampleReader::read(path);
    if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return XlsxSampleReader::read(path, unpackLimit());
    if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return XlsSampleReader::read(path, unpackLimit());
    return SpreadsheetSample();
}

qint64 SpreadsheetSampleReader::unpackLimit()
{
    bool ok = false;
    const qint64 megabytes
        = InstallationSettings::value(QStringLiteral("import_unpack_limit_mb")).toLongLong(&ok);
    // A setting of 64 gives 67108864 bytes; one that is no number, zero or negative falls back to
    // the default.
    return ok && megabytes > 0 ? megabytes * 1024 * 1024 : XlsxSampleReader::kDefaultUnpackLimit;
}

} // namespace torvane
