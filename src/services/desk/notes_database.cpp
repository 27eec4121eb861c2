#include "services/desk/notes_database.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"

#include <algorithm>

namespace torvane {

namespace {

const QString kNotes = QStringLiteral("notes");

bool pinnedRow(const Row &row)
{
    return row.value(QStringLiteral("is_pinned")).toLongLong() == 1;
}

} // namespace

QList<Note> NotesDatabase::loadNotes()
{
    const std::optional<QString> user = SupabaseService::getCurrentUserId();
    if (!SupabaseService::isAuthenticated() || !user)
        return {};
    RowList rows = db().from(kNotes).select(QStringLiteral("*")).eq("user_id", *user).execute();
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        if (pinnedRow(a) != pinnedRow(b))
            return pinnedRow(a);
        return a.value(QStringLiteral("updated_at")).toString()
            > b.value(QStringLiteral("updated_at")).toString();
    });
    QList<Note> notes;
    notes.reserve(rows.size());
    for (const Row &row : rows)
        notes.append(Note::fromMap(row));
    return notes;
}

bool NotesDatabase::noteExists(const QString &id)
{
    const std::optional<QString> user = SupabaseService::getCurrentUserId();
    if (!SupabaseService::isAuthenticated() || !user || id.isEmpty())
        return false;
    return db()
        .from(kNotes)
        .select(QStringLiteral("id"))
        .eq("id", id)
        .eq("user_id", *user)
        .limit(1)
        .maybeSingle()
        .has_value();
}

void NotesDatabase::saveNote(const Note &note)
{
    const std::optional<QString> user = SupabaseService::getCurrentUserId();
    if (!SupabaseService::isAuthenticated() || !user)
        return;
    Row row = note.toMap();
    row.insert(QStringLiteral("user_id"), *user);
    if (noteExists(note.id)) {
        // The embedded store runs no triggers, so the change time is written here.
        row.insert(QStringLiteral("updated_at"), DateFormat::isoLocalNow());
        db().from(kNotes).update(row).eq("id", note.id).eq("user_id", *user).execute();
        return;
    }
    db().from(kNotes).insert(row).execute();
}

void NotesDatabase::deleteNote(const QString &id)
{
    const std::optional<QString> user = SupabaseService::getCurrentUserId();
    if (!SupabaseService::isAuthenticated() || !user)
        return;
    db().from(kNotes).remove().eq("id", id).eq("user_id", *user).execute();
}

} // namespace torvane
