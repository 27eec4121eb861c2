#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace torvane {

// Writes small .xlsx workbooks for tests: the sheets' names and the first sheet's
// <sheetData> content as XML, with optional shared strings and custom number formats.
class WorkbookFile
{
public:
    struct Parts
    {
        QStringList sheetNames {QStringLiteral("Sheet1")};
        QByteArray firstSheetData;
        QStringList sharedStrings;
        // numFmtId of each cell style, by style index; custom codes as (id, formatCode).
        QList<int> styleFormats;
        QList<QPair<int, QString>> customFormats;
        bool date1904 = false;
    };

    static void write(const QString &path, const Parts &parts);
    // Any archive entries, as given.
    static void writeEntries(const QString &path, const QList<QPair<QString, QByteArray>> &entries);
};

} // namespace torvane
