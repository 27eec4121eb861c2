/*
 * Exercises the notes store through its own calls and through direct table access. Each fixture
 * test starts signed in as one account; rows written directly let a test choose the change date,
 * and loadNotes then shows what the service makes of them. The last test needs no account and
 * checks how a Note is read from a row and turned back into one.
 */
#include "services/desk/notes_database.h"

#include "cloud/client/supabase_service.h"
#include "support/test_cloud.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace torvane {
namespace {

class NotesDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override { cloud.signUp("notes@example.in"); }

    // Inserts straight into the table so the caller sets updated_at, and returns the new row's id.
    // An account must be signed in, since the current user id is dereferenced.
    static QString addNoteRow(const QString &title, int pinned, const QString &updatedAt)
    {
        return db()
            .from("notes")
            .insert(Row {{"title", title}, {"content", "c"}, {"is_pinned", pinned},
                {"user_id", *SupabaseService::getCurrentUserId()}, {"updated_at", updatedAt}})
            .select()
            .single()
            .value("id")
            .toString();
    }
    static QStringList titles()
    {
        QStringList out;
        for (const Note &note : NotesDatabase::loadNotes())
            out << note.title;
        return out;
    }

    test::TestCloud cloud;
};

TEST_F(NotesDatabaseTest, ListsPinnedNotesFirstThenTheLatestChanged)
{
    addNoteRow("old pinned", 1, "2023-01-01T10:00:00.000");
    addNoteRow("fresh", 0, "2026-12-15T09:00:00.000");
    addNoteRow("older", 0, "2025-01-01T09:00:00.000");
    addNoteRow("new pinned", 1, "2024-06-01T10:00:00.000");
    // The pin outweighs the date: a pinned note from 2023 comes before an unpinned one from 2026.
    EXPECT_EQ(titles(), QStringList({"new pinned", "old pinned", "fresh", "older"}));
}

TEST_F(NotesDatabaseTest, InsertsANewNoteAndUpdatesAnExistingOne)
{
    NotesDatabase::saveNote({.title = "Call bank", .content = "about the overdraft"});
    QList<Note> notes = NotesDatabase::loadNotes();
    ASSERT_EQ(notes.size(), 1);
    Note note = notes.first();
    EXPECT_FALSE(note.id.isEmpty());
    EXPECT_FALSE(note.pinned);

    // Sets the date far back so that the save below visibly replaces it without any waiting. ISO
    // texts of this form sort by time, so the string comparison further down holds.
    db().from("notes")
        .update(Row {{"updated_at", "2000-01-01T00:00:00.000"}})
        .eq("id", note.id)
        .execute();
    note.content = "done";
    NotesDatabase::saveNote(note);
    notes = NotesDatabase::loadNotes();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first().id, note.id);
    EXPECT_EQ(notes.first().content, "done");
    EXPECT_GT(notes.first().updatedAt, QStringLiteral("2000-01-01T00:00:00.000"));

    NotesDatabase::deleteNote(note.id);
    NotesDatabase::saveNote(note);
    notes = NotesDatabase::loadNotes();
    ASSERT_EQ(notes.size(), 1) << "a note deleted meanwhile comes back as a new one";
    EXPECT_NE(notes.first().id, note.id);
}

TEST_F(NotesDatabaseTest, NeverListsChangesOrDeletesAnotherAccountsNotes)
{
    const QString theirs = addNoteRow("theirs", 0, "2026-01-01T00:00:00.000");
    cloud.signUp("other@example.in");
    EXPECT_TRUE(NotesDatabase::loadNotes().isEmpty());
    EXPECT_FALSE(NotesDatabase::noteExists(theirs));
    // The id belongs to the other account, so this save must create a separate note for the
    // current one.
    NotesDatabase::saveNote({.id = theirs, .title = "mine"});
    NotesDatabase::deleteNote(theirs);
    EXPECT_EQ(titles(), QStringList({"mine"}));

    cloud.signIn("notes@example.in");
    // The unchanged title shows that neither the save nor the delete reached the first account's
    // row.
    EXPECT_EQ(titles(), QStringList({"theirs"}));
}

TEST_F(NotesDatabaseTest, DoesNothingWhenSignedOut)
{
    addNoteRow("kept", 0, "2026-01-01T00:00:00.000");
    SupabaseService::signOut();
    EXPECT_TRUE(NotesDatabase::loadNotes().isEmpty());
    NotesDatabase::saveNote({.title = "lost"});
    cloud.signIn("notes@example.in");
    EXPECT_EQ(titles(), QStringList({"kept"}));
}

TEST(Note, ReadsRowsAndRefusesWrongShapes)
{
    // A numeric id becomes text, null reads as empty or unpinned, and an absent updated_at is
    // filled in.
    const Note blank = Note::fromMap({{"id", 7}, {"title", QVariant()}, {"is_pinned", QVariant()}});
    EXPECT_EQ(blank.id, "7");
    EXPECT_EQ(blank.title, "");
    EXPECT_FALSE(blank.pinned);
    EXPECT_FALSE(blank.updatedAt.isEmpty());
    EXPECT_TRUE(Note::fromMap({{"is_pinned", 1}}).pinned);
    // The pin flag is a number in a row, so a real bool is refused; toMap writes 1 in the same
    // way.
    EXPECT_THROW(Note::fromMap({{"is_pinned", true}}), std::runtime_error);
    EXPECT_THROW(Note::fromMap({{"title", 5}}), std::runtime_error);
    EXPECT_EQ(Note({.title = "t", .content = "c", .pinned = true}).toMap(),
        (Row {{"title", "t"}, {"content", "c"}, {"is_pinned", 1}}));
}

} // namespace
} // namespace torvane
