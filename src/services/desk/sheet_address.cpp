/*
 * Turns zero-based indexes into a cell's address; a negative column yields no letters.
 */
#include "services/desk/sheet_address.h"

namespace torvane {

QString SheetAddress::columnLetters(int column)
{
    QString letters;
    // Subtracting 1 makes up for there being no zero letter: 27 gives "B", then 27 / 26 - 1 = 0
    // gives "A", so "AB".
    for (int n = column; n >= 0; n = n / 26 - 1)
        letters.prepend(QChar(u'A' + n % 26));
    return letters;
}

QString SheetAddress::of(int row, int column)
{
    return columnLetters(column) + QString::number(row + 1);
}

} // namespace torvane
