#include "paint_home.h"

#include "services/desk/sheet_address.h"
#include "services/desk/sheet_file.h"
#include "ui/desk/sheet_grid.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A sheet of 100,000 filled cells (1,000 rows by 100 columns).
// Goals: the .kbz file saves and loads in 1 s each; a scroll step remakes the window of line
// edits in 10 ms.
namespace {

using namespace torvane;

SheetDocument filledSheet()
{
    SheetDocument sheet;
    for (int r = 0; r < 1000; ++r)
        for (int c = 0; c < 100; ++c)
            sheet.setCell(SheetAddress::of(r, c), QStringLiteral("cell %1 ₹").arg(r * 100 + c));
    return sheet;
}

void saveSheetFile(benchmark::State &state)
{
    const SheetDocument sheet = filledSheet();
    QTemporaryDir folder;
    const QString path = folder.filePath("bench.kbz");
    for (auto _ : state)
        SheetFile::save(path, sheet, QStringLiteral("Bench Traders"));
}
BENCHMARK(saveSheetFile)->Unit(benchmark::kMillisecond);

void loadSheetFile(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("bench.kbz");
    SheetFile::save(path, filledSheet(), QStringLiteral("Bench Traders"));
    const SheetDocument current;
    for (auto _ : state)
        benchmark::DoNotOptimize(SheetFile::load(path, current).cells.size());
}
BENCHMARK(loadSheetFile)->Unit(benchmark::kMillisecond);

void scrollStep(benchmark::State &state)
{
    SheetDocument sheet = filledSheet();
    SheetGrid grid(sheet);
    grid.resize(1366, 700);
    grid.show();
    // Painting starts once the window is on show.
    QCoreApplication::processEvents();
    int offset = 0;
    for (auto _ : state) {
        offset = (offset + SheetGrid::kRowHeight) % (900 * SheetGrid::kRowHeight);
        grid.verticalScrollBar()->setValue(offset);
        // The grid paints its cells, so a step is not done until they are painted.
        grid.viewport()->repaint();
    }
}
BENCHMARK(scrollStep)->Unit(benchmark::kMillisecond);

const bool kOffscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
const torvane::bench::PaintHome kHome;

} // namespace

BENCHMARK_MAIN();
