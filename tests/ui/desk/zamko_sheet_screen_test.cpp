/*
 * Exercises the sheet screen with real clicks, keys and scrolling, and reads back labels, stored
 * cells and painted pixels. Each test builds a SheetScreenWindow, which pushes the screen and
 * answers its file dialogs with chosenPath. The grid shows a window onto a large sheet: cells are
 * painted, and one line edit moves to whichever cell is being edited. Tests therefore check three
 * things against each other: the sheet's data, the editor and the pixels. Save, open and export
 * end with a signal, which pressAndWait awaits.
 */
#include "ui/desk/zamko_sheet_screen.h"

#include "services/desk/sheet_address.h"
#include "services/desk/sheet_file.h"
#include "services/desk/sheet_pdf_ffi.h"
#include "support/pdf_pages.h"
#include "support/sheet_window.h"
#include "ui/desk/sheet_grid.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace torvane {
namespace {

// Holds the window, a temporary folder and the screen under test. Rows and columns passed to its
// helpers count from 0, so row 2, column 1 is B3.
struct SheetScreenWindow
{
    test::SheetWindow ui;
    QTemporaryDir folder;
    // Read when a dialog is asked for, not when the screen is built, so a test sets it just before
    // the press that needs it.
    QString chosenPath;
    ZamkoSheetScreen *screen = nullptr;

