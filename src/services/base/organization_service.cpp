/*
 * Reads and writes the signed-in account's organization, settings and folder rows in the cloud. On
 * failure the list readers return nothing and the settings reader its defaults, the boolean
 * methods return false, while updateOrganization and addFolder throw. Both settings updates go
 * through writeGlobalSettings, so that changing one group of flags leaves the other as stored.
 * Organization and folder password checks share one throttle from the application context and keep
 * their attempts apart by key.
 */
#include "organization_service.h"

#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "core/app_info.h"
#include "core/console.h"
#include "core/context_store.h"
#include "core/date_format.h"
#include "core/password_hash.h"
#include "financial_year_service.h"
#include "services/base/signed_in_owner.h"

#include <QRandomGenerator>

#include <exception>
#include <stdexcept>

namespace torvane {

std::optional<cloud::AuthUser> OrganizationService::getCurrentUser()
{
    // A session whose user has no id counts as not signed in, so a caller that gets a user can
    // rely on a non-empty id.
    const auto session = SupabaseService::getCurrentSession();
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user;
}

namespace {

// The list is taken by value, so the columns are removed from this function's own copy. It is
// needed because the organization queries select "*", which brings the password columns along with
// the rest.
RowList withoutSecrets(RowList rows)
{
    for (Row &row : rows) {
        row.remove("password_hash");
        row.remove("password");
    }
    return rows;
}

bool flagOrTrue(const Row &row, const char *column)
{
    // A null flag reads as true, which keeps the password asked for; toBool alone would turn null
    // into false.
    const QVariant value = row.value(column);
    return value.isNull() ? true : value.toBool();
}

// An absent text becomes a null value, while a text that is present but empty stays an empty
// string.
QVariant optionalText(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// Changes the given flags of the user's one settings row, or creates the row with the other
// flags at their defaults; an existing row keeps every flag not given.
void writeGlobalSettings(const QString &userId, const Row &flags, const Row &defaults)
{
    // `fresh` is used only when there is no row yet. The given flags are laid over the defaults,
    // so a flag found in both takes the given value, and the user id goes in last.
    Row fresh = defaults;
    for (auto it = flags.begin(); it != flags.end(); ++it)
        fresh.insert(it.key(), it.value());
    fresh.insert("user_id", userId);
    // The check and the write run in one block because the choice between update and insert rests
    // on what the check saw. The update sends `flags` alone, never `fresh`, or the defaults would
    // overwrite settings the caller did not mention.
    db().atomically([&] {
        const auto existing
            = SignedInOwner::from("global_settings", userId).select("user_id").maybeSingle();
        if (existing)
            SignedInOwner::from("global_settings", userId).update(flags).execute();
        else
            db().from("global_settings").insert(fresh).execute();
    });
}

} // namespace

RowList OrganizationService::getOrganizationsByUserId(const QString &userId)
{
    // A failure of this first query is swallowed and treated like an empty result, so the search
    // by e-mail below still gets its turn.
    try {
        const RowList own = SignedInOwner::from("organizations_metadata", userId)
                                .select("*")
                                .order("created_at", cloud::Order::Desc)
                                .execute();
        if (!own.isEmpty())
            return withoutSecrets(own);
    } catch (const std::exception &) { }
    try {
        // The fallback uses the e-mail of the session, not anything tied to `userId`. Without an
        // e-mail there is nothing to match on and the list is empty.
        const QString email = SupabaseService::getCurrentUserEmail().value_or(QString());
        if (email.isEmpty())
            return {};
        return withoutSecrets(db().from("organizations_metadata")
                                  .select("*")
                                  .eq("user_email", email)
                                  .order("created_at", cloud::Order::Desc)
                                  .execute());
    } catch (const std::exception &) {
        return {};
    }
}

AttemptThrottle &OrganizationService::passwordThrottle()
{
    // Failed attempts count for as long as the application context lives.
    struct PasswordThrottle
    {
        AttemptThrottle throttle;
    };
    // Organization and folder checks both count here, so each must build a key that the other does
    // not use.
    return ContextStore::current().get<PasswordThrottle>().throttle;
}

qint64 OrganizationService::passwordWaitSeconds(const QString &kbzId)
{
    // The key must be built exactly as in verifyOrganizationPassword, for example "u1/K7" for user
    // u1 and organization K7; otherwise the wait reported would belong to another counter.
    return passwordThrottle().secondsToWait(SignedInOwner::userIdOrEmpty() + '/' + kbzId);
}

bool OrganizationService::verifyOrganizationPassword(const QString &kbzId, const QString &password)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        const QString key = userId + '/' + kbzId;
        // A refused attempt returns before the hash is fetched and is not recorded as a further
        // failure. The caller sees the same false as for a wrong password and can ask
        // passwordWaitSeconds whether a wait is running.
        if (!passwordThrottle().mayAttempt(key))
            return false;
        const RowList rows = SignedInOwner::from("organizations_metadata", userId)
                                 .select("password_hash")
                                 .eq("kbz_id", kbzId)
                                 .execute();
        // Exactly one row must match: an unknown organization fails just like a wrong password and
        // is counted as a failed attempt too.
        const bool ok = rows.size() == 1
            && PasswordHash::verify(rows.first().value("password_hash").toString(), password);
        if (ok)
            passwordThrottle().recordSuccess(key);
        else
            passwordThrottle().recordFailure(key);
        return ok;
    } catch (const std::exception &error) {
        // An error raised by the query skips both record calls above, so a lost connection does
        // not count as a wrong password.
        Console::print(QString("Error verifying organization password: %1").arg(error.what()));
        return false;
    }
}

