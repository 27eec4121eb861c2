#pragma once

#include "services/desk/note.h"

#include <QList>

namespace torvane {

// The signed-in account's notes in the cloud table `notes`. Without a signed-in account the
// list is empty and writes do nothing; cloud failures reach the caller.
class NotesDatabase
{
public:
    // Pinned notes first, then the most recently changed.
    static QList<Note> loadNotes();
    // Updates the note when its id names one of the account's notes; inserts it otherwise, and
    // a note without an id is inserted at once. The table assigns a new note's key and times.
    static void saveNote(const Note &note);
    static bool noteExists(const QString &id);
    static void deleteNote(const QString &id);
};

} // namespace torvane