    explicit SheetScreenWindow(const Row &organization = {{"organizationName", "Acme Traders"}})
    {
        screen = new ZamkoSheetScreen(organization);
        const auto choose = [this](QWidget *, const QString &, const QString &, const QString &) {
            return chosenPath;
        };
        // The same function answers both dialogs, so a file saved and then opened is the same
        // file.
        screen->setFileDialogs(choose, choose);
        ui.navigator->push(screen);
        ui.clock.advance(400);
    }
    QString label(const char *name) const { return screen->findChild<QLabel *>(name)->text(); }
    void press(const char *name)
    {
        QToolButton *button = screen->findChild<QToolButton *>(name);
        // Failing here leaves the helper only; the calling test carries on.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Presses a file button and waits for its work to end.
    void pressAndWait(const char *name)
    {
        // The wait counts signals that arrive after it begins, so the work has to end through the
        // event loop and not within the click itself.
        QSignalSpy finished(screen, &ZamkoSheetScreen::fileWorkFinished);
        press(name);
        ASSERT_TRUE(finished.wait(10000)) << name;
    }
    SheetGrid *grid() const { return screen->grid(); }
    // The grid's one line edit, wherever it sits.
    QLineEdit *editor() const { return grid()->findChild<QLineEdit *>(); }
    void click(int row, int column)
    {
        QTest::mouseClick(
            grid()->viewport(), Qt::LeftButton, {}, grid()->cellRect(row, column).center());
    }
    // The window's last cells may lie past the viewport's edge, out of a click's reach.
    void startAt(int row, int column) { grid()->editAt(row, column)->setFocus(); }
    // Sends the key to whichever widget has the focus, as a keyboard would, so it also tests where
    // the focus is. Some widget must have it.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // How many dark pixels the viewport shows in the cell: none for an empty one.
    int ink(int row, int column) const
    {
        const QImage shown = grid()->viewport()->grab().toImage();
        const QRect box = grid()->cellRect(row, column);
        int dark = 0;
        // QRect's right and bottom are the last pixels inside, hence <=. The cell must lie wholly
        // within the viewport. The pale selection colour has a grey value of about 229, well above
        // 128, so it does not count as ink.
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                dark += qGray(shown.pixel(x, y)) < 128;
        return dark;
    }
    // The colour of the cell at its right end, where a short text does not reach.
    QColor fill(int row, int column) const
    {
        // One pixel short of the last keeps clear of the cell's edge.
        const QRect box = grid()->cellRect(row, column);
        return grid()->viewport()->grab().toImage().pixelColor(box.right() - 1, box.center().y());
    }
    // The area the cells are painted in, without the row numbers and column letters.
    QRect cellArea() const { return grid()->findChild<QWidget *>("sheetCells")->geometry(); }
    QStringList messages() const { return ui.messages(); }
};

// Writes the text as it stands, so a test can give the screen a file that it did not save itself.
// The file is closed on return, before anything opens it.
void writeSheetFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(ZamkoSheetScreen, OpensOnTheFirstWindowOfAnEmptySheet)
{
    SheetScreenWindow w;
    SheetGrid *grid = w.grid();
    EXPECT_EQ(grid->firstVisibleRow(), 0);
    EXPECT_EQ(grid->lastVisibleRow(), 30);
    EXPECT_GE(grid->lastVisibleColumn(), 10);
    EXPECT_EQ(grid->findChildren<QLineEdit *>().size(), 1);
    // A cell takes 80 by 24 pixels, of which the last column and row of pixels are left out of its
    // rectangle, so it measures 79 by 23.
    EXPECT_EQ(grid->cellRect(0, 0), QRect(SheetGrid::kNumberWidth, SheetGrid::kRowHeight, 79, 23));
    // Headers take 50 pixels on the left and 24 on top, so cell (30, 10) starts at 850, 744.
    EXPECT_EQ(grid->cellRect(30, 10).topLeft(), QPoint(50 + 10 * 80, 24 + 30 * 24));
    EXPECT_EQ(w.label("sheetAddressLabel"), "A1");
    EXPECT_EQ(w.label("sheetCellCount"), "Cells: 0");
    EXPECT_EQ(w.label("sheetSize"), "1000000R × 100C");
    EXPECT_EQ(w.label("sheetZoomLabel"), "100%");
}

TEST(ZamkoSheetScreen, ScrollingAndZoomingShowTheCellsUnderTheViewport)
{
    SheetScreenWindow w;
    // A12 lies left of the view once the sheet is scrolled, while K11 and L12 are cells (10, 10)
    // and (11, 11), the first ones shown then.
    w.screen->updateCell("A12", "kept while away");
    w.screen->updateCell("K11", "W1");
    w.screen->updateCell("L12", "W2");
    SheetGrid *grid = w.grid();
    // 240 pixels are ten rows of 24, and 800 pixels are ten columns of 80.
    grid->verticalScrollBar()->setValue(240);
    grid->horizontalScrollBar()->setValue(800);
    EXPECT_EQ(grid->firstVisibleRow(), 10);
    EXPECT_EQ(grid->lastVisibleRow(), 40);
    EXPECT_EQ(grid->firstVisibleColumn(), 10);
    EXPECT_EQ(grid->cellRect(10, 10).topLeft(), QPoint(50, 24));
    EXPECT_GT(w.ink(10, 10), 0);
    EXPECT_GT(w.ink(11, 11), 0);
    // The neighbours must stay blank, which shows that each text is painted in its own cell and
    // not one row or column off.
    EXPECT_EQ(w.ink(10, 11), 0);
    EXPECT_EQ(w.ink(11, 10), 0);
    for (int press = 0; press < 2; ++press)
        w.press("sheetZoomIn");
    // Two presses make 120%: a column is then 96 pixels wide, 95 without its last pixel, and a row
    // is 28.8 high.
    EXPECT_EQ(grid->cellRect(11, 11).size(), QSize(95, 28));
    EXPECT_GT(w.ink(11, 11), 0);
    EXPECT_EQ(w.ink(11, 10), 0);
    // The vertical bar still stands ten rows down, so A12 comes back into view with its text.
    grid->horizontalScrollBar()->setValue(0);
    EXPECT_GT(w.ink(11, 0), 0);
    EXPECT_EQ(w.ink(11, 1), 0);
    EXPECT_EQ(grid->editAt(11, 0)->text(), "kept while away");
}

TEST(ZamkoSheetScreen, TheCellBeingTypedInKeepsTheKeyboardWhileTheSheetScrolls)
{
    SheetScreenWindow w;
    SheetGrid *grid = w.grid();
    QLineEdit *editor = w.editor();
    // The editor's corner is mapped to the viewport because cellRect uses the viewport's
    // coordinates.
    const auto overItsCell = [&] {
        return QRect(editor->mapTo(grid->viewport(), QPoint()), editor->size())
            == grid->cellRect(2, 1);
    };
    w.click(2, 1);
    QTest::keyClicks(editor, "ab");
    // Puts the cursor between a and b, so a scroll that reset the cursor would show in the order
    // of the letters.
    w.key(Qt::Key_Left);
    grid->verticalScrollBar()->setValue(SheetGrid::kRowHeight);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_TRUE(overItsCell());
    QTest::keyClicks(QApplication::focusWidget(), "c");
    // Row 3 is now the first one shown, so B3 has gone past the top, and typing must still reach
    // it.
    grid->verticalScrollBar()->setValue(3 * SheetGrid::kRowHeight);
    EXPECT_EQ(grid->firstVisibleRow(), 3);
    QTest::keyClicks(QApplication::focusWidget(), "d");
    EXPECT_EQ(w.screen->sheet().cell("B3"), "acdb");
    // B6 now stands where B3 was before the scroll. Text landing there would mean that the editor
    // had stayed at a place on the screen and not with its cell.
    EXPECT_EQ(w.screen->sheet().cell("B6"), "");
    EXPECT_EQ(w.label("sheetCellCount"), "Cells: 1");
    // The arrow keys scroll the sheet and leave the text where it is typed.
    for (int step = 0; step < 3; ++step)
        w.key(Qt::Key_Up);
    // Three steps of one 24-pixel row undo the scroll of 72.
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_TRUE(overItsCell());
    EXPECT_EQ(editor->text(), "acdb");
    // After a, c and d, before b.
    EXPECT_EQ(editor->cursorPosition(), 3);
}

TEST(ZamkoSheetScreen, TheCellsFillTheViewportAtAnySizeAndZoom)
{
    SheetScreenWindow w;
    SheetGrid *grid = w.grid();
    struct Case
    {
        QSize window;
        int zoomOutPresses;
        // 37 and 1210 stop partway through a cell, so the first row and column are cut by the
        // edge.
        int scroll; // on both bars, not a whole row or column
    } cases[]
        = {{{900, 800}, 0, 0}, {{1900, 1200}, 5, 0}, {{1900, 1200}, 5, 1210}, {{700, 600}, 0, 37}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "×" << c.window.height() << " -"
                                        << c.zoomOutPresses << " @" << c.scroll);
        w.ui.window.resize(c.window);
        w.ui.navigator->setGeometry(QRect(QPoint(), c.window));
        for (int i = 0; i < c.zoomOutPresses; ++i)
            w.press("sheetZoomOut");
        // Lets the new size and zoom settle before the bars are set, since their range depends on
        // both.
        QCoreApplication::processEvents();
        grid->verticalScrollBar()->setValue(c.scroll);
        grid->horizontalScrollBar()->setValue(c.scroll);
        // The window's last cells reach the right and bottom edges of the cell area.
        const QRect cells = w.cellArea();
        // With an empty area the edge checks below would pass without proving anything.
        ASSERT_GT(cells.width(), 400);
        const QRect last = grid->cellRect(grid->lastVisibleRow(), grid->lastVisibleColumn());
        // right() is the last pixel inside the cell, so one more pixel steps past it and another
        // covers the pixel left out between cells.
        EXPECT_GE(last.right() + 2, cells.right() + 1);
        EXPECT_GE(last.bottom() + 2, cells.bottom() + 1);
        // The first cell may begin before the area, so it is cropped to the area before the
        // corners are compared.
        EXPECT_EQ(grid->cellRect(grid->firstVisibleRow(), grid->firstVisibleColumn())
                      .intersected(cells)
                      .topLeft(),
            cells.topLeft());
        // The next case uses the same window and counts its presses from 100%.
        for (int i = 0; i < c.zoomOutPresses; ++i)
            w.press("sheetZoomIn");
    }
}

TEST(ZamkoSheetScreen, ACellClickedAnywhereAfterAScrollIsTheOneEdited)
{
    SheetScreenWindow w;
    SheetGrid *grid = w.grid();
    w.ui.window.resize(1440, 900);
    w.ui.navigator->setGeometry(0, 0, 1440, 900);
    QCoreApplication::processEvents();
    struct Case
    {
        int zoomOutPresses;
        int horizontal, vertical; // -1 for the bar's end
    } cases[] = {{0, 1210, 0}, {0, 37, 999}, {5, 1210, 50}, {0, -1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
            << "-" << c.zoomOutPresses << " @" << c.horizontal << "," << c.vertical);
        for (int i = 0; i < c.zoomOutPresses; ++i)
            w.press("sheetZoomOut");
        QScrollBar *across = grid->horizontalScrollBar(), *down = grid->verticalScrollBar();
        across->setValue(c.horizontal < 0 ? across->maximum() : c.horizontal);
        down->setValue(c.vertical < 0 ? down->maximum() : c.vertical);
        // The rightmost and lowest cell whose middle shows, found from the offsets alone.
        const double z = std::clamp(w.screen->sheet().zoom, 0.5, 2.0);
        const QRect cells = w.cellArea();
        // A column's middle lies at 80 times its number plus 40, and 41 keeps it at least a pixel
        // inside. With an offset of 1210, a width of 800 and no zoom, 1969 / 80 gives column 24,
        // whose middle is 750 pixels into the area; column 25 would be at 830, outside.
        const int column = int((across->value() + cells.width() / z - 41) / 80);
        const int row = int((down->value() + cells.height() / z - 13) / 24);
        // Goes back from sheet units to the screen: the offset is taken off before the zoom is
        // applied, then the area's corner is added.
        const QPoint middle(cells.left() + int((column * 80 + 40 - across->value()) * z),
            cells.top() + int((row * 24 + 12 - down->value()) * z));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, middle);
        const QString address = SheetAddress::of(row, column);
        EXPECT_EQ(w.label("sheetAddressLabel"), address);
        // Typing goes to the focused widget, so the click must have moved the editor and given it
        // the keyboard.
        QTest::keyClicks(QApplication::focusWidget(), "far");
        EXPECT_EQ(w.screen->sheet().cell(address), "far");
        for (int i = 0; i < c.zoomOutPresses; ++i)
            w.press("sheetZoomIn");
    }
    EXPECT_EQ(w.label("sheetCellCount"), "Cells: 4");
    // CV is the hundredth column, so the last case reached the sheet's very last cell.
    EXPECT_EQ(w.screen->sheet().cell("CV1000000"), "far");
}

