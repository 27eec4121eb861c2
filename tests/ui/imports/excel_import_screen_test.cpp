/*
 * Drives the spreadsheet import screen the way a user would: choose a format and a data type, pick
 * files, review the column mapping and press start. A fixture replaces the file dialog, writes
 * real files to a temporary folder and waits for the headers to be read. Tests then look at both
 * the screen's state and its widgets. Results for the user arrive as floating messages, newest
 * first, so messages().first() is the outcome of the latest action.
 */
#include "ui/imports/excel_import_screen.h"

#include "support/sheet_window.h"
#include "support/workbook_file.h"
#include "ui/imports/column_selection_sheet.h"
#include "ui/imports/floating_message_stack.h"
#include "ui/imports/import_choice_sheet.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace torvane {
namespace {

// The spreadsheet import on a navigator, with a stand-in file dialog that answers `picked`.
struct ExcelImportWindow : test::SheetWindow
{
    QTemporaryDir folder;
    // Read when the dialog would open, not when the picker is installed, so a test sets it just
    // before the click.
    QStringList picked;
    QString askedExtension;
    ExcelImportScreen *screen = new ExcelImportScreen({{"organizationName", "Asha Traders"}});

    ExcelImportWindow()
    {
        // The picker is static and the lambda holds this, so it outlives the window unless it is
        // taken out again. The destructor clears it, or a later screen would call into a destroyed
        // fixture.
        ExcelImportScreen::setFilePicker([this](QWidget *, const QString &extension) {
            askedExtension = extension;
            return picked;
        });
        window.resize(1366, 768);
        navigator->setGeometry(0, 0, 1366, 768);
        navigator->push(screen);
        clock.advance(400);
    }
    ~ExcelImportWindow() { ExcelImportScreen::setFilePicker({}); }

