#pragma once

#include "cloud/client/supabase_service.h"
#include "cloud/local/local_backend.h"
#include "cloud/local/schema.h"
#include "core/password_hash.h"
#include "support/insert_id.h"
#include "support/test_cloud.h"

#include <SQLiteCpp/Database.h>

namespace torvane::test {

inline const QString kDeletionOrgPassword = QStringLiteral("4321");
inline const QString kDeletionOwnerPassword = QStringLiteral("8765");

// Signs up an account with one organization (`kbzId`, "Asha Traders"), its owner "OW1" with
// the two passwords above, and a little of everything in its books; returns the account's id.
inline QString fillDeletionBooks(TestCloud &cloud, const QString &email, const QString &kbzId)
{
    const QString userId = cloud.signUp(email);
    db().from("organizations_metadata")
        .insert(Row {{"kbz_id", kbzId}, {"company_name", "Asha Traders"},
            {"password_hash", PasswordHash::hash(kDeletionOrgPassword)}})
        .execute();
    db().from("owner_profiles")
        .insert(Row {{"kbz_id", kbzId}, {"owner_id", "OW1"},
            {"owner_password", PasswordHash::hash(kDeletionOwnerPassword)}})
        .execute();
    db().from("accounts").insert(Row {{"account_name", "Cash"}}).execute();
    const qint64 sale = insertId("sales", Row {{"total_amount", 500}});
    db().from("sale_items").insert(Row {{"sale_id", sale}}).execute();
    db().from("products").insert(Row {{"product_name", "Rice"}}).execute();
    db().from("recent_activities").insert(Row {{"activity_type", "ACCOUNT_CREATED"}}).execute();
    return userId;
}

// Rows of `userId` in every table of the schema that has an owner, read past row security.
inline qint64 ownedRowsLeft(TestCloud &cloud, const QString &userId)
{
    const auto schema = cloud::Schema::bundled();
    SQLite::Database raw(cloud.databasePath().toStdString(), SQLite::OPEN_READONLY);
    qint64 left = 0;
    for (const auto &[name, table] : schema.tables()) {
        // Sign-in hand-overs are taken by the sign-in, never deleted by the account.
        if (!table.column("user_id") || name == "auth_callbacks")
            continue;
        SQLite::Statement count(raw,
            QStringLiteral("SELECT count(*) FROM \"%1\" WHERE user_id = ?")
                .arg(name)
                .toStdString());
        count.bind(1, userId.toStdString());
        count.executeStep();
        left += count.getColumn(0).getInt64();
    }
    return left;
}

} // namespace torvane::test