bool OrganizationService::setOrganizationPassword(const QString &kbzId, const QString &password)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        // An update that matches no row is not an error in itself. Selecting kbz_id returns the
        // rows changed, and their number tells whether the new hash was stored.
        const RowList updated = SignedInOwner::from("organizations_metadata", userId)
                                    .update(Row {{"password_hash", PasswordHash::hash(password)},
                                        {"updated_at", DateFormat::isoLocalNow()}})
                                    .eq("kbz_id", kbzId)
                                    .select("kbz_id")
                                    .execute();
        return updated.size() == 1;
    } catch (const std::exception &error) {
        Console::print(QString("Error setting organization password: %1").arg(error.what()));
        return false;
    }
}

Row OrganizationService::getOrganizationSecuritySettings()
{
    // Both passwords are asked unless switched off; nobody is found by the search until the
    // owner switches it on.
    const Row unknown {
        {"require_org_password", true}, {"require_owner_password", true}, {"is_searchable", false}};
    // Being signed out is not an error here: the defaults are returned and nothing is written.
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty())
        return unknown;
    try {
        const RowList rows = SignedInOwner::from("global_settings", userId)
                                 .select("org_pass_require, own_pass_require, is_searchable")
                                 .order("updated_at", cloud::Order::Desc)
                                 .limit(1)
                                 .execute();
        // The first read for an account stores the defaults, so later reads find a row. If this
        // insert fails, the catch below returns the same defaults.
        if (rows.isEmpty()) {
            db().from("global_settings")
                .insert(Row {{"user_id", userId}, {"org_pass_require", true},
                    {"own_pass_require", true}, {"is_searchable", false},
                    {"updated_at", DateFormat::isoLocalNow()}})
                .execute();
            return unknown;
        }
        // The column names differ from the keys handed out: org_pass_require becomes
        // require_org_password and own_pass_require becomes require_owner_password. A null
        // password flag reads as on, but a null is_searchable reads as off, which matches the
        // defaults above.
        const Row &row = rows.first();
        return Row {{"require_org_password", flagOrTrue(row, "org_pass_require")},
            {"require_owner_password", flagOrTrue(row, "own_pass_require")},
            {"is_searchable", row.value("is_searchable").toBool()}};
    } catch (const std::exception &error) {
        Console::print(
            QString("Error getting organization security settings: %1").arg(error.what()));
        return unknown;
    }
}

