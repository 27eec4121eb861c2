#pragma once

#include <QByteArray>
#include <QString>

namespace torvane {

// Reads a legacy .xls workbook with libfreexl, which can be made to read past its buffers by a
// crafted file: it runs only inside the short-lived torvane-xls-reader process, never in the
// application's. Its answer is one JSON object: "sheetNames" and "rows" (the first sheet's
// first rows, each cell as the import shows it), or "error".
class XlsWorkbookReader
{
public:
    static QByteArray sampleJson(const QString &path);
};

} // namespace torvane
