/*
 * Removes everything an account owns after both passwords are checked, optionally saving it to a
 * JSON file first. The table list from ownedTables drives the counts, the backup and the deletion,
 * so the three work on the same tables. In deleteOrganization the order matters: passwords, then
 * the number of organizations, then the backup, then the removal in one unit, and signing out
 * last. Refusals go through refused, which adds that nothing was deleted, so it may be used only
 * while that is true.
 */
#include "services/organization/organization_deletion_service.h"

#include "cloud/client/supabase_service.h"
#include "cloud/local/schema.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/console.h"
#include "core/context_store.h"
#include "services/base/organization_service.h"
#include "services/base/trade_columns.h"
#include "services/base/voucher_columns.h"
#include "services/signin/password_gate.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <stdexcept>

namespace torvane {

namespace {

// The column that ties a row to its account. Tables without it are left out of ownedTables.
const QString kOwnerColumn = QStringLiteral("user_id");
// Begins with a space because it is appended to a finished sentence, as in "Nobody is signed in.
// Nothing was deleted."
const QString kNothingDeleted = QStringLiteral(" Nothing was deleted.");

struct AfterTableSeam
{
    // Empty means that nothing runs between tables.
    std::function<void(const QString &)> hook;
};

// Returns a reference to the slot in the current context store, so the setter and removeRows use
// the same function within one context.
std::function<void(const QString &)> &afterTableHook()
{
    return ContextStore::current().get<AfterTableSeam>().hook;
}

// The backup path and user id stay empty in a refusal.
OrganizationDeletionService::Outcome refused(
    OrganizationDeletionService::Status status, const QString &reason)
{
    return {status, reason + kNothingDeleted, {}, {}};
}

// Rows as a backup keeps them: every column but password hashes.
QJsonArray backupRows(const RowList &rows)
{
    QJsonArray out;
    for (Row row : rows) {
        // Matches part of the column name, so password_hash and owner_password both go while
        // owner_name stays. The loop variable is a copy, so the caller's rows keep their columns.
        row.removeIf(
            [](const auto &entry) { return entry.key().contains(QLatin1String("password")); });
        out.append(QJsonObject::fromVariantMap(row));
    }
    return out;
}

} // namespace

QStringList OrganizationDeletionService::ownedTables()
{
    // Built once on first use and then shared, as it depends only on the bundled schema.
    static const QStringList tables = [] {
        const cloud::Schema schema = cloud::Schema::bundled();
        QStringList out;
        // A child table is created after the tables it refers to, so the reverse order empties
        // children first.
        for (auto name = schema.order().crbegin(); name != schema.order().crend(); ++name) {
            const cloud::Table *table = schema.table(*name);
            // A table must both carry the owner column and permit deleting. One that fails either
            // test is not counted, backed up or emptied.
            if (table && table->column(kOwnerColumn) && table->allows(QStringLiteral("delete")))
                out << *name;
        }
        return out;
    }();
    return tables;
}

// Only forms the path; writeBackup creates the folder when it is needed.
QString OrganizationDeletionService::backupFolder()
{
    return QDir(AppPaths::documents()).filePath(QStringLiteral("Torvane Backups"));
}

void OrganizationDeletionService::setAfterTableHook(std::function<void(const QString &)> hook)
{
    afterTableHook() = std::move(hook);
}

// Counts are per account, not per organization; kbzId only selects the name. Without a signed-in
// user the zeros and the blank name are returned, while a failing query throws.
Row OrganizationDeletionService::overview(const QString &kbzId)
{
    Row out {{"organizationName", QString()}, {"accounts", 0}, {"vouchers", 0}, {"sales", 0},
        {"purchases", 0}, {"products", 0}, {"rows", 0}};
    const std::optional<QString> userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return out;
    const auto organization = db().from("organizations_metadata")
                                  .select("company_name")
                                  .eq(kOwnerColumn, *userId)
                                  .eq("kbz_id", kbzId)
                                  .maybeSingle();
    if (organization)
        out.insert("organizationName", organization->value("company_name").toString());
    // One call for every table: both backends answer it from counts kept as rows are written.
    QVariantList tables;
    for (const QString &table : ownedTables())
        tables << table;
    QHash<QString, qint64> counts;
    for (const Row &row : db().rpcRows(QStringLiteral("owner_row_counts"), {{"p_tables", tables}}))
        counts.insert(row.value("table_name").toString(), row.value("rows").toLongLong());
    qint64 rows = 0;
    // Summing over the owned tables, not over the reply, keeps rows of any other table out of the
    // total. A table absent from the reply counts as 0.
    for (const QString &table : ownedTables())
        rows += counts.value(table);
    out.insert("accounts", counts.value("accounts"));
    out.insert("vouchers", counts.value(VoucherColumns::transactions));
    out.insert("sales", counts.value(TradeColumns::sales));
    out.insert("purchases", counts.value(TradeColumns::purchases));
    out.insert("products", counts.value("products"));
    out.insert("rows", rows);
    return out;
}

OrganizationDeletionService::Outcome OrganizationDeletionService::deleteOrganization(
    const Request &request)
{
    const std::optional<QString> userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return refused(Status::Failed, QStringLiteral("Nobody is signed in."));
    // The organization password is checked before the owner's, so when both are wrong the first
    // one is reported.
    if (!OrganizationService::verifyOrganizationPassword(
            request.kbzId, request.organizationPassword))
        return refused(Status::WrongOrganizationPassword,
            QStringLiteral("The organization password is not correct."));
    if (!PasswordGate::verifyOwnerPassword(request.kbzId, request.ownerId, request.ownerPassword))
        return refused(
            Status::WrongOwnerPassword, QStringLiteral("The owner password is not correct."));
    try {
        // Selected by account and not by kbzId, because the deletion works by account. No row
        // means not found, one row lets it go on, and two or more are refused, since the second
        // organization's rows would go too.
        const RowList organizations = db().from("organizations_metadata")
                                          .select("kbz_id")
                                          .eq(kOwnerColumn, *userId)
                                          .execute();
        if (organizations.isEmpty())
            return refused(Status::NotFound, QStringLiteral("The organization was not found."));
        if (organizations.size() > 1)
            return refused(Status::OtherOrganizations,
                QStringLiteral("This account holds another organization as well, and deleting"
                               " this one would delete both."));
        // Prepared as a success, but returned only once the unit below has finished without
        // throwing.
        Outcome outcome {Status::Deleted, {}, {}, *userId};
        if (request.backup) {
            // Has its own handler so that a failed backup stops the deletion with its own status,
            // while every row is still in place.
            try {
                outcome.backupPath = writeBackup(*userId);
            } catch (const std::exception &error) {
                return refused(Status::BackupFailed,
                    QStringLiteral("The backup could not be written: %1.")
                        .arg(QString::fromUtf8(error.what())));
            }
        }
        // An exception from any table, or from the hook, leaves the unit and reaches the outer
        // handler, which can then say that nothing was deleted.
        db().atomically([&] { removeRows(*userId); });
        // The rows are already gone, so a sign-out error must not reach the outer handler, which
        // would report that nothing was deleted. It is logged and the deletion still counts as
        // done.
        try {
            SupabaseService::signOut();
        } catch (const std::exception &error) {
            Console::print(QStringLiteral("❌ Error signing out: %1").arg(error.what()));
        }
        outcome.message = outcome.backupPath.isEmpty()
            ? QStringLiteral("Your organization has been permanently deleted.")
            : QStringLiteral("Your organization has been permanently deleted. Its backup is at %1.")
                  .arg(QDir::toNativeSeparators(outcome.backupPath));
        return outcome;
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("❌ Error deleting organization: %1").arg(error.what()));
        return refused(Status::Failed,
            QStringLiteral("The organization could not be deleted: %1.")
                .arg(QString::fromUtf8(error.what())));
    }
}

