#pragma once

#include "services/desk/sheet_document.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace torvane {

// The ".kbz" sheet file: one compact UTF-8 JSON object whose members keep a fixed order, with
// the cells and styles in the sheet's own order.
//
// Reading checks the whole file before anything is taken from it, so a file that fails
// part-way leaves the open sheet as it was. Failures raise std::runtime_error with the reason.
class SheetFile
{
public:
    static QByteArray encode(
        const SheetDocument &sheet, const QString &company, const QDateTime &savedAt);
    // The sheet the file describes; `current` lends its styles when the file has none.
    static SheetDocument decode(const QByteArray &text, const SheetDocument &current);

    static void save(const QString &path, const SheetDocument &sheet, const QString &company);
    static SheetDocument load(const QString &path, const SheetDocument &current);
};

} // namespace torvane
