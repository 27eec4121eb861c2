#include "ui/desk/zamko_sheet_screen.h"

#include "services/desk/sheet_file.h"
#include "services/desk/sheet_pdf_ffi.h"
#include "support/pdf_pages.h"
#include "support/sheet_window.h"
#include "ui/desk/sheet_grid.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

struct SheetScreenWindow
{
    test::SheetWindow ui;
    QTemporaryDir folder;
    QString chosenPath;
    ZamkoSheetScreen *screen = nullptr;

    explicit SheetScreenWindow(const Row &organization = {{"organizationName", "Acme Traders"}})
    {
        screen = new ZamkoSheetScreen(organization);
        const auto choose = [this](QWidget *, const QString &, const QString &, const QString &) {
            return chosenPath;
        };
        screen->setFileDialogs(choose, choose);
        ui.navigator->push(screen);
        ui.clock.advance(400);
    }
    QString label(const char *name) const { return screen->findChild<QLabel *>(name)->text(); }
    void press(const char *name)
    {
        QToolButton *button = screen->findChild<QToolButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Presses a file button and waits for its work to end.
    void pressAndWait(const char *name)
    {
        QSignalSpy finished(screen, &ZamkoSheetScreen::fileWorkFinished);
        press(name);
        ASSERT_TRUE(finished.wait(10000)) << name;
    }
    QLineEdit *cell(const QString &address) const { return screen->grid()->editor(address); }
    QStringList messages() const { return ui.messages(); }
};

void writeSheetFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(ZamkoSheetScreen, OpensOnTheFirstWindowOfAnEmptySheet)
{
    SheetScreenWindow w;
    SheetGrid *grid = w.screen->grid();
    EXPECT_EQ(grid->firstVisibleRow(), 0);
    EXPECT_EQ(grid->lastVisibleRow(), 30);
    EXPECT_GE(grid->lastVisibleColumn(), 10);
    EXPECT_EQ(grid->editorCount(), 31 * (grid->lastVisibleColumn() + 1));
    EXPECT_NE(w.cell("K31"), nullptr);
    EXPECT_EQ(w.cell("A32"), nullptr);
    EXPECT_EQ(w.label("sheetAddressLabel"), "A1");
    EXPECT_EQ(w.label("sheetCellCount"), "Cells: 0");
    EXPECT_EQ(w.label("sheetSize"), "1000000R × 100C");
    EXPECT_EQ(w.label("sheetZoomLabel"), "100%");
}

TEST(ZamkoSheetScreen, ScrollingRemakesTheWindowUnderTheViewport)
{
    SheetScreenWindow w;
    w.screen->updateCell("A12", "kept while away");
    SheetGrid *grid = w.screen->grid();
    grid->verticalScrollBar()->setValue(240);
    grid->horizontalScrollBar()->setValue(800);
    EXPECT_EQ(grid->firstVisibleRow(), 10);
    EXPECT_EQ(grid->lastVisibleRow(), 40);
    EXPECT_EQ(grid->firstVisibleColumn(), 10);
    EXPECT_NE(w.cell("K11"), nullptr);
    EXPECT_NE(w.cell("U41"), nullptr);
    EXPECT_EQ(w.cell("K42"), nullptr);
    EXPECT_EQ(w.cell("J11"), nullptr);
    EXPECT_EQ(grid->editorCount(), 31 * (grid->lastVisibleColumn() - 9));
    grid->horizontalScrollBar()->setValue(0);
    ASSERT_NE(w.cell("A12"), nullptr);
    EXPECT_EQ(w.cell("A12")->text(), "kept while away");
}

TEST(ZamkoSheetScreen, TheCellBeingTypedInKeepsTheKeyboardWhileTheSheetScrolls)
{
    SheetScreenWindow w;
    SheetGrid *grid = w.screen->grid();
    QTest::mouseClick(w.cell("B3"), Qt::LeftButton);
    QTest::keyClicks(w.cell("B3"), "ab");
    grid->verticalScrollBar()->setValue(SheetGrid::kRowHeight);
    ASSERT_NE(w.cell("B3"), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), w.cell("B3"));
    QTest::keyClicks(QApplication::focusWidget(), "c");
    grid->verticalScrollBar()->setValue(3 * SheetGrid::kRowHeight);
    EXPECT_EQ(w.cell("B3"), nullptr);
    EXPECT_EQ(w.screen->sheet().cell("B3"), "abc");
    EXPECT_EQ(w.screen->sheet().cell("B4"), "");
    EXPECT_EQ(w.label("sheetCellCount"), "Cells: 1");
}

