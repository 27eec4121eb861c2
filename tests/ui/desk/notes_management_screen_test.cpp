/*
 * Tests the notes screen from typing and saving through listing, searching, editing and deleting,
 * using a signed-in test cloud as the store. Loads and saves finish asynchronously, so each action
 * that starts one is run inside waitForLoad before its result is read. The time, counter and
 * formatting checks need neither the cloud nor the screen's window. A second fixture uses a store
 * where saving fails, to show that the typed text survives.
 */
#include "ui/desk/notes_management_screen.h"

#include "cloud/client/supabase_service.h"
#include "services/desk/notes_database.h"
#include "support/screen_load.h"
#include "support/sheet_window.h"
#include "support/test_cloud.h"
#include "ui/desk/note_editor.h"
#include "ui/tables/centralized_tab_bar_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace torvane {
namespace {

class NotesScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("notes-screen@example.in"); }
    NotesManagementScreen *open()
    {
        // The push is what starts the load, so it is handed to waitForLoad instead of being done
        // beforehand.
        auto *screen = new NotesManagementScreen({{"organizationName", "Acme Traders"}});
        test::waitForLoad(screen, [&] { ui.navigator->push(screen); });
        ui.clock.advance(400);
        return screen;
    }
    static QStringList cardTitles(const NotesManagementScreen *screen)
    {
        QStringList out;
        for (QLabel *label : screen->findChildren<QLabel *>("noteCardTitle"))
            out << label->text();
        return out;
    }
    // The title is typed key by key and so adds to what is already there, while the content is
    // replaced as a whole.
    static void typeNote(
        NotesManagementScreen *screen, const QString &title, const QString &content)
    {
        QTest::keyClicks(screen->findChild<QLineEdit *>("noteTitleField"), title);
        screen->editor()->contentField()->setPlainText(content);
    }
    static void save(NotesManagementScreen *screen)
    {
        test::waitForLoad(screen, [&] {
            QTest::mouseClick(screen->findChild<QPushButton *>("noteSaveButton"), Qt::LeftButton);
        });
    }

    // Declared before ui, so the cloud is destroyed after the window and the screens in it.
    test::TestCloud cloud;
    test::SheetWindow ui;
};

TEST_F(NotesScreenTest, SavesANewNoteAndListsItUnderItsTitle)
{
    NotesManagementScreen *screen = open();
    EXPECT_EQ(screen->findChild<QLabel *>("noteEmptyTitle")->text(), "No notes found");
    typeNote(screen, "", "  pay the GST  ");
    save(screen);
    // The list may still be reloading after the save itself has finished. That load is already
    // running, so the action passed is empty.
    if (screen->isLoading())
        test::waitForLoad(screen, [] {});
    ASSERT_EQ(screen->notes().size(), 1);
    // The surrounding spaces are trimmed before storing. The missing title is replaced on the card
    // by "Untitled Note", and the editor is emptied for the next note.
    EXPECT_EQ(screen->notes().first().content, "pay the GST");
    EXPECT_EQ(cardTitles(screen), QStringList({"Untitled Note"}));
    EXPECT_TRUE(screen->editor()->content().isEmpty());
}

TEST_F(NotesScreenTest, EditingUpdatesTheSameNoteAndDeletingItEmptiesTheEditor)
{
    NotesDatabase::saveNote({.title = "Rent", .content = "due on 5th"});
    NotesDatabase::saveNote({.title = "Other", .content = "x"});
    NotesManagementScreen *screen = open();
    // Takes a copy, because deleting changes the screen's list, and looks the note up by title so
    // the test does not depend on the sort order.
    const Note rent = screen->notes().at(screen->notes().first().title == "Rent" ? 0 : 1);
    screen->editNote(rent);
    EXPECT_EQ(screen->findChild<QPushButton *>("noteSaveButton")->text(), "Update Note");
    EXPECT_EQ(screen->tabs()->currentIndex(), 0);
    // The deleted note is the one being edited, so the editor has to drop it and return to "Save
    // Note"; otherwise the button would still offer to update a note that is gone.
    test::waitForLoad(screen, [&] { screen->deleteNote(rent); });
    if (screen->isLoading())
        test::waitForLoad(screen, [] {});
    EXPECT_EQ(cardTitles(screen), QStringList({"Other"}));
    EXPECT_TRUE(screen->editor()->title().isEmpty());
    EXPECT_EQ(screen->findChild<QPushButton *>("noteSaveButton")->text(), "Save Note");
}

