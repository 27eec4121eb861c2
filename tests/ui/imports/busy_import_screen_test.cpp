/*
 * Drives the Busy import screen through a whole run: files are written to a temporary folder,
 * parsed, reviewed and imported into test books, whose tables are then read back. The fixture's
 * parse() and runImport() both start work on the screen and rely on settle() to move the test
 * clock and let the workers answer until the state says they are done. Sheets that ask the user
 * something during an import are answered from a callback that settle() runs in each round. The
 * tests cover picking files, progress and counts, duplicates, failures, missing parent groups and
 * the floating messages.
 */
#include "ui/imports/busy_import_screen.h"

#include "app/screen_catalog.h"
#include "cloud/client/supabase_service.h"
#include "support/ledger_books.h"
#include "support/sheet_window.h"
#include "ui/foundation/message_component.h"
#include "ui/imports/busy_duplicate_sheet.h"
#include "ui/imports/busy_parent_group_sheet.h"
#include "ui/imports/floating_message_stack.h"
#include "ui/imports/table_view_widget.h"
#include "ui/navigation/destination_registry.h"
#include "ui/tables/centralized_data_table.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

const Row kBusyScreenOrganization {
    {"organizationName", "Asha Traders"}, {"organizationId", "org-9"}};

// Three groups, two accounts and five sales, nothing else.
QByteArray busyScreenExport()
{
    // Some tests change this text with replace(), which does nothing when its search text is not
    // found. Any change to the spelling or spacing here has to be made in those searches too.
    QByteArray text = R"(<Data FinYear="2024">
<AccountGroup><Name>G1</Name><ParentGroupName>Sundry Debtors</ParentGroupName></AccountGroup>
<AccountGroup><Name>G2</Name><ParentGroupName>Sundry Debtors</ParentGroupName></AccountGroup>
<AccountGroup><Name>G3</Name><ParentGroupName>Capital Account</ParentGroupName></AccountGroup>
<Account><Name>Ravi</Name><ParentGroup>G1</ParentGroup></Account>
<Account><Name>Mala</Name><ParentGroup>G2</ParentGroup></Account>
<Sales>)";
    // One arg() fills both places marked %1, so sale 3 is S-3 on 13-04-2024. The day is the digit
    // 1 followed by i, so i must stay a single digit.
    for (int i = 1; i <= 5; ++i)
        text += QStringLiteral("<Sale><VchNo>S-%1</VchNo><Date>1%1-04-2024</Date>"
                               "<MasterName1>Ravi</MasterName1><ItemEntries><ItemDetail>"
                               "<ItemName>Rice</ItemName><Qty>1</Qty><Price>100</Price>"
                               "<Amount>100</Amount></ItemDetail></ItemEntries></Sale>")
                    .arg(i)
                    .toUtf8();
    return text + "</Sales></Data>";
}

class BusyImportScreenTest : public test::LedgerBooks
{
protected:
    void SetUp() override
    {
        LedgerBooks::SetUp();
        // Books this program makes carry "Sales", the account an imported sale is posted to.
        account("Sales");
        win.window.resize(1366, 768);
        win.navigator->setGeometry(0, 0, 1366, 768);
        win.navigator->push(screen);
        win.clock.advance(400);
    }

    // The file is closed when `out` goes out of scope on return, so the bytes are written by the
    // time the caller has the path. A name used twice in one test replaces the earlier content.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    // Moves the clock and lets the workers answer until `done` holds.
    bool settle(const std::function<bool()> &done, const std::function<void()> &each = {})
    {
        for (int i = 0; i < 3000 && !done(); ++i) {
            win.clock.advance(100);
            QTest::qWait(2);
            if (each)
                each();
        }
        return done();
    }
    // The format has to be chosen before the files, as the screen asks for it first.
    void parse(const QStringList &paths)
    {
        screen->chooseFormat("dat");
        screen->pickPaths(paths);
        ASSERT_TRUE(settle([this] { return !screen->state().parsing; }));
    }
    // Since settle() checks before it waits, this depends on startImport() setting `importing`
    // before it returns. `each` is where a test answers sheets or records progress while the
    // import runs.
    void runImport(const std::function<void()> &each = {})
    {
        screen->startImport();
        ASSERT_TRUE(settle([this] { return !screen->state().importing; }, each));
    }
    QStringList floating() const { return screen->messages()->texts(); }
    QWidget *shownMessage() const
    {
        const auto found = win.navigator->findChildren<QWidget *>("messageComponent");
        return found.isEmpty() ? nullptr : found.last();
    }
    QString shownText() const { return test::shownMessages(win.navigator).join("|"); }
    QString storedParent(const QString &group) const
    {
        for (const Row &row : rows("group_accounts"))
            if (row.value("group_name") == group)
                return row.value("parent_group").toString();
        // A text of its own keeps a group that was not saved apart from one saved with an empty
        // parent.
        return "<no group>";
    }
    template <typename T> T *sheet() const { return win.sheetContent<T>(); }

