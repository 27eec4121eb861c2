/*
 * Tests the update sheet and the update progress dialog, from reading release notes to the end of
 * an install run. sheetRelease() supplies a release, showUpdateBottomSheet() puts it on a test
 * window, and the tests click buttons and read labels by object name. The install step is usually
 * replaced by a function that returns success or failure, so the outcome is chosen by the test.
 * Runs finish in real time and are awaited, whereas the delays after them pass on the test clock.
 */
#include "ui/housekeeping/update_bottom_sheet.h"

#include "services/documents/unified_sharing_service.h"
#include "services/updates/app_updater_service.h"
#include "support/sheet_window.h"
#include "ui/housekeeping/update_progress_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

namespace torvane {
namespace {

using Sheet = UpdateBottomSheet;

// The groups are picked for the filter test: Security appears in two spellings, Bugs matches no
// chip, and the Added line has a colon of its own, so that with its type in front it splits into
// three parts.
Row sheetRelease(bool mandatory = false)
{
    const QVariantList groups {
        Row {{"type", "Added"}, {"lines", QStringList {"Day book: a new report"}}},
        Row {{"type", "Bugs"}, {"lines", QStringList {"Fixed totals"}}},
        Row {{"type", "Security"}, {"lines", QStringList {"Stronger checks"}}},
        Row {{"type", "security"}, {"lines", QStringList {"Keys rotated"}}},
    };
    return Row {{"version", "2.0.0"}, {"title", "Spring release"}, {"level", "Major"},
        {"is_mandatory", mandatory}, {"updates", groups},
        {"download_url", "https://updates.example.in/torvane-2.0.0.zip"}};
}

// Flattens a note to its label texts joined by a bar. Visibility is not looked at, so a note that
// is filtered out has to be gone from the widget tree. A note without a title gives two parts, as
// in "Security|Stronger checks".
QStringList shownNoteTexts(const QWidget *sheet)
{
    QStringList out;
    for (auto *note : sheet->findChildren<QWidget *>("updateNote")) {
        QStringList parts;
        for (auto *l : note->findChildren<QLabel *>())
            if (l->objectName().startsWith("updateNote"))
                parts << l->text();
        out << parts.join('|');
    }
    return out;
}

TEST(UpdateBottomSheet, SplitsANoteAtItsFirstTwoColons)
{
    struct Case
    {
        const char *line;
        const char *category, *title, *description;
    };
    // The cases climb from no colon to three. Without a colon the whole line is the description,
    // with one the title stays empty, and the third colon remains in the description: "totals: by
    // day".
    const Case cases[] = {
        {"Plain text", "", "", "Plain text"},
        {"Added: a new report", "Added", "", "a new report"},
        {"Added: Day book: a new report", "Added", "Day book", "a new report"},
        {"Added: Day book: totals: by day", "Added", "Day book", "totals: by day"},
    };
    for (const Case &c : cases) {
        const Sheet::Note note = Sheet::parseNote(c.line);
        EXPECT_EQ(note.category, c.category) << c.line;
        EXPECT_EQ(note.title, c.title) << c.line;
        EXPECT_EQ(note.description, c.description) << c.line;
    }
}

TEST(UpdateBottomSheet, FiltersNotesByTheChipsWordInAnyCase)
{
    test::SheetWindow w;
    auto *sheet = showUpdateBottomSheet(w.page, sheetRelease(), "Torvane", {});
    auto *content = sheet->findChild<Sheet *>();
    EXPECT_EQ(shownNoteTexts(content).size(), 4);
    QTest::mouseClick(content->findChild<QPushButton *>("updateChipSecurity"), Qt::LeftButton);
    EXPECT_EQ(shownNoteTexts(content),
        QStringList({"Security|Stronger checks", "security|Keys rotated"}));
    QTest::mouseClick(content->findChild<QPushButton *>("updateChipAdded"), Qt::LeftButton);
    EXPECT_EQ(shownNoteTexts(content), QStringList({"Added|Day book|a new report"}));
    // A note of type Bugs can be reached under All alone, so that chip is skipped and the others
    // must not return "Fixed totals".
    for (const QString &chip : Sheet::chips()) {
        if (chip == "All")
            continue;
        EXPECT_TRUE(Sheet::filtered(Sheet::noteLinesOf(sheetRelease()), chip)
                        .filter("Fixed totals")
                        .isEmpty())
            << chip.toStdString();
    }
    // An optional release shows its level in capitals; a mandatory one shows MANDATORY in its
    // place.
    EXPECT_EQ(content->findChild<QLabel *>("updateBadge")->text(), "MAJOR");
}

TEST(UpdateBottomSheet, AMandatoryUpdateStaysOnAClickBesideItButLaterStillRuns)
{
    test::SheetWindow w;
    auto *optional = showUpdateBottomSheet(w.page, sheetRelease(false), "Torvane", {});
    w.clock.advance(400);
    // The point (10, 10) lies in the corner, beside the panel, which is how a user dismisses an
    // optional sheet.
    QTest::mouseClick(optional, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(optional->isFinished());
    int later = 0;
    auto *sheet = showUpdateBottomSheet(
        w.page, sheetRelease(true), "Torvane", {.onLater = [&] { ++later; }});
    w.clock.advance(400);
    EXPECT_EQ(sheet->findChild<QLabel *>("updateBadge")->text(), "MANDATORY");
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
    // The same click leaves a mandatory sheet open, yet its Later button still reaches the
    // handler.
    EXPECT_FALSE(sheet->isFinished());
    QTest::mouseClick(sheet->findChild<QPushButton *>("updateLaterButton"), Qt::LeftButton);
    EXPECT_EQ(later, 1);
}

TEST(UpdateBottomSheet, AFailedRunBringsTheNotesBackAndOpensTheDownloadPageThreeSecondsLater)
{
    qputenv("TORVANE_UPDATE_DOWNLOAD_PAGE", "https://torvane.example.in/download");
    qputenv("TORVANE_UPDATE_DOWNLOAD_URL", "https://torvane.example.in/latest.zip");
    QList<QUrl> opened;
    // The comma expression records the address and then returns true, so the sheet takes the page
    // as opened and no browser starts.
    UnifiedSharingService::setOpener([&](const QUrl &url) { return opened << url, true; });
    // Declared after the list and before the window, so on leaving the test the window goes first,
    // then the opener is reset, and the list it refers to goes last.
    const auto restore = qScopeGuard([] {
        UnifiedSharingService::setOpener({});
        qunsetenv("TORVANE_UPDATE_DOWNLOAD_PAGE");
        qunsetenv("TORVANE_UPDATE_DOWNLOAD_URL");
    });
    test::SheetWindow w;
    std::promise<bool> outcome;
    // The shared future can be copied into the install function, as a plain one could not. The run
    // blocks on it until set_value, which holds the sheet in its running state for the checks.
    auto answer = outcome.get_future().share();
    QString handed;
    Row release = sheetRelease();
    // With no address in the release, the one from the environment has to be filled in before
    // install gets the row.
    release.remove("download_url");
    auto *sheet = showUpdateBottomSheet(
        w.page, release, "Torvane", {.install = [&handed, answer](const Row &map) {
            handed = map.value("download_url").toString();
            return answer.get();
        }});
    auto *content = sheet->findChild<Sheet *>();
    QTest::mouseClick(content->findChild<QPushButton *>("updateNowButton"), Qt::LeftButton);
    EXPECT_TRUE(content->isRunning());
    // Page 1 of the stack shows the progress and page 0 the notes, so a return to 0 means the
    // notes are back.
    EXPECT_EQ(content->findChild<QStackedWidget *>()->currentIndex(), 1);
    EXPECT_EQ(content->findChild<QLabel *>("updateStatus")->text(), "Starting update...");
    outcome.set_value(false);
    ASSERT_TRUE(QTest::qWaitFor([content] { return !content->isRunning(); }, 10000));
    EXPECT_EQ(handed, "https://torvane.example.in/latest.zip"); // the release named none
    EXPECT_EQ(content->findChild<QStackedWidget *>()->currentIndex(), 0);
    // Stopping one millisecond short and then adding it pins the delay exactly: nothing opened
    // before, one page after.
    w.clock.advance(Sheet::kPageDelayMs - 1);
    EXPECT_TRUE(opened.isEmpty());
    w.clock.advance(1);
    EXPECT_EQ(opened, QList<QUrl>({QUrl("https://torvane.example.in/download")}));
    EXPECT_EQ(w.openSheets(), 1);
}

TEST(UpdateBottomSheet, SaysWhyTheUpdaterRefusedOrCallsBackTwoSecondsAfterSuccess)
{
    test::SheetWindow w;
    QString handed;
    // No callbacks are passed, so the sheet falls back on its own install step.
    auto *sheet = showUpdateBottomSheet(w.page, sheetRelease(), "Torvane");
    auto *content = sheet->findChild<Sheet *>();
    // The default run reaches the real updater: with no release key it refuses, and says why.
    QTest::mouseClick(content->findChild<QPushButton *>("updateNowButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([content] { return !content->isRunning(); }, 10000));
    EXPECT_EQ(content->findChild<QLabel *>("updateResult")->text(),
        "Update failed: Updates are not set up on this installation");

    Row release = sheetRelease();
    // The first sheet has not been closed, so the second one's content is looked up from its own
    // pointer.
    auto *second = showUpdateBottomSheet(w.page, release, "Torvane",
        {.onUpdated = [&] { handed = "updated"; }, .install = [](const Row &) { return true; }});
    auto *secondContent = second->findChild<Sheet *>();
    QTest::mouseClick(secondContent->findChild<QPushButton *>("updateNowButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([secondContent] { return !secondContent->isRunning(); }, 10000));
    // The callback is held back for the full delay after success, checked on both sides of its
    // last millisecond.
    w.clock.advance(Sheet::kUpdatedDelayMs - 1);
    EXPECT_TRUE(handed.isEmpty());
    w.clock.advance(1);
    EXPECT_EQ(handed, "updated");
}

// Without an onLater handler the button finishes the sheet itself.
TEST(UpdateBottomSheet, LaterClosesTheSheetByDefault)
{
    test::SheetWindow w;
    auto *sheet = showUpdateBottomSheet(w.page, sheetRelease(), "Torvane");
    QTest::mouseClick(sheet->findChild<QPushButton *>("updateLaterButton"), Qt::LeftButton);
    EXPECT_TRUE(sheet->isFinished());
}

TEST(UpdateProgressDialog, ShowsTheUpdatersReasonAndOffersRetryAfterAFailure)
{
    test::SheetWindow w;
    int runs = 0;
    // The dialog starts its first run unasked, so the count reaches 1 before a button is pressed.
    auto *dialog = new UpdateProgressDialog(Row {{"version", "2.0.0"}}, [&runs](const Row &) {
        ++runs;
        return false;
    });
    // Clicks beside the dialog are ruled out, so the way to end it here is its Close button.
    BottomSheet::open(w.page, dialog, {.dismissible = false});
    // Both conditions are needed: the count rises while the run is still going, and the flag alone
    // does not tell which run has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 1 && !dialog->isUpdating(); }, 10000));
    EXPECT_TRUE(dialog->findChild<QLabel *>("updateDialogTitle")->text().endsWith("Update Failed"));
    // The install function returns a bare false, so the test fixes the opening words and leaves
    // the reason after them open.
    EXPECT_TRUE(
        dialog->findChild<QLabel *>("updateDialogStatus")->text().startsWith("Update failed: "));
    auto *retry = dialog->findChild<QPushButton *>("updateDialogRetry");
    EXPECT_TRUE(retry->isVisible());
    EXPECT_TRUE(dialog->findChild<QPushButton *>("updateDialogClose")->isVisible());
    QTest::mouseClick(retry, Qt::LeftButton);
    // Retry calls the same install function again, taking the count from 1 to 2, and this failure
    // too ends with Close on offer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 2 && !dialog->isUpdating(); }, 10000));
    QTest::mouseClick(dialog->findChild<QPushButton *>("updateDialogClose"), Qt::LeftButton);
    EXPECT_EQ(w.openSheets(), 0);
}

} // namespace
} // namespace torvane