TEST(ZamkoSheetScreen, TypingInACellAndTheFormulaBarFillTheSheet)
{
    SheetScreenWindow w;
    QLineEdit *formula = w.screen->findChild<QLineEdit *>("sheetFormulaField");
    // The address label already says A1 at the start, but that is not a selection, so Return
    // stores nothing.
    QTest::keyClicks(formula, "=ignored");
    QTest::keyClick(formula, Qt::Key_Return);
    EXPECT_EQ(w.screen->sheet().cells.size(), 0) << "no cell is selected yet";

    w.click(2, 1);
    EXPECT_EQ(w.label("sheetAddressLabel"), "B3");
    QTest::keyClicks(w.editor(), "abc");
    EXPECT_EQ(w.label("sheetCellCount"), "Cells: 1");
    // Deleting the last letter removes the cell's entry rather than storing an empty text, so the
    // count goes back to 0.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w.editor(), Qt::Key_Backspace);
    EXPECT_EQ(w.label("sheetCellCount"), "Cells: 0");

    formula->setText("=SUM(A1:A2)");
    QTest::keyClick(formula, Qt::Key_Return);
    // The sheet keeps the formula as typed, and the editor over the cell follows the formula bar.
    EXPECT_EQ(w.screen->sheet().cell("B3"), "=SUM(A1:A2)");
    EXPECT_EQ(w.editor()->text(), "=SUM(A1:A2)");
    // Moving to an empty cell clears the formula bar, and B3 is then painted without the editor on
    // it.
    w.click(0, 0);
    EXPECT_EQ(formula->text(), "");
    EXPECT_GT(w.ink(2, 1), 0);
}

