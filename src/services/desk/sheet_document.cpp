/*
 * Keeps empty text out of the map, so a cleared cell and one never filled both read back as an
 * empty string.
 */
#include "services/desk/sheet_document.h"

namespace torvane {

void SheetDocument::setCell(const QString &address, const QString &text)
{
    if (text.isEmpty())
        cells.remove(address);
    else
        cells.set(address, text);
}

QString SheetDocument::cell(const QString &address) const
{
    const QString *text = cells.find(address);
    return text ? *text : QString();
}

} // namespace torvane
