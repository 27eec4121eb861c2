#pragma once

#include <QString>

namespace torvane {

// Cell addresses of the sheet: bijective base-26 letters (A … Z, AA … ZZ, AAA …) and the
// one-based row, so row 0, column 0 is "A1".
class SheetAddress
{
public:
    static QString columnLetters(int column);
    static QString of(int row, int column);
};

} // namespace torvane
