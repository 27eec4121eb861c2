#pragma once

#include "services/desk/cell_style.h"
#include "services/desk/sheet_ordered_map.h"

#include <QString>

namespace torvane {

// One sheet: only the non-empty cells are kept, by address, so its size follows the filled
// cells and not the grid.
struct SheetDocument
{
    static constexpr int kMaxRows = 1000000;
    static constexpr int kMaxColumns = 100;

    SheetOrderedMap<QString> cells;
    SheetOrderedMap<CellStyle> styles;
    QString sheetName = QStringLiteral("New Sheet");
    int rows = kMaxRows;
    int columns = kMaxColumns;
    bool darkTheme = false;
    double zoom = 1.0;

    // An empty text removes the cell; any other text is kept as typed.
    void setCell(const QString &address, const QString &text);
    QString cell(const QString &address) const;
};

} // namespace torvane