    // Declared before the window, so the files are removed only after the window is gone.
    QTemporaryDir dir;
    test::SheetWindow win;
    // Created with the fixture but shown only when SetUp() pushes it onto the navigator.
    BusyImportScreen *screen = new BusyImportScreen(kBusyScreenOrganization);
};

TEST_F(BusyImportScreenTest, PicksUpToFiveFilesOfTheChosenFormatAndReadsThemOnce)
{
    screen->pickFile();
    EXPECT_EQ(floating(), QStringList({"Please select a format first"}))
        << "no dialog opens without a format";

    QStringList paths;
    QByteArray big = busyScreenExport();
    // 1572864 is 1.5 x 1024 x 1024, which gives the "1.5 MB" below. Spaces after the closing root
    // tag are allowed in XML, so the padding changes the size and not the records.
    big.append(QByteArray(1572864 - big.size(), ' '));
    paths << file("BOOKS.DAT", big);
    for (int i = 1; i < 7; ++i)
        paths << file(QString("copy%1.dat").arg(i), busyScreenExport());
    screen->chooseFormat("dat");
    screen->pickPaths(paths);
    // Seven paths are picked, the padded file and six copies, and the first five are kept.
    EXPECT_EQ(screen->state().selectedFiles.size(), 5);
    EXPECT_EQ(screen->state().fileSizes.first(), "1.5 MB");
    EXPECT_EQ(screen->state().formatRecognized, true) << ".DAT is the chosen format";
    EXPECT_TRUE(floating().contains("Selected 5 files successfully"));
    // Parsing has only just begun, so the import is refused with a message.
    screen->startImport();
    EXPECT_TRUE(floating().contains("Please wait until the files are read"));
    ASSERT_TRUE(settle([this] { return !screen->state().parsing; }));

    const BusyExport &first = screen->state().records;
    EXPECT_EQ(first.groups.size(), 3) << "five copies of one file hold each record once";
    EXPECT_EQ(first.accounts.size(), 2);
    EXPECT_EQ(first.sales.size(), 5);
    EXPECT_EQ(screen->state().financialYear, QString("2024"));
    EXPECT_EQ(screen->state().parsingStatus, "Completed successfully!");
    EXPECT_TRUE(floating().contains("Successfully processed 5 files with progressive parsing!"));

    // Reading one of the files again gives the same counts; its records are not added to those
    // already there.
    parse({paths[1]});
    EXPECT_EQ(screen->state().records.groups.size(), 3);
    EXPECT_EQ(screen->state().records.sales.size(), 5);
    parse({paths[1], file("notes.txt", "")});
    EXPECT_EQ(screen->state().formatRecognized, false);
    EXPECT_EQ(screen->state().records.sales.size(), 5) << "the text file adds nothing";
}