    // Writes the bytes under the temporary folder and returns the full path. The file is closed as
    // the function returns, so its content is complete before the screen opens it. Using a name
    // twice in one test overwrites the first file.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    void choose(const QString &format, const QString &type)
    {
        screen->chooseFormat(format);
        screen->chooseImportType(type);
    }
    // Clicks the drop zone and waits for the headers to be read.
    void pick(const QStringList &paths)
    {
        picked = paths;
        // The spy has to exist before the click, or a signal sent early would be missed.
        QSignalSpy finished(screen, &ExcelImportScreen::pickFinished);
        QTest::mouseClick(screen->findChild<QWidget *>("fileDropZone"), Qt::LeftButton);
        // Without a format, a type or a path the screen stops before reading, so waiting would
        // only run into the timeout. In the other cases pickFinished must arrive even when a file
        // is listed but not read, or when reading fails. A failed ASSERT here leaves only this
        // helper; the calling test carries on.
        if (screen->state().format && screen->state().importType && !paths.isEmpty()) {
            ASSERT_TRUE(finished.wait(5000));
        }
    }
    QStringList messages() const { return screen->messages()->texts(); }
    // Looks under the screen by object name at each call, so a button the screen has rebuilt is
    // found again. The clock then moves on so that a sheet opened by the click is in place before
    // the test uses it.
    void press(const QString &name)
    {
        auto *button = screen->findChild<QPushButton *>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        clock.advance(400);
    }
    QString label(const QString &name) const
    {
        auto *found = screen->findChild<QLabel *>(name);
        // A marker instead of an empty string keeps a missing label apart from one with no text.
        return found ? found->text() : QStringLiteral("<none>");
    }
};

TEST(ExcelImportScreen, ChoosesFormatAndTypeFromTheirSheets)
{
    ExcelImportWindow w;
    auto *format = w.screen->findChild<QPushButton *>("fileFormatField");
    // Auto Detect is only the field's text: until a format is chosen, a pick is refused, as the
    // next test shows.
    EXPECT_EQ(format->property("value"), "Auto Detect");
    EXPECT_EQ(w.screen->findChild<QPushButton *>("importTypeField")->property("value"),
        "Select Import Data Type");
    EXPECT_EQ(w.label("fileDropZoneType"), "Select import type above");

    w.press("fileFormatField");
    ASSERT_NE(w.sheetContent<ImportChoiceSheet>(), nullptr);
    QTest::mouseClick(
        w.sheetContent<ImportChoiceSheet>()->findChild<QPushButton *>("importChoice1"),
        Qt::LeftButton);
    w.clock.advance(400);
    // The state holds the lower-case extension while the field shows it in capitals.
    EXPECT_EQ(w.screen->state().format, "xls");
    EXPECT_EQ(w.screen->findChild<QPushButton *>("fileFormatField")->property("value"), "XLS");

    w.press("importTypeField");
    QTest::mouseClick(
        w.sheetContent<ImportChoiceSheet>()->findChild<QPushButton *>("importChoice4"),
        Qt::LeftButton);
    w.clock.advance(400);
    EXPECT_EQ(w.screen->state().importType, "Sales (Enhanced)");
    EXPECT_EQ(w.label("fileDropZoneType"), "Selected: Sales (Enhanced)");

    w.press("importTypeField");
    // Closing the sheet without a choice must not clear the type chosen before.
    w.navigator->pop(); // dismissed without a choice
    w.clock.advance(400);
    EXPECT_EQ(w.screen->state().importType, "Sales (Enhanced)");
}

TEST(ExcelImportScreen, PickAsksForTheFormatBeforeTheTypeAndKeepsFiveFiles)
{
    ExcelImportWindow w;
    // This path does not exist, which does not matter because both picks are refused before a file
    // is opened.
    w.pick({"a.csv"});
    EXPECT_EQ(w.messages(), QStringList({"Please select a format first"}));
    w.screen->chooseFormat("csv");
    w.pick({"a.csv"});
    EXPECT_EQ(w.messages().first(), "Please select an import data type first");
    EXPECT_TRUE(w.screen->state().fileNames.isEmpty());

    w.screen->chooseImportType("Accounts");
    // Only the first file is read, and a .dat one not at all: it is only listed.
    QStringList paths {
        w.file("big.dat", QByteArray(1048576, 'x')), w.file("small.csv", QByteArray(20000, 'y'))};
    for (int i = 0; i < 5; ++i)
        paths << w.file(QStringLiteral("more%1.csv").arg(i), "Name\n");
    // Seven paths go in and the first five are kept in their order, so more3 and more4 are
    // dropped.
    w.pick(paths);
    EXPECT_EQ(w.askedExtension, "csv");
    EXPECT_EQ(w.screen->state().fileNames.size(), 5);
    // 1048576 bytes show as 1.0 MB, and 20000 bytes, about 0.02 MB, round down to 0.0 MB.
    EXPECT_EQ(w.screen->state().fileSizes.mid(0, 2), QStringList({"1.0 MB", "0.0 MB"}));
    EXPECT_EQ(w.label("selectedFilesCount"), "Selected Files (5/5)");
    EXPECT_TRUE(w.messages().contains("Selected 5 files successfully"));
    EXPECT_EQ(
        w.screen->state().fileLabel, "big.dat | small.csv | more0.csv | more1.csv | more2.csv");

    w.press("clearFilesButton");
    EXPECT_EQ(w.screen->findChild<QWidget *>("selectedFiles"), nullptr);
    EXPECT_EQ(w.screen->findChild<QWidget *>("columnMappingPanel"), nullptr);
    w.pick({w.file("next.csv", "Phone\n")});
    EXPECT_EQ(w.screen->state().fileNames, QStringList({"next.csv"}));
}

TEST(ExcelImportScreen, ATextFileIsListedInRedWithNoHeadersAndRefusedAtStart)
{
    ExcelImportWindow w;
    w.choose("csv", "Sales");
    w.pick({w.file("sales.csv", "Invoice Date,Invoice No\n2024-04-01,7\n")});
    ASSERT_FALSE(w.screen->state().columnHeaders.isEmpty());
    // A new pick replaces the earlier list. For a file type that is not read, the old headers and
    // samples must go too, or the panel would offer columns of sales.csv for notes.txt. Contrast
    // this with a file that fails while being read, which leaves the earlier headers in place.
    w.pick({w.file("notes.txt", "Name,Phone\n")});
    EXPECT_EQ(w.screen->state().fileNames, QStringList({"notes.txt"}));
    EXPECT_FALSE(
        w.screen->findChild<QWidget *>("formatRecognition")->property("recognized").toBool());
    EXPECT_TRUE(w.screen->state().columnHeaders.isEmpty());
    EXPECT_TRUE(w.screen->state().sampleRows.isEmpty());
    // Picking the text file raises no error; the refusal comes only when the import is started.
    EXPECT_EQ(w.messages(),
        QStringList({"Selected 1 files successfully", "Selected 1 files successfully"}));

    w.press("startImportButton");
    EXPECT_EQ(w.messages().first(), "Sales import failed: Exception: Unsupported file type: txt");
}

TEST(ExcelImportScreen, StartSaysPlainlyThatNothingIsImported)
{
    ExcelImportWindow w;
    w.screen->startImport();
    EXPECT_EQ(w.messages(), QStringList({"Please select a file first"}));
    struct Case
    {
        const char *type;
        const char *message;
    };
    const Case cases[] = {
        {"Accounts", "Import type Accounts not yet implemented"},
        {"Sales", "Import type Sales not yet implemented"},
        {"Sales (Enhanced)", "Import type Sales (Enhanced) not yet implemented"},
    };
    // One pick serves all the cases, since changing the type afterwards keeps the file. Start goes
    // by the type selected at the moment it is pressed.
    w.choose("csv", "Products");
    w.pick({w.file("parties.csv", "Name\nAsha\n")});
    for (const Case &c : cases) {
        w.screen->chooseImportType(c.type);
        w.press("startImportButton");
        EXPECT_EQ(w.messages().first(), c.message) << c.type;
    }
}

TEST(ExcelImportScreen, ReadsHeadersMapsThemAndPreviewsTheFirstTenColumns)
{
    ExcelImportWindow w;
    w.choose("xlsx", "Sales (Enhanced)");
    WorkbookFile::Parts parts;
    parts.sheetNames = {"Sales", "Notes"};
    QByteArray header = "<row r=\"1\">";
    QByteArray data = "<row r=\"2\">";
    // Each data cell holds its column's number from 1, so a sample value tells which column it
    // came from: 3 is Customer Phone and 7 is City. The cells carry no references, so the reader
    // must place them by order. One header is in Devanagari to check that UTF-8 survives.
    const QStringList names {"Invoice Date", "Invoice No", "Customer Phone", "Tax Rate",
        "Item Type", "ग्राहक", "City", "Amount", "Email", "Address", "GSTIN", "Extra"};
    for (int i = 0; i < names.size(); ++i) {
        header += "<c t=\"inlineStr\"><is><t>" + names[i].toUtf8() + "</t></is></c>";
        data += "<c><v>" + QByteArray::number(i + 1) + "</v></c>";
    }
    parts.firstSheetData = header + "</row>" + data + "</row>";
    // The capital extension checks that .XLSX is accepted like .xlsx.
    const QString path = w.folder.filePath("sales.XLSX");
    WorkbookFile::write(path, parts);
    w.pick({path});

    EXPECT_EQ(w.label("columnCount"), "Columns (12):");
    auto *table = w.screen->findChild<QTableWidget *>("previewTable");
    ASSERT_NE(table, nullptr);
    // All twelve columns are counted and available for mapping, but the preview table stops at
    // ten; its last cell, 10, belongs to Address.
    EXPECT_EQ(table->columnCount(), 10);
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 9)->text(), "10");
    EXPECT_EQ(w.screen->findChild<QLabel *>("sheetChips")->property("chips"),
        QStringList({"Sales", "Notes"}));

    const ExcelImportState &state = w.screen->state();
    EXPECT_EQ(state.mapping.column("Date"), "Invoice Date");
    EXPECT_EQ(state.mapping.column("Voucher Number"), "Invoice No");
    // Automatic matching is loose: Customer Phone is taken for Account Name and Tax Rate for Sale
    // Price. These expectations fix that behaviour, so a stricter match would change them.
    EXPECT_EQ(state.mapping.column("Account Name"), "Customer Phone");
    EXPECT_EQ(state.mapping.column("Sale Price"), "Tax Rate");
    EXPECT_EQ(state.mapping.column("Product Name"), "Item Type");
    EXPECT_EQ(w.label("sampleValue:Account Name"), "3");
    // A field with no value to show gets this fixed text instead of a cell.
    EXPECT_EQ(w.label("sampleValue:Party Name"), "Sample Data");

    // A column held under one type is taken under every other.
    w.screen->chooseImportType("Sales");
    w.press("mappedColumn:Rate");
    auto *sheet = w.sheetContent<ColumnSelectionSheet>();
    ASSERT_NE(sheet, nullptr);
    QPushButton *city = nullptr;
    QPushButton *taxRate = nullptr;
    for (auto *choice : sheet->findChildren<QPushButton *>("columnChoice")) {
        // The button text holds more than the column name, such as the note that it is already
        // mapped, so the name is searched for within it.
        if (choice->text().contains("City"))
            city = choice;
        if (choice->text().contains("Tax Rate"))
            taxRate = choice;
    }
    // Stops the test here if a column was not offered, since both pointers are used below.
    ASSERT_TRUE(city && taxRate);
    EXPECT_FALSE(taxRate->isEnabled());
    EXPECT_TRUE(taxRate->text().contains("Already mapped"));
    QTest::mouseClick(city, Qt::LeftButton);
    w.clock.advance(400);
    EXPECT_EQ(w.openSheets(), 0);
    EXPECT_EQ(w.screen->state().mapping.column("Rate"), "City");
    EXPECT_EQ(w.label("sampleValue:Rate"), "7");
    // City now belongs to Rate, so it counts as taken when another field, Sale Price, asks for it.
    EXPECT_TRUE(w.screen->state().mapping.isAlreadyMapped("City", "Sale Price"));
}