bool OrganizationService::updateOrganizationSecuritySettings(
    bool requireOrgPassword, bool requireOwnerPassword)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        const Row flags {{"org_pass_require", requireOrgPassword},
            {"own_pass_require", requireOwnerPassword}, {"updated_at", DateFormat::isoLocalNow()}};
        // The last argument counts only for an account without a settings row, whose search flag
        // then starts off; in an existing row is_searchable is not touched.
        writeGlobalSettings(userId, flags, {{"is_searchable", false}});
        return true;
    } catch (const std::exception &error) {
        Console::print(
            QString("Error updating organization security settings: %1").arg(error.what()));
        return false;
    }
}

bool OrganizationService::updateGlobalSearchSetting(bool isSearchable)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        const Row flags {
            {"is_searchable", isSearchable}, {"updated_at", DateFormat::isoLocalNow()}};
        // For an account without a row, switching the search on inserts is_searchable true with
        // both password flags true. With a row, only is_searchable and updated_at change.
        writeGlobalSettings(
            userId, flags, {{"org_pass_require", true}, {"own_pass_require", true}});
        return true;
    } catch (const std::exception &error) {
        Console::print(QString("Error updating global search setting: %1").arg(error.what()));
        return false;
    }
}

void OrganizationService::updateSoftwareVersion()
{
    // Recording the version is a side task: signed out it does nothing, and a failure is only
    // printed, so the caller learns of neither.
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty())
        return;
    try {
        // The upsert goes by user_id and carries just the version and the time, so the password
        // and search flags of an existing row are not part of the write.
        db().from("global_settings")
            .upsert(Row {{"user_id", userId}, {"software_version", AppInfo::kVersion},
                        {"updated_at", DateFormat::isoLocalNow()}},
                "user_id")
            .execute();
    } catch (const std::exception &error) {
        Console::print(QString("Error updating software version: %1").arg(error.what()));
    }
}

bool OrganizationService::updateDeviceType()
{
    // Signed out, this returns false without printing anything; a failed write also returns false
    // but leaves a message on the console.
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty())
        return false;
    try {
        db().from("global_settings")
            .upsert(Row {{"user_id", userId}, {"device_type", kDeviceType},
                        {"updated_at", DateFormat::isoLocalNow()}},
                "user_id")
            .execute();
        return true;
    } catch (const std::exception &error) {
        Console::print(QString("Error updating device type: %1").arg(error.what()));
        return false;
    }
}

bool OrganizationService::saveCurrentDeviceType()
{
    // updateDeviceType reads the user id outside its own try block, so this catch covers a failure
    // raised there.
    try {
        return updateDeviceType();
    } catch (const std::exception &error) {
        Console::print(QString("Error saving current device type: %1").arg(error.what()));
        return false;
    }
}

QString OrganizationService::calculateFinancialYearEnd(const std::optional<QString> &start)
{
    // An absent start and a text that is no valid date both give an empty string, which
    // updateOrganization stores as a null year end. A valid start gives the end in ISO form,
    // year-month-day.
    if (!start)
        return {};
    const QDate date = FinancialYearService::parseIsoDate(*start);
    if (!date.isValid())
        return {};
    return FinancialYearService::yearEnd(date).toString(Qt::ISODate);
}