// Writes one JSON object whose "tables" entry maps each table name to its array of rows, and
// returns the file's path. Any failure throws, which the caller turns into BackupFailed.
QString OrganizationDeletionService::writeBackup(const QString &userId)
{
    QJsonObject tables;
    // All tables are read into memory before the file is opened, so a failed read leaves no file
    // behind.
    for (const QString &table : ownedTables())
        tables.insert(
            table, backupRows(db().from(table).select("*").eq(kOwnerColumn, userId).execute()));
    const QString folder = backupFolder();
    if (!AppPaths::ensure(folder))
        throw std::runtime_error(QStringLiteral("cannot create %1").arg(folder).toStdString());
    // The time in the name goes down to milliseconds, which keeps backups made within the same
    // second apart.
    const QString path = QDir(folder).filePath(
        QStringLiteral("organization_backup_%1.json")
            .arg(Clock::system()->now().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz"))));
    // QSaveFile writes to a temporary file and puts it under the final name only on commit, so an
    // interrupted write leaves no half-finished backup.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
    file.write(QJsonDocument(QJsonObject {{"tables", tables}}).toJson(QJsonDocument::Indented));
    // An earlier write error also makes commit fail, so the result of write needs no test of its
    // own.
    if (!file.commit())
        throw std::runtime_error(file.errorString().toStdString());
    return path;
}

// Must run inside atomically, since it empties one table after another and a failure midway would
// otherwise leave the account half deleted.
void OrganizationDeletionService::removeRows(const QString &userId)
{
    for (const QString &table : ownedTables()) {
        // Filters by account alone, so it relies on the caller having made sure that the account
        // holds a single organization.
        db().from(table).remove().eq(kOwnerColumn, userId).execute();
        if (afterTableHook())
            afterTableHook()(table);
    }
    // A link the other account accepted is the other account's row, but it names this
    // organization, which is going.
    db().from("organization_connections").remove().eq("sender_user_id", userId).execute();
}

} // namespace torvane