TEST_F(NotesScreenTest, SearchesTitlesAndContentsIgnoringCase)
{
    NotesDatabase::saveNote({.title = "gst return", .content = "file it"});
    NotesDatabase::saveNote({.title = "Rent", .content = "pay the landlord"});
    NotesManagementScreen *screen = open();
    auto *search = screen->findChild<QLineEdit *>("noteSearchField");
    struct Case
    {
        const char *text;
        QStringList titles;
    } cases[] = {{"GST", {"gst return"}}, {"landlord ", {}}, {"landlord", {"Rent"}}};
    // The search text is not trimmed: "landlord " finds nothing because the content ends right
    // after the word. The cards are read straight after setText, so filtering has to happen at
    // once.
    for (const Case &c : cases) {
        search->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(cardTitles(screen), c.titles) << c.text;
    }
}

TEST(NotesManagementScreen, TellsHowLongAgoANoteChanged)
{
    // A fixed time is passed in, so results do not depend on when the test runs. Units are rounded
    // down: 3 h 10 min shows as "3h ago" and 26 hours as "1d ago". A time 10 minutes in the future
    // counts as "Just now".
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0));
    struct Case
    {
        qint64 secondsAgo;
        const char *shown;
    } cases[] = {{30, "Just now"}, {59 * 60, "59m ago"}, {3 * 3600 + 600, "3h ago"},
        {26 * 3600, "1d ago"}, {-600, "Just now"}};
    for (const Case &c : cases)
        EXPECT_EQ(NotesManagementScreen::formatDate(
                      now.addSecs(-c.secondsAgo).toString(Qt::ISODateWithMs), now),
            c.shown);
    // Text that cannot be read as a time gives a word to show, not an error.
    EXPECT_EQ(NotesManagementScreen::formatDate("not a time", now), "Unknown");
}

TEST(NoteEditor, CountsCharactersAndWords)
{
    // Spaces count as characters, 2 + 5 + 3 + 5 + 1 = 16, but a run of them separates words only
    // once.
    EXPECT_EQ(NoteEditor::counterText("  hello   world "), "16 characters, 2 words");
    EXPECT_EQ(NoteEditor::counterText(""), "0 characters, 0 words");
}

TEST(NoteEditor, BoldWithoutASelectionFormatsTheWholeContent)
{
    NoteEditor editor;
    editor.contentField()->setPlainText("hello world");
    QTest::mouseClick(editor.findChild<QToolButton *>("noteBold"), Qt::LeftButton);
    ASSERT_EQ(editor.formats().ranges().size(), 1);
    EXPECT_TRUE(editor.formats().ranges().first().style.bold);
    // The range covers all 11 characters of "hello world".
    EXPECT_EQ(editor.formats().ranges().first().end, 11);
    EXPECT_FALSE(editor.findChild<QToolButton *>("noteBold")->isChecked())
        << "with no selection the toolbar shows the plain style again";
    QTextCursor cursor(editor.contentField()->document());
    // charFormat() describes the character before the cursor, so position 3 looks at the third
    // letter, well inside the range.
    cursor.setPosition(3);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

class NotesScreenFailureTest : public ::testing::Test
{
protected:
    // A store without the notes table, so every save fails.
    test::TestCloud cloud {test::TestCloud::fixtureSchema()};
    test::SheetWindow ui;
};

TEST_F(NotesScreenFailureTest, AFailedSaveSaysSoAndKeepsTheText)
{
    // Signing up works without the notes table, so it is the save that fails and not the missing
    // user.
    cloud.signUp("notes-fail@example.in");
    auto *screen = new NotesManagementScreen({});
    test::waitForLoad(screen, [&] { ui.navigator->push(screen); });
    screen->findChild<QLineEdit *>("noteTitleField")->setText("keep me");
    test::waitForLoad(screen, [&] {
        QTest::mouseClick(screen->findChild<QPushButton *>("noteSaveButton"), Qt::LeftButton);
    });
    EXPECT_EQ(screen->editor()->title(), "keep me");
    bool said = false;
    // Only the fixed start of the message is compared, since the reason after it comes from the
    // failure itself.
    for (const QString &message : ui.messages())
        said = said || message.startsWith("The note was not saved: ");
    EXPECT_TRUE(said) << ui.messages().join('|').toStdString();
}

} // namespace
} // namespace torvane