TEST_F(BusyImportScreenTest, SavesRecordByRecordAndCountsWhatTheSaversDid)
{
    parse({file("books.dat", busyScreenExport())});
    QMap<QString, double> progress;
    TableViewWidget::Mark accountMark = TableViewWidget::Mark::None;
    // The accounts have to be the table on show, because markOf(0) below asks for the first row of
    // whatever kind is shown.
    screen->selectTable("Accounts");
    runImport([&] {
        const BusyImportState &s = screen->state();
        // Keyed by list and position, such as "groups2". Several rounds can see the same record,
        // and the last value seen is kept.
        progress[s.currentList + QString::number(s.currentPosition)] = s.importProgress;
        // Position 1 is the second account, so by now the first one must carry its mark.
        if (s.currentList == "accounts" && s.currentPosition == 1)
            accountMark = screen->reviewTable()->markOf(0);
    });
    // Positions count from zero and the file holds 3 + 2 + 5 = 10 records. The third group makes 3
    // of 10, and the second account 3 + 2 = 5 of 10.
    EXPECT_DOUBLE_EQ(progress.value("groups2"), 0.3);
    EXPECT_DOUBLE_EQ(progress.value("accounts1"), 0.5);
    EXPECT_DOUBLE_EQ(screen->state().importProgress, 1.0);
    EXPECT_EQ(accountMark, TableViewWidget::Mark::Done) << "the marks follow the shown kind";
    EXPECT_EQ(shownText(),
        "Import completed! Created: 10, Already present: 0, Not imported: 0, Failed: 0");
    EXPECT_EQ(count("sales"), 5);

    // Counted after the first run, so that the same number below proves the second run added no
    // group.
    const int groups = count("group_accounts");
    // The second run finds its own records in the books and asks about them; the button is pressed
    // as soon as it appears.
    runImport([this] {
        if (auto *skip = win.navigator->findChild<QPushButton *>("duplicate_continue"))
            QTest::mouseClick(skip, Qt::LeftButton);
    });
    EXPECT_TRUE(shownText().contains(
        "Nothing new was imported. Created: 0, Already present: 10, Not imported: 0, Failed: 0"));
    EXPECT_EQ(count("sales"), 5);
    EXPECT_EQ(count("group_accounts"), groups);
}

TEST_F(BusyImportScreenTest, AFailingGroupIsCountedAndTheRestAreSaved)
{
    parse({file("books.dat", busyScreenExport())});
    // No account in the file sits under G3, so its failure does not touch Ravi, Mala or the sales.
    refuse("group_accounts", "INSERT", "NEW.group_name = 'G3'");
    runImport();
    ASSERT_NE(shownMessage(), nullptr);
    EXPECT_TRUE(shownText().contains("Failed: 1")) << shownText().toStdString();
    EXPECT_EQ(shownMessage()->property("messageType").toInt(), int(MessageType::Warning));
    EXPECT_EQ(count("sales"), 5);
    ASSERT_FALSE(screen->state().runNotes.isEmpty());
    EXPECT_TRUE(screen->state().runNotes.first().startsWith("Group G3: "));
}

TEST_F(BusyImportScreenTest, StopsWithoutWritingWhenTheDuplicateSheetIsClosedOrTheCheckFails)
{
    // The books are given one match of each of four kinds: an account, a group, a broker and a
    // sale. The export has no broker of its own, so one is added to its text below.
    account("Ravi");
    db().from("group_accounts")
        .insert(Row {{"group_name", "G1"}, {"parent_group", "Primary"}})
        .execute();
    db().from("brokers").insert(Row {{"broker_name", "Mehta"}}).execute();
    db().from("sales").insert(Row {{"voucher_number", "S-1"}}).execute();
    QByteArray text = busyScreenExport();
    text.replace("</Data>", "<Broker><Name>Mehta</Name></Broker></Data>");
    parse({file("books.dat", text)});
    screen->startImport();
    ASSERT_TRUE(settle([this] { return sheet<BusyDuplicateSheet>() != nullptr; }));
    auto *content = sheet<BusyDuplicateSheet>();
    EXPECT_EQ(content->findChildren<QLabel *>("duplicateTile").size(), 3);
    auto *grid = content->findChild<QGridLayout *>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 2) << "four kinds, two to a row";
    // An empty result stands for closing the sheet without a choice. The one sale counted below is
    // the one stored above, so nothing was written.
    BottomSheet::of(content)->finish(QVariant());
    ASSERT_TRUE(settle([this] { return !screen->state().importing; }));
    EXPECT_TRUE(floating().contains("Duplicate data found. Please check and resolve conflicts."));
    EXPECT_EQ(count("sales"), 1);

    // Signed out, the check of the books cannot succeed, and the run must end with an error and no
    // sheet left open.
    signOut();
    runImport();
    EXPECT_TRUE(shownText().startsWith("Import failed: ")) << shownText().toStdString();
    EXPECT_EQ(win.openSheets(), 0);
}