void OrganizationService::updateOrganization(const OrganizationModel &m)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        // This check must come before the row is built, because the id is dereferenced there and
        // again in the filter of the update.
        if (!m.organizationId || m.organizationId->isEmpty())
            throw std::invalid_argument("The organization has no id");
        const QString end = calculateFinancialYearEnd(m.financialYearStart);
        // Absent optional fields go in as null rather than being left out, unlike the city below,
        // so the record must be complete before it is passed in. Flags are stored as 1 or 0, and
        // an empty currency symbol becomes "INR". The email and user_email columns take the same
        // value, and user_email is the column getOrganizationsByUserId falls back on, so changing
        // it also changes who finds the organization that way.
        Row row {
            {"user_id", userId},
            {"kbz_id", *m.organizationId},
            {"company_name", m.organizationName},
            {"print_name", m.printName},
            {"industry_type", optionalText(m.industryType)},
            {"gst_number", m.gstinNumber},
            {"pan_number", optionalText(m.panNumber)},
            {"address", m.address},
            {"state", m.state},
            {"country", m.country},
            {"pincode", m.pincode},
            {"phone", m.telNo},
            {"email", m.redodivuEmail},
            {"user_email", m.redodivuEmail},
            {"website", optionalText(m.website)},
            {"establishment_date", optionalText(m.establishmentDate)},
            {"financial_year_start", optionalText(m.financialYearStart)},
            {"financial_year_month", optionalText(m.financialYearStartMonth)},
            {"financial_year_end", end.isEmpty() ? QVariant() : QVariant(end)},
            {"currency", m.currencySymbol.isEmpty() ? QStringLiteral("INR") : m.currencySymbol},
            {"profile_image_path", optionalText(m.profileImagePath)},
            {"logo_path", optionalText(m.logoPath)},
            {"signature_path", optionalText(m.signaturePath)},
            {"gst_enabled", m.enableGST ? 1 : 0},
            {"gst_category", optionalText(m.gstCategory)},
            {"gst_registration_type", optionalText(m.gstRegistrationType)},
            {"is_composition_dealer", m.isCompositionDealer ? 1 : 0},
            {"composition_percentage", optionalText(m.compositionPercentage)},
            {"is_ecommerce_operator", m.isECommerceOperator ? 1 : 0},
            {"ecommerce_gstin", optionalText(m.eCommerceGSTIN)},
            {"fssai_license_number", optionalText(m.fssaiLicenseNumber)},
            {"account_type", "zamkobusiness"},
            {"software_version", AppInfo::kVersion},
            {"updated_at", DateFormat::isoLocalNow()},
        };
        // The record may not carry a city; then the stored one stays.
        if (m.city)
            row.insert("city", *m.city);
        // The filter joins the signed-in account with the organization id, so a row of another
        // account is not matched. The changed ids are asked back because an update without a match
        // raises nothing by itself; the empty result is turned into an exception below.
        const RowList updated = SignedInOwner::from("organizations_metadata", userId)
                                    .update(row)
                                    .eq("kbz_id", *m.organizationId)
                                    .select("kbz_id")
                                    .execute();
        if (updated.isEmpty())
            throw std::runtime_error("No such organization");
        Console::done("Organization updated successfully");
    } catch (const std::exception &error) {
        // The failure is printed and then raised again unchanged, so callers must catch it
        // themselves.
        Console::failure(QString("Error updating organization: %1").arg(error.what()));
        throw;
    }
}

RowList OrganizationService::getOrganizationFolders(const QString &kbzId)
{
    // Signed out, an empty organization id, a failed query and an organization without folders all
    // give the same empty list; a caller cannot tell them apart.
    const QString userId = SignedInOwner::userIdOrEmpty();
    if (userId.isEmpty() || kbzId.isEmpty())
        return {};
    try {
        RowList folders;
        for (const Row &row : SignedInOwner::from("company_folders", userId)
                                  .select("*")
                                  .eq("kbz_id", kbzId)
                                  .execute()) {
            // A row saved by the smaller insert of addFolder was sent without is_encrypted. When
            // that flag is null, the presence of a password hash decides: null with a hash gives
            // true, null without one gives false. A stored flag wins over the hash. A null file
            // count reads as 0.
            const QVariant encrypted = row.value("is_encrypted");
            const QVariant count = row.value("file_count");
            folders.append(Row {
                {"id", row.value("folder_id")},
                {"name", row.value("folder_name")},
                {"isEncrypted",
                    encrypted.isNull() ? !row.value("folder_password_hash").isNull()
                                       : encrypted.toBool()},
                {"description", row.value("description")},
                {"fileCount", count.isNull() ? 0 : count.toInt()},
                {"createdAt", row.value("created_at")},
            });
        }
        return folders;
    } catch (const std::exception &) {
        return {};
    }
}

