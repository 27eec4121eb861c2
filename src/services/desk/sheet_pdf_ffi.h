#pragma once

#include "services/desk/sheet_ordered_map.h"

#include <QString>

#include <optional>

namespace torvane {

// The sheet function of our PDF engine (libpdf_engine.so beside the executable), loaded by
// absolute path on first use and kept once found; a missing library is looked for again at the
// next export.
class SheetPdfFFI
{
public:
    // True when the library is loaded and both of its functions are found.
    static bool initialize();
    // Writes the cells, in the map's own order, as a PDF at `outputPath`; nothing on success,
    // else the reason.
    static std::optional<QString> exportSheetToPdf(const SheetOrderedMap<QString> &cells,
        int columns, const QString &company, const QString &outputPath, int rows,
        const QString &sheetName);

    // Where the library is looked for; empty: the application's folder. For tests.
    static void setLibraryFolder(const QString &folder);
};

} // namespace torvane