TEST_F(BusyImportScreenTest, AsksForTheParentOfAGroupBusyNamesNone)
{
    // G3 loses its parent and is marked as a primary group instead; G1 and G2 keep theirs.
    QByteArray text = busyScreenExport();
    text.replace(
        "<ParentGroupName>Capital Account</ParentGroupName>", "<PrimaryGroup>True</PrimaryGroup>");
    parse({file("books.dat", text)});
    screen->selectTable("Group Accounts");
    auto *badge = screen->reviewTable()->findChild<QLabel *>("parentGroupBadge");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->text().contains("Select Parent Groups"));
    QTest::mouseClick(
        screen->reviewTable()->findChild<QToolButton *>("tableSettings"), Qt::LeftButton);
    EXPECT_TRUE(shownText().contains(TableViewWidget::kParentMessage));
    EXPECT_EQ(win.openSheets(), 0);

    // Another table is shown during the run, so the question about G3 does not depend on the
    // groups being on screen.
    screen->selectTable("PeriodWise");
    QStringList seen;
    runImport([&] {
        if (auto *asked = sheet<BusyParentGroupSheet>()) {
            asked->choose("Capital Account");
            QTest::mouseClick(asked->findChild<QPushButton *>("parentSheetSave"), Qt::LeftButton);
        }
        // Messages disappear as the clock moves, so the texts of each round are collected; at the
        // end of the run the one about G3 may be gone.
        seen << shownText();
    });
    EXPECT_TRUE(seen.join("|").contains("Group \"G3\" saved successfully!"));
    EXPECT_EQ(storedParent("G3"), "Capital Account");

    // The import made G3 one of the books' groups: a later pick in the review leaves it be.
    screen->selectTable("Group Accounts");
    // Position 2 is G3, as the groups stand in the order of the file.
    screen->chooseGroupParent(2, "Current Assets");
    ASSERT_TRUE(settle([this] {
        return shownText().contains("System groups cannot be edited, deleted, or disabled.");
    }));
    EXPECT_EQ(storedParent("G3"), "Capital Account");
}