void OrganizationService::addFolder(const QString &kbzId, const Row &folder)
{
    QString lastError;
    try {
        const QString userId = SignedInOwner::requireUserId();
        // A typed password is hashed here; a hash made earlier by hashPassword is kept as is.
        const QString password = folder.value("password").toString();
        const QString given = folder.value("encryptedPassword").toString();
        QVariant hash;
        // A typed password wins when both are given. Without one, the other text must look like a
        // hash, so that plain text is refused instead of ending up in the hash column. With
        // neither, `hash` stays null and the folder has no password.
        if (!password.isEmpty())
            hash = hashPassword(password);
        else if (PasswordHash::looksLikeHash(given))
            hash = given;
        else if (!given.isEmpty())
            throw std::invalid_argument("A folder password must be given typed or as a hash");
        const QString description = folder.value("description").toString();
        // A folder is marked encrypted only if that was asked for and there is a hash. With
        // isEncrypted true but no password given, false is stored, since there would be nothing to
        // check a password against.
        Row full {
            {"user_id", userId},
            {"kbz_id", kbzId},
            {"folder_id", folder.value("id")},
            {"folder_name", folder.value("name")},
            {"is_encrypted", folder.value("isEncrypted").toBool() && !hash.isNull()},
            {"folder_password_hash", hash},
            {"description", description.isEmpty() ? QVariant() : QVariant(description)},
            {"file_count", folder.value("fileCount").toInt()},
            {"created_at", DateFormat::isoLocalNow()},
        };
        // The inner try handles only the first insert. Its rethrow, and a failure of the second
        // insert, both end in the outer catch and get the same phrase in front.
        try {
            db().from("company_folders").insert(full).execute();
            Console::done("Folder saved with all fields");
            return;
        } catch (const cloud::CloudError &error) {
            // Only a table without the optional columns is worth a second, smaller insert.
            if (error.code() != "PGRST204")
                throw;
            Console::warning(QString("Full field insert failed: %1").arg(error.what()));
            Console::progress("Trying with basic fields only...");
        }
        // folder_password_hash is deliberately not among the columns dropped: the folder keeps its
        // password, and getOrganizationFolders can still tell from the hash that it is encrypted.
        for (const char *optional : {"is_encrypted", "description", "file_count"})
            full.remove(optional);
        db().from("company_folders").insert(full).execute();
        Console::done("Folder saved with basic fields");
    } catch (const std::exception &error) {
        // Everything that fails above, a missing sign-in and a refused password included, leaves
        // as a runtime_error with this phrase, so callers need only one handler.
        throw std::runtime_error(
            QString("Failed to add folder: %1").arg(error.what()).toStdString());
    }
}

bool OrganizationService::verifyFolderPassword(const QString &folderId, const QString &password)
{
    try {
        const QString userId = SignedInOwner::requireUserId();
        // The "/folder/" part keeps these counts apart from those of organizations in the shared
        // throttle: "u1/folder/F5" here beside "u1/K7" there.
        const QString key = userId + "/folder/" + folderId;
        if (!passwordThrottle().mayAttempt(key))
            return false;
        const RowList rows = SignedInOwner::from("company_folders", userId)
                                 .select("folder_password_hash")
                                 .eq("folder_id", folderId)
                                 .execute();
        // As with organizations, no match or more than one counts as a failed attempt. Folder ids
        // are looked up across the whole account, not within one organization, so an id used twice
        // in the account cannot be verified.
        const bool ok = rows.size() == 1
            && PasswordHash::verify(
                rows.first().value("folder_password_hash").toString(), password);
        if (ok)
            passwordThrottle().recordSuccess(key);
        else
            passwordThrottle().recordFailure(key);
        return ok;
    } catch (const std::exception &) {
        // Errors end in a plain false without a console message, and without counting as a failed
        // attempt when the query itself failed.
        return false;
    }
}

QString OrganizationService::hashPassword(const QString &password)
{
    return PasswordHash::hash(password);
}

QString OrganizationService::generateFolderId()
{
    // The id is FLD, the milliseconds since 1970 and a random number from 0 to 9998 padded to four
    // digits: 1700000000000 and 42 give "FLD17000000000000042". The random part makes a clash
    // between two ids of the same millisecond unlikely, not impossible.
    return QStringLiteral("FLD%1%2")
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(QRandomGenerator::system()->bounded(9999), 4, 10, QLatin1Char('0'));
}

} // namespace torvane