TEST(ExcelImportScreen, ReportsAFileItCannotReadAndKeepsTheEarlierHeaders)
{
    ExcelImportWindow w;
    w.choose("csv", "Accounts");
    w.pick({w.file("parties.csv", "Account Name,Phone\nAsha,98200\n")});
    // UTF-16 with a byte order mark is a common spreadsheet text export, but the reader accepts
    // UTF-8 only. The failure must be reported and must leave the headers of parties.csv
    // untouched.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    w.pick({w.file("wide.csv", utf16(QStringLiteral("Name,Phone\n")))});
    EXPECT_EQ(w.messages().first(), "Error reading file headers: the file is not UTF-8 text");
    EXPECT_EQ(w.screen->state().columnHeaders, QStringList({"Account Name", "Phone"}));

    w.screen->chooseFormat("xlsx");
    // The name passes as a workbook but the content is plain text, so the error comes from opening
    // it, not from the extension.
    w.pick({w.file("fake.xlsx", "Name\n")});
    EXPECT_EQ(w.messages().first(),
        "Error reading file headers: Unsupported operation: Excel "
        "format unsupported. Only .xlsx files are supported");
}

TEST(ExcelImportScreen, StacksAtMostFiveMessagesUpwardsFromTheBottom)
{
    ExcelImportWindow w;
    FloatingMessageStack *stack = w.screen->messages();
    for (int i = 1; i <= 3; ++i)
        stack->show(QStringLiteral("Message %1").arg(i), i % 2);
    w.clock.advance(400);
    QList<int> bottoms;
    for (QWidget *card : stack->cards())
        bottoms << w.screen->height() - (card->geometry().bottom() + 1);
    // Cards sit 80 apart, starting 50 above the screen's lower edge. QRect::bottom() and right()
    // give the last pixel inside the rectangle, hence the + 1 here and in the next check.
    EXPECT_EQ(bottoms, QList<int>({50, 130, 210}));
    EXPECT_EQ(stack->cards().first()->geometry().right() + 1, w.screen->width() - 24);

    for (int i = 4; i <= 6; ++i)
        stack->show(QStringLiteral("Message %1").arg(i), true);
    // The sixth message pushes out the oldest, Message 1.
    EXPECT_EQ(stack->texts(),
        QStringList({"Message 6", "Message 5", "Message 4", "Message 3", "Message 2"}));
    QTest::mouseClick(
        stack->cards().first()->findChild<QPushButton *>("floatingMessageClose"), Qt::LeftButton);
    // Closing takes effect at once, without moving the clock.
    EXPECT_EQ(stack->texts().size(), 4);
    // Messages 4 to 6 were shown at 400, so 3400 more is enough for even the newest card to expire
    // by itself.
    w.clock.advance(3400);
    EXPECT_TRUE(stack->texts().isEmpty());
}

} // namespace
} // namespace torvane