TEST(ZamkoSheetScreen, APaintedCellShowsWhatItsEditGaveIt)
{
    SheetScreenWindow w;
    const QColor white(Qt::white), selected(0xD3, 0xEA, 0xFD);
    w.click(2, 1);
    QTest::keyClicks(w.editor(), "WW");
    // Takes the editor away from B3, so what is seen there next is the painted cell.
    w.click(4, 3);
    EXPECT_GT(w.ink(2, 1), 0);
    EXPECT_EQ(w.fill(2, 1), white);
    EXPECT_EQ(w.fill(4, 3), selected);
    w.click(2, 1);
    EXPECT_EQ(w.editor()->text(), "WW");
    // The selection colour travels with the click: the cell left behind must turn white again.
    EXPECT_EQ(w.fill(2, 1), selected);
    EXPECT_EQ(w.fill(4, 3), white);
    w.key(Qt::Key_Backspace);
    w.key(Qt::Key_Backspace);
    w.click(4, 3);
    // An emptied cell must lose its old paint as well as its entry.
    EXPECT_EQ(w.ink(2, 1), 0);
    EXPECT_EQ(w.label("sheetCellCount"), "Cells: 0");
}

TEST(ZamkoSheetScreen, TabAndShiftTabWalkTheWindowRowByRow)
{
    SheetScreenWindow w;
    SheetGrid *grid = w.grid();
    w.screen->updateCell("C3", "old");
    const int last = grid->lastVisibleColumn();
    const QString lastOfRow3 = SheetAddress::of(2, last);
    struct Case
    {
        int row, column;
        bool back;
        QString lands;
    } cases[] = {
        {2, 1, false, "C3"}, {2, last, false, "A4"}, {3, 0, true, lastOfRow3}, {2, 2, true, "B3"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lands.toStdString());
        w.startAt(c.row, c.column);
        // Qt reports Shift and Tab as the separate key Backtab, with Shift still held.
        w.key(c.back ? Qt::Key_Backtab : Qt::Key_Tab, c.back ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(w.label("sheetAddressLabel"), c.lands);
        EXPECT_EQ(QApplication::focusWidget(), w.editor());
        // The single editor is renamed as it moves, so its object name tells which cell it is on.
        EXPECT_EQ(w.editor()->objectName(), "sheetCell_" + c.lands);
    }
    // What Tab lands on is all selected, so typing replaces it.
    w.click(2, 1);
    w.key(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "new");
    EXPECT_EQ(w.screen->sheet().cell("C3"), "new");
    // After a scroll a row starts at the first column shown, and the window's last cell lets
    // the keyboard leave the grid.
    grid->horizontalScrollBar()->setValue(800);
    w.startAt(5, grid->lastVisibleColumn());
    w.key(Qt::Key_Tab);
    EXPECT_EQ(w.label("sheetAddressLabel"), "K7");
    w.startAt(grid->lastVisibleRow(), grid->lastVisibleColumn());
    w.key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), w.editor());
}

