/*
 * Reads the release rows and their notes and shapes them into the maps that screens and the
 * updater work with. Each public read fetches from `app_updates` first, then asks readGroups for
 * the notes of a release by its id, and buildGroups folds those notes into one list of lines per
 * group word. The private helpers let errors rise; getLatestUpdate and getAllUpdates catch them,
 * so one failed notes query costs the whole result and not just that release's notes.
 */
#include "supabase_update_service.h"

#include "cloud/client/supabase_service.h"
#include "core/app_info.h"
#include "core/console.h"
#include "core/row_values.h"
#include "core/version_number.h"

#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

// An empty title leaves the bare description; otherwise "Export" and "Now faster" become "Export:
// Now faster".
QString noteLine(const Row &note)
{
    const QString title = note.value("feature_title").toString();
    const QString description = note.value("feature_description").toString();
    return title.isEmpty() ? description : title + ": " + description;
}

} // namespace

QVariantList SupabaseUpdateService::buildGroups(const RowList &notes)
{
    QVariantList groups;
    // Maps a group word to its index in `groups`, which keeps the order of first occurrence that a
    // hash alone would lose. Notes of type New, Fix, New give New at 0 and Fix at 1, and the third
    // note joins the lines at 0.
    QHash<QString, qsizetype> positions;
    for (const Row &note : notes) {
        // A note without a group word cannot be shown anywhere; it is left out rather than
        // hiding its whole release.
        const QVariant typeValue = note.value("update_type");
        if (typeValue.isNull())
            continue;
        const QString type = typeValue.toString();
        auto found = positions.constFind(type);
        if (found == positions.constEnd()) {
            // The size is read before the append, so it is the index the new group is about to
            // get.
            found = positions.insert(type, groups.size());
            groups.append(Row {{"type", type}, {"lines", QStringList {}}});
        }
        // toMap and toStringList hand out copies, so the longer list has to be written back into
        // the group and the group back into `groups`; without both the line would be lost.
        Row group = groups[*found].toMap();
        QStringList lines = group.value("lines").toStringList();
        lines.append(noteLine(note));
        group.insert("lines", lines);
        groups[*found] = group;
    }
    return groups;
}

QStringList SupabaseUpdateService::groupLines(const QVariantList &groups, const QString &type)
{
    for (const QVariant &group : groups) {
        const Row map = group.toMap();
        if (map.value("type").toString() == type)
            return map.value("lines").toStringList();
    }
    return {};
}

QVariantList SupabaseUpdateService::readGroups(const QVariant &updateId)
{
    // Raised before any query; the callers' catch blocks turn it into the neutral value.
    if (updateId.isNull())
        throw std::runtime_error("release row has no id");
    const RowList notes = db().from("update_entries")
                              .select("*")
                              .eq("update_id", updateId)
                              .order("entry_order", cloud::Order::Asc)
                              .execute();
    return buildGroups(notes);
}

std::optional<Row> SupabaseUpdateService::getLatestUpdate()
{
    try {
        const RowList releases = db().from("app_updates")
                                     .select("*")
                                     .eq("is_active", true)
                                     .order("created_at", cloud::Order::Desc)
                                     .limit(1)
                                     .execute();
        if (releases.isEmpty())
            return std::nullopt;
        const Row &release = releases.first();
        const QVariantList groups = readGroups(release.value("id"));
        const QVariant mandatory = release.value("is_mandatory");
        return Row {
            {"softwareName", RowValues::text(release, "software_name", "Zamko Beta")},
            {"version", release.value("version")},
            {"title", release.value("update_message")},
            {"platform", "Windows"},
            {"level", RowValues::text(release, "update_level", "Minor")},
            {"size", RowValues::text(release, "download_size", "0 MB")},
            {"updates", groups},
            {"download_url", release.value("download_url")},
            {"is_mandatory", mandatory.isNull() ? false : mandatory.toBool()},
            {"package_sha256", release.value("package_sha256")},
            {"package_signature", release.value("package_signature")},
        };
    } catch (const std::exception &error) {
        Console::failure(QString("Error getting latest update: %1").arg(error.what()));
        return std::nullopt;
    }
}

bool SupabaseUpdateService::isUpdateAvailable()
{
    const auto latest = getLatestUpdate();
    // A failed read and a missing release both come out as false here, since an empty `latest`
    // ends the test.
    return latest && VersionNumber::isNewer(latest->value("version").toString(), AppInfo::kVersion);
}

RowList SupabaseUpdateService::getAllUpdates()
{
    static const char *const kColumns[] = {
        "id",
        "update_id",
        "version",
        "current_version",
        "update_message",
        "software_name",
        "update_level",
        "download_size",
        "download_url",
        "is_mandatory",
        "is_active",
        "created_at",
        "created_by",
    };
    try {
        const RowList releases = db().from("app_updates")
                                     .select("*")
                                     .order("created_at", cloud::Order::Desc)
                                     .execute();
        RowList history;
        for (const Row &release : releases) {
            Row entry;
            for (const char *column : kColumns)
                entry.insert(column, release.value(column));
            const QString created = release.value("created_at").toString();
            const qsizetype t = created.indexOf(QLatin1Char('T'));
            // Cuts a timestamp down to its day: with the T at index 10 the first 10 characters
            // stay, and a text without a T is kept whole.
            entry.insert("date", t < 0 ? created : created.left(t));
            entry.insert("title", release.value("update_message"));
            entry.insert("level", RowValues::text(release, "update_level", "Minor"));
            // One more query for each release, so the cost grows with the length of the history.
            entry.insert("updates", readGroups(release.value("id")));
            history.append(entry);
        }
        return history;
    } catch (const std::exception &error) {
        Console::failure(QString("Error getting all updates: %1").arg(error.what()));
        return {};
    }
}

} // namespace torvane
