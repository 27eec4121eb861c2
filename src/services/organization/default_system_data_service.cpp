/*
 * Writes the default rows of seven tables for the signed-in user and reports how many went into
 * each. The overload without an argument finds the organization id and hands over to the other,
 * which runs the inserts as one unit and prints the counts after it has ended. The rows come from
 * DefaultChartOfAccounts and DefaultMasterData without an owner, and insertAll adds it just before
 * sending. Parent groups take their own path, since they alone also carry the organization id and
 * are compared with what is already stored.
 */
#include "default_system_data_service.h"

#include "default_chart_of_accounts.h"
#include "default_master_data.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "services/base/ledger_error.h"
#include "services/base/signed_in_owner.h"

#include <QSet>

namespace torvane {

namespace {

// Takes the rows by value, so adding user_id changes a private copy and not the caller's list. The
// result is the number of rows sent; a failed insert has to raise, as no reply is looked at.
int insertAll(const QString &table, const QString &userId, RowList rows)
{
    for (Row &row : rows)
        row.insert(QStringLiteral("user_id"), userId);
    db().from(table).insert(rows).execute();
    return int(rows.size());
}

} // namespace

DefaultSystemDataService::Counts DefaultSystemDataService::insertDefaultSystemData()
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        const RowList newest = SignedInOwner::from(QStringLiteral("organizations_metadata"), userId)
                                   .select(QStringLiteral("kbz_id"))
                                   .order(QStringLiteral("created_at"), cloud::Order::Desc)
                                   .limit(1)
                                   .execute();
        // An account without an organization row and one whose newest row has no kbz_id both end
        // up with an empty id here, and so with "system" below.
        const QString kbzId = newest.isEmpty()
            ? QString()
            : newest.first().value(QStringLiteral("kbz_id")).toString();
        return insertDefaultSystemData(kbzId.isEmpty() ? QStringLiteral("system") : kbzId);
    } catch (const LedgerError &error) {
        Console::failure(QStringLiteral("Failed to insert default system data: %1")
                             .arg(QString::fromUtf8(error.what())));
        throw;
    }
}

DefaultSystemDataService::Counts DefaultSystemDataService::insertDefaultSystemData(
    const QString &kbzId)
{
    // Declared outside the try block because the lambda fills it and the report after the block
    // reads it.
    Counts counts;
    try {
        const QString userId = SignedInOwner::requireUserId();
        Console::progress(QStringLiteral("Inserting default system data..."));
        db().atomically([&] {
            // A braced list is evaluated from left to right, so this is also the order of the
            // inserts: parent groups, then the groups that name them, then the accounts that name
            // the groups. Moving an entry moves its insert.
            counts = {
                {QStringLiteral("parent_group_accounts"), insertParentGroupAccounts(userId, kbzId)},
                {QStringLiteral("group_accounts"),
                    insertAll(QStringLiteral("group_accounts"), userId,
                        DefaultChartOfAccounts::groups())},
                {QStringLiteral("accounts"),
                    insertAll(
                        QStringLiteral("accounts"), userId, DefaultChartOfAccounts::accounts())},
                {QStringLiteral("units"),
                    insertAll(QStringLiteral("units"), userId, DefaultMasterData::units())},
                {QStringLiteral("material_centers"),
                    insertAll(QStringLiteral("material_centers"), userId,
                        DefaultMasterData::materialCenters())},
                {QStringLiteral("gst_rates"),
                    insertAll(QStringLiteral("gst_rates"), userId, DefaultMasterData::gstRates())},
                {QStringLiteral("roles"),
                    insertAll(QStringLiteral("roles"), userId, DefaultMasterData::roles())},
            };
        });
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("Failed to insert default system data: %1")
                             .arg(QString::fromUtf8(error.what())));
        throw;
    }
    for (const auto &[table, count] : counts)
        Console::done(QStringLiteral("Default %1 inserted: %2").arg(table).arg(count));
    Console::done(QStringLiteral("Default system data inserted successfully"));
    return counts;
}

int DefaultSystemDataService::insertParentGroupAccounts(const QString &userId, const QString &kbzId)
{
    // Names are gathered for this kbz_id alone, so the same parent group under another
    // organization of the user does not count as present.
    QSet<QString> present;
    for (const Row &row : SignedInOwner::from(QStringLiteral("parent_group_accounts"), userId)
                              .select(QStringLiteral("parent_group_name"))
                              .eq(QStringLiteral("kbz_id"), kbzId)
                              .execute())
        present.insert(row.value(QStringLiteral("parent_group_name")).toString());
    // With 12 of the 15 defaults stored, the other 3 are inserted and 3 is returned. A renamed
    // default counts as missing, because the comparison is by exact name.
    RowList missing;
    for (Row row : DefaultChartOfAccounts::parentGroups()) {
        if (present.contains(row.value(QStringLiteral("parent_group_name")).toString()))
            continue;
        row.insert(QStringLiteral("kbz_id"), kbzId);
        missing << row;
    }
    // Returning here keeps an empty batch from being sent.
    if (missing.isEmpty()) {
        Console::print(
            QStringLiteral("⏭️ Parent group accounts already exist, skipping insertion"));
        return 0;
    }
    return insertAll(QStringLiteral("parent_group_accounts"), userId, missing);
}

} // namespace torvane
