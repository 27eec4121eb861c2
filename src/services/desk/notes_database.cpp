/*
 * Loads, saves and deletes notes for the current account, checking for a session at the start of
 * each operation. Queries on existing rows go through the owner filter, while an insert carries
 * the owner in the row itself.
 */
#include "services/desk/notes_database.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "services/base/signed_in_owner.h"

#include <algorithm>

namespace torvane {

namespace {

const QString kNotes = QStringLiteral("notes");

// Lenient, since it only serves sorting; Note::fromMap makes the strict check afterwards.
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
    RowList rows = SignedInOwner::from(kNotes, *user).select(QStringLiteral("*")).execute();
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        if (pinnedRow(a) != pinnedRow(b))
            return pinnedRow(a);
        // The times are compared as text, which follows real time only while the strings share one
        // ISO layout and zone. Equal rows keep their fetched order.
        return a.value(QStringLiteral("updated_at")).toString()
            > b.value(QStringLiteral("updated_at")).toString();
    });
    QList<Note> notes;
    notes.reserve(rows.size());
    // One malformed row throws out of the loop, so the caller gets no list at all.
    for (const Row &row : rows)
        notes.append(Note::fromMap(row));
    return notes;
}

bool NotesDatabase::noteExists(const QString &id)
{
    const std::optional<QString> user = SupabaseService::getCurrentUserId();
    if (!SupabaseService::isAuthenticated() || !user || id.isEmpty())
        return false;
    return SignedInOwner::from(kNotes, *user)
        .select(QStringLiteral("id"))
        .eq("id", id)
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
    // Needed for the insert below, which has no owner filter to supply the account.
    row.insert(QStringLiteral("user_id"), *user);
    // An empty id returns false without a query. An unknown id also leads to an insert, and is not
    // carried over, because `toMap` leaves it out.
    if (noteExists(note.id)) {
        // The embedded store runs no triggers, so the change time is written here.
        row.insert(QStringLiteral("updated_at"), DateFormat::isoLocalNow());
        SignedInOwner::from(kNotes, *user).update(row).eq("id", note.id).execute();
        return;
    }
    db().from(kNotes).insert(row).execute();
}

void NotesDatabase::deleteNote(const QString &id)
{
    const std::optional<QString> user = SupabaseService::getCurrentUserId();
    if (!SupabaseService::isAuthenticated() || !user)
        return;
    SignedInOwner::from(kNotes, *user).remove().eq("id", id).execute();
}

} // namespace torvane