TEST(ZamkoSheetScreen, ZoomStaysBetweenHalfAndDouble)
{
    SheetScreenWindow w;
    struct Case
    {
        const char *button;
        int presses;
        const char *shown;
    } cases[] = {{"sheetZoomIn", 10, "200%"}, {"sheetZoomIn", 3, "200%"},
        {"sheetZoomOut", 10, "100%"}, {"sheetZoomOut", 5, "50%"}, {"sheetZoomOut", 2, "50%"}};
    for (const Case &c : cases) {
        for (int i = 0; i < c.presses; ++i)
            w.press(c.button);
        EXPECT_EQ(w.label("sheetZoomLabel"), c.shown) << c.button << " ×" << c.presses;
    }
}

TEST(ZamkoSheetScreen, SavesAndOpensASheetFile)
{
    SheetScreenWindow w;
    w.chosenPath = w.folder.filePath("stock.kbz");
    w.screen->updateCell("A1", "Rods");
    w.pressAndWait("sheetSaveButton");
    EXPECT_TRUE(w.messages().contains("Sheet saved successfully"));
    EXPECT_TRUE(QFile(w.chosenPath).exists());

    // Replaces the file just saved with a small sheet, so that opening it must change the size,
    // zoom, name and cells all at once.
    writeSheetFile(w.chosenPath,
        R"({"meta":{"sheet_name":"Small"},"config":{"rows":5,"columns":3,"zoom":1.5},)"
        R"("cells":{"C5":"last","A1":"first"}})");
    w.pressAndWait("sheetOpenButton");
    EXPECT_TRUE(w.messages().contains("Sheet loaded successfully"));
    // Three columns of 80 and five rows of 24 at 150% make 360 by 180, so the area shrinks to the
    // sheet instead of filling the viewport.
    EXPECT_EQ(w.cellArea().size(), QSize(360, 180));
    EXPECT_GT(w.ink(4, 2), 0);
    EXPECT_EQ(w.ink(4, 1), 0);
    // Column 3 and row 5 are just past the end: such cells have an empty rectangle, and editAt
    // gives null for them.
    EXPECT_EQ(w.grid()->cellRect(0, 3), QRect());
    EXPECT_EQ(w.grid()->cellRect(5, 0), QRect());
    EXPECT_EQ(w.grid()->editAt(4, 2)->text(), "last");
    EXPECT_EQ(w.grid()->editAt(0, 3), nullptr);
    EXPECT_EQ(w.label("sheetSize"), "5R × 3C");
    EXPECT_EQ(w.label("sheetZoomLabel"), "150%");
    EXPECT_EQ(w.screen->findChild<QLineEdit *>("sheetNameField")->text(), "Small");
}