TEST(ZamkoSheetScreen, TheCellsFillTheViewportAtAnySizeAndZoom)
{
    SheetScreenWindow w;
    SheetGrid *grid = w.screen->grid();
    struct Case
    {
        QSize window;
        int zoomOutPresses;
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
        QCoreApplication::processEvents();
        grid->verticalScrollBar()->setValue(c.scroll);
        grid->horizontalScrollBar()->setValue(c.scroll);
        // The editors reach the right and bottom edges of the cell area under the viewport.
        const QWidget *cells = grid->findChild<QWidget *>("sheetCells");
        ASSERT_GT(cells->width(), 400);
        int right = 0, bottom = 0;
        for (const QLineEdit *editor : cells->findChildren<QLineEdit *>())
            if (editor->isVisible()) {
                const QRect shown(editor->mapTo(cells, QPoint()), editor->size());
                right = std::max(right, shown.right() + 2);
                bottom = std::max(bottom, shown.bottom() + 2);
            }
        EXPECT_GE(right, cells->width());
        EXPECT_GE(bottom, cells->height());
        for (int i = 0; i < c.zoomOutPresses; ++i)
            w.press("sheetZoomIn");
    }
}

TEST(ZamkoSheetScreen, TypingInACellAndTheFormulaBarFillTheSheet)
{
    SheetScreenWindow w;
    QLineEdit *formula = w.screen->findChild<QLineEdit *>("sheetFormulaField");
    QTest::keyClicks(formula, "=ignored");
    QTest::keyClick(formula, Qt::Key_Return);
    EXPECT_EQ(w.screen->sheet().cells.size(), 0) << "no cell is selected yet";

    QTest::mouseClick(w.cell("B3"), Qt::LeftButton);
    EXPECT_EQ(w.label("sheetAddressLabel"), "B3");
    QTest::keyClicks(w.cell("B3"), "abc");
    EXPECT_EQ(w.label("sheetCellCount"), "Cells: 1");
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w.cell("B3"), Qt::Key_Backspace);
    EXPECT_EQ(w.label("sheetCellCount"), "Cells: 0");

    formula->setText("=SUM(A1:A2)");
    QTest::keyClick(formula, Qt::Key_Return);
    EXPECT_EQ(w.screen->sheet().cell("B3"), "=SUM(A1:A2)");
    EXPECT_EQ(w.cell("B3")->text(), "=SUM(A1:A2)");
    QTest::mouseClick(w.cell("A1"), Qt::LeftButton);
    EXPECT_EQ(formula->text(), "");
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

    writeSheetFile(w.chosenPath,
        R"({"meta":{"sheet_name":"Small"},"config":{"rows":5,"columns":3,"zoom":1.5},)"
        R"("cells":{"C5":"last","A1":"first"}})");
    w.pressAndWait("sheetOpenButton");
    EXPECT_TRUE(w.messages().contains("Sheet loaded successfully"));
    EXPECT_EQ(w.screen->grid()->editorCount(), 15);
    EXPECT_EQ(w.cell("C5")->text(), "last");
    EXPECT_EQ(w.cell("D1"), nullptr);
    EXPECT_EQ(w.label("sheetSize"), "5R × 3C");
    EXPECT_EQ(w.label("sheetZoomLabel"), "150%");
    EXPECT_EQ(w.screen->findChild<QLineEdit *>("sheetNameField")->text(), "Small");
}

TEST(ZamkoSheetScreen, AFileThatFailsLeavesTheOpenSheetUntouched)
{
    SheetScreenWindow w;
    w.screen->updateCell("A1", "mine");
    w.chosenPath = w.folder.filePath("bad.kbz");
    writeSheetFile(w.chosenPath,
        R"({"meta":{"sheet_name":"Other"},"config":{"rows":5},"cells":{"A1":"theirs","B1":2}})");
    w.pressAndWait("sheetOpenButton");
    ASSERT_EQ(w.messages().size(), 1);
    EXPECT_TRUE(w.messages().first().startsWith("Error: ")) << w.messages().first().toStdString();
    EXPECT_EQ(w.screen->sheet().cell("A1"), "mine");
    EXPECT_EQ(w.screen->sheet().sheetName, "New Sheet");
    EXPECT_EQ(w.label("sheetSize"), "1000000R × 100C");
}

TEST(ZamkoSheetScreen, ExportsThroughTheEngineWithTheOrganizationsName)
{
    SheetScreenWindow w({{"organizationName", "Acme Traders"}, {"companyName", "Old Name"}});
    w.chosenPath = w.folder.filePath("sheet.pdf");
    w.screen->updateCell("B2", "Bolts");
    w.pressAndWait("sheetPdfButton");
    EXPECT_TRUE(w.messages().contains("PDF exported successfully"))
        << w.messages().join('|').toStdString();
    const QString text = test::PdfPages::ofFile(w.chosenPath).text();
    EXPECT_TRUE(text.contains("Acme Traders"));
    EXPECT_TRUE(text.contains("Bolts"));
}

TEST(ZamkoSheetScreen, SaysOnEveryPressThatAMissingEngineIsNotAvailable)
{
    QTemporaryDir empty;
    SheetPdfFFI::setLibraryFolder(empty.path());
    const auto restore = qScopeGuard([] { SheetPdfFFI::setLibraryFolder({}); });
    SheetScreenWindow w;
    w.chosenPath = w.folder.filePath("sheet.pdf");
    for (int press = 0; press < 2; ++press) {
        w.pressAndWait("sheetPdfButton");
        EXPECT_EQ(w.messages().count("PDF export failed: C++ PDF engine not available"), press + 1);
    }
    EXPECT_FALSE(QFile(w.chosenPath).exists());
}

} // namespace
} // namespace torvane
