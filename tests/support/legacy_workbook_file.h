#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace torvane {

// Writes small legacy (.xls) workbooks for tests: a compound file holding one BIFF8 workbook
// stream, with the first sheet's cells (a text, a number or a true/false value each) and the
// other sheets empty.
class LegacyWorkbookFile
{
public:
    struct Cell
    {
        int row;
        int column;
        QVariant value; // QString, double or bool
    };

    static void write(const QString &path, const QStringList &sheetNames, const QList<Cell> &cells);
    // The compound file around any stream bytes named "Workbook".
    static QByteArray compoundFile(const QByteArray &stream);
};

} // namespace torvane