TEST_F(BusyImportScreenTest, KeepsAPickedParentOnTheRecordAndRefusesWhatTheGroupMasterRefuses)
{
    db().from("group_accounts")
        .insert(Row {{"group_name", "Capital Account"}, {"parent_group", "Self"},
            {"account_type", "System"}, {"editable", false}})
        .execute();
    QByteArray text = busyScreenExport();
    // Placed at the front of the file, Capital Account takes position 0 and moves G1, G2 and G3 to
    // 1, 2 and 3. The chooseGroupParent() calls below count on this.
    text.replace("<Data FinYear=\"2024\">",
        "<Data FinYear=\"2024\"><AccountGroup><Name>Capital Account</Name>"
        "<PrimaryGroup>True</PrimaryGroup></AccountGroup>");
    text.replace("<Name>G1</Name><ParentGroupName>Sundry Debtors</ParentGroupName>",
        "<Name>G1</Name><ParentGroupName>G3</ParentGroupName>");
    text.replace(
        "<ParentGroupName>Capital Account</ParentGroupName>", "<PrimaryGroup>True</PrimaryGroup>");
    parse({file("books.dat", text)});
    screen->selectTable("Group Accounts");
    // Looks the cells up anew on each call, so it shows the table as it is after a pick.
    const auto parentCells = [this] {
        QStringList texts;
        for (auto *cell : screen->reviewTable()->findChildren<QPushButton *>("parentGroupCell"))
            texts << cell->text();
        return texts;
    };
    EXPECT_EQ(parentCells(), QStringList({"Self  ✔", "G3  ✔", "Sundry Debtors  ✔", "Self  ✗"}))
        << "a group the books hold needs no parent from the review";
    // A copy of the table before any pick, to compare with afterwards.
    const RowList stored = rows("group_accounts");

    struct Case
    {
        int position;
        const char *parent;
        const char *refusal;
    };
    // The three refusals are a system group, a group under itself, and a loop: with G1 under G3,
    // putting G3 under G1 would lead from G3 to G1 and back.
    const Case refused[] = {
        {0, "Current Assets", "System groups cannot be edited, deleted, or disabled."},
        {3, "G3", "A group cannot be its own parent group"},
        {3, "G1", "A group cannot be its own parent group"}, // G1 sits under G3
    };
    for (const Case &c : refused) {
        // The last two cases expect the same words, so the earlier message must be gone first;
        // otherwise it would pass for the new one.
        ASSERT_TRUE(settle([this] { return shownText().isEmpty(); }));
        screen->chooseGroupParent(c.position, c.parent);
        ASSERT_TRUE(settle([&] { return shownText() == c.refusal; }))
            << c.parent << ": " << shownText().toStdString();
    }
    EXPECT_EQ(parentCells().last(), "Self  ✗");

    screen->chooseGroupParent(3, "Current Assets");
    ASSERT_TRUE(settle([&] { return parentCells().last() == "Current Assets  ✔"; }));
    // G3 was the only group without a parent, so this pick completes the list.
    EXPECT_TRUE(
        screen->reviewTable()->findChild<QLabel *>("parentGroupBadge")->text().contains("Ready"));
    EXPECT_EQ(rows("group_accounts"), stored) << "a pick writes nothing to the books";

    const auto skipDuplicates = [this] {
        if (auto *skip = win.navigator->findChild<QPushButton *>("duplicate_continue"))
            QTest::mouseClick(skip, Qt::LeftButton);
    };
    runImport(skipDuplicates); // the books' Capital Account is a duplicate
    EXPECT_EQ(storedParent("G3"), "Current Assets");
    // G1 stands before its parent G3 in the file and still ends up under it.
    EXPECT_EQ(storedParent("G1"), "G3");
    EXPECT_EQ(storedParent("Capital Account"), "Self");
    const RowList imported = rows("group_accounts");
    runImport(skipDuplicates);
    EXPECT_EQ(rows("group_accounts"), imported) << "the same file again writes nothing";
    EXPECT_EQ(count("sales"), 5);
}

TEST_F(BusyImportScreenTest, ReviewsOptionsAndRefusesASecondRun)
{
    parse({file("books.dat", busyScreenExport())});
    screen->selectTable("Options");
    EXPECT_EQ(screen->reviewTable()->rows().size(), 12);
    EXPECT_EQ(screen->reviewTable()->findChild<QLabel *>("recordsChip")->text(), "12 Records");
    // The second call comes while the first run is still going and must only give a message. The
    // five sales at the end show that one run did the writing.
    screen->startImport();
    screen->startImport();
    EXPECT_TRUE(floating().contains("An import is already running"));
    ASSERT_TRUE(settle([this] { return !screen->state().importing; }));
    EXPECT_EQ(count("sales"), 5);
}

TEST(BusyImportScreenCatalog, OpensUnderTheSidebarsName)
{
    ScreenCatalog::registerAll();
    // No navigator takes this widget, so the test owns it and deletes it.
    const std::unique_ptr<QWidget> built(DestinationRegistry::build(
        "BusyImportScreen", "Busy Import", {.organization = kBusyScreenOrganization}));
    EXPECT_NE(qobject_cast<BusyImportScreen *>(built.get()), nullptr);
}

TEST_F(BusyImportScreenTest, FloatingMessagesKeepFiveAndLeaveThreeSecondsAfterSlidingIn)
{
    for (int i = 1; i <= 6; ++i)
        screen->messages()->show(QString("m%1").arg(i), true);
    // The newest message comes first, and the sixth pushes out the oldest, m1.
    EXPECT_EQ(floating(), QStringList({"m6", "m5", "m4", "m3", "m2"}));
    // All messages were shown at the same clock time, so they leave together at 300 + 3000 = 3300.
    // At 3290 all five are still there, and at 3310 none is.
    win.clock.advance(300 + 2990);
    EXPECT_EQ(floating().size(), 5);
    win.clock.advance(20);
    EXPECT_TRUE(floating().isEmpty());
}

} // namespace
} // namespace torvane
