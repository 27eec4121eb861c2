/*
 * Publishes, withdraws and clears releases in the database of a TestCloud. The constructor cuts
 * the guarding statements for the two tables out of the schema text and opens its own backend and
 * client with the result, through which the other methods write.
 */
#pragma once

#include "cloud/client/cloud_client.h"
#include "cloud/local/local_backend.h"
#include "support/test_cloud.h"

#include <memory>

namespace torvane::test {

// The release tables are written outside the application; tests publish through a second
// backend on the same database whose schema leaves those two tables unguarded.
class ReleasePublisher
{
public:
    explicit ReleasePublisher(TestCloud &cloud)
    {
        QString schema = cloud::LocalBackend::bundledSchema();
        for (const char *table : {"app_updates", "update_entries"}) {
            // The text must match the schema word for word: remove() passes silently over a
            // statement it does not find, and the guard would stay.
            schema.remove(QString("alter table public.%1 enable row level security;").arg(table));
            schema.remove(
                QString("revoke insert, update, delete on public.%1 from anon, authenticated;")
                    .arg(table));
        }
        m_backend = std::make_shared<cloud::LocalBackend>(
            cloud.databasePath(), cloud::LocalBackend::Options {schema, true});
        m_client = std::make_shared<cloud::CloudClient>(m_backend);
    }

    qint64 release(Row row, const QList<Row> &notes = {})
    {
        // The inserted row is read back for its id, which the notes need to point to it.
        const qint64 id
            = m_client->from("app_updates").insert(row).select().single().value("id").toLongLong();
        // Each note is a copy, so adding update_id leaves the caller's rows as they were.
        for (Row note : notes) {
            note.insert("update_id", id);
            m_client->from("update_entries").insert(note).execute();
        }
        return id;
    }

    void withdraw(qint64 id)
    {
        // The release and its entries stay stored; only is_active changes.
        m_client->from("app_updates").update(Row {{"is_active", false}}).eq("id", id).execute();
    }

    void removeAll()
    {
        // Entries go first, since they refer to their release by update_id. The filter lets
        // through rows with an id other than -1.
        m_client->from("update_entries").remove().neq("id", -1).execute();
        m_client->from("app_updates").remove().neq("id", -1).execute();
    }

    // Carries no update_id, as release() adds it.
    static Row note(
        int order, const QVariant &type, const QVariant &title, const QVariant &description)
    {
        return Row {{"entry_order", order}, {"update_type", type}, {"feature_title", title},
            {"feature_description", description}};
    }

private:
    std::shared_ptr<cloud::LocalBackend> m_backend;
    std::shared_ptr<cloud::CloudClient> m_client;
};

} // namespace torvane::test