TEST(ZamkoSheetScreen, AFileThatFailsLeavesTheOpenSheetUntouched)
{
    SheetScreenWindow w;
    w.screen->updateCell("A1", "mine");
    w.chosenPath = w.folder.filePath("bad.kbz");
    // The name, the five rows and A1 could each be read on their own. None of them may reach the
    // open sheet when the load as a whole fails.
    writeSheetFile(w.chosenPath,
        R"({"meta":{"sheet_name":"Other"},"config":{"rows":5},"cells":{"A1":"theirs","B1":2}})");
    w.pressAndWait("sheetOpenButton");
    // Stops the test if there is no message, because first() needs one.
    ASSERT_EQ(w.messages().size(), 1);
    EXPECT_TRUE(w.messages().first().startsWith("Error: ")) << w.messages().first().toStdString();
    EXPECT_EQ(w.screen->sheet().cell("A1"), "mine");
    EXPECT_EQ(w.screen->sheet().sheetName, "New Sheet");
    EXPECT_EQ(w.label("sheetSize"), "1000000R × 100C");
}

TEST(ZamkoSheetScreen, ExportsThroughTheEngineWithTheOrganizationsName)
{
    // Both names are given, and the PDF must carry the one under organizationName.
    SheetScreenWindow w({{"organizationName", "Acme Traders"}, {"companyName", "Old Name"}});
    w.chosenPath = w.folder.filePath("sheet.pdf");
    w.screen->updateCell("B2", "Bolts");
    w.pressAndWait("sheetPdfButton");
    EXPECT_TRUE(w.messages().contains("PDF exported successfully"))
        << w.messages().join('|').toStdString();
    // Reads the text back out of the written file, so the export is judged by its content and not
    // by the message alone.
    const QString text = test::PdfPages::ofFile(w.chosenPath).text();
    EXPECT_TRUE(text.contains("Acme Traders"));
    EXPECT_TRUE(text.contains("Bolts"));
}

TEST(ZamkoSheetScreen, SaysOnEveryPressThatAMissingEngineIsNotAvailable)
{
    QTemporaryDir empty;
    // Points the loader at a folder without the engine before the screen is built. The setting
    // reaches beyond this screen, so the guard puts it back for later tests.
    SheetPdfFFI::setLibraryFolder(empty.path());
    const auto restore = qScopeGuard([] { SheetPdfFFI::setLibraryFolder({}); });
    SheetScreenWindow w;
    w.chosenPath = w.folder.filePath("sheet.pdf");
    for (int press = 0; press < 2; ++press) {
        w.pressAndWait("sheetPdfButton");
        // The count must grow with each press, so the second failure is announced as the first
        // was.
        EXPECT_EQ(w.messages().count("PDF export failed: C++ PDF engine not available"), press + 1);
    }
    EXPECT_FALSE(QFile(w.chosenPath).exists());
}

} // namespace
} // namespace torvane
