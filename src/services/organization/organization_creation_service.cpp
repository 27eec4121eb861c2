/*
 * Turns an organization request into cloud records and a Result. The create method checks the
 * input, hashes the organization and owner passwords, opens the cloud account, then writes the
 * organization, its owners, the year, the default data and the capital accounts inside one
 * atomically call. Steps signal trouble by throwing CreationFailure with a kind, which create
 * turns into a failed Result; other standard exceptions get the kind Other. The cloud account is
 * opened before the unit and is not undone with it, so a repeat with the same e-mail and password
 * can reach it by signing in.
 */
#include "organization_creation_service.h"

#include "organization_form_rules.h"
#include "services/base/financial_year_service.h"

#include "cloud/client/cloud_error.h"
#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/context_store.h"
#include "core/date_format.h"
#include "core/password_hash.h"
#include "services/base/signed_in_owner.h"
#include "services/ledger/account_service.h"

#include <QDate>
#include <QMutex>
#include <QRandomGenerator>

#include <stdexcept>

namespace torvane {

namespace {

// Guards the id source while it is replaced by setIdSource or called by nextOrganizationId.
QMutex idSourceMutex;

struct IdSourceSeam
{
    // Empty means that ids come from generateOrganizationId.
    std::function<QString()> source;
};

// Returns a reference into the current context's store, so setIdSource can assign through it. The
// caller holds idSourceMutex.
std::function<QString()> &idSource()
{
    return ContextStore::current().get<IdSourceSeam>().source;
}

QString nextOrganizationId()
{
    // The lock stays held while the source runs. QMutex is not recursive, so a source that called
    // setIdSource would block itself.
    QMutexLocker lock(&idSourceMutex);
    const std::function<QString()> &source = idSource();
    return source ? source() : OrganizationCreationService::generateOrganizationId();
}

// Carries a message for the user together with the kind that create copies into the Result.
// Throwing it lets helpers such as openAccount end the creation from any depth.
class CreationFailure : public std::runtime_error
{
public:
    // The text is kept as UTF-8 in the base class, so readers of what() must convert it back with
    // fromUtf8.
    CreationFailure(const QString &text, OrganizationCreationService::FailureKind kind)
        : std::runtime_error(text.toStdString())
        , kind(kind)
    { }
    OrganizationCreationService::FailureKind kind;
};

// Separates a rejected e-mail address from other sign-in errors. The marker is looked for in the
// error code and in the text, so an error that carries it in just one of the two is still
// recognised.
OrganizationCreationService::FailureKind authKind(const cloud::CloudError &error)
{
    const QString text = QString::fromUtf8(error.what());
    if (error.code() == QLatin1String("email_address_invalid")
        || text.contains(QLatin1String("email_address_invalid")))
        return OrganizationCreationService::FailureKind::EmailValidation;
    return OrganizationCreationService::FailureKind::Authentication;
}

// Signs up, else signs in with the same e-mail and password; the account must end up signed
// in and hold no organization yet, so two organizations never share one set of books.
QString openAccount(const QString &email, const QString &password)
{
    std::optional<cloud::AuthUser> user;
    try {
        // A refused sign-up is not fatal, because the address may already have an account. The
        // exception is logged, user stays empty, and the test below leads to the sign-in.
        user = SupabaseService::signUpWithEmail(email, password).user;
    } catch (const std::exception &error) {
        Console::warning(QStringLiteral("Sign-up refused, signing in instead: %1")
                             .arg(QString::fromUtf8(error.what())));
    }
    std::optional<QString> userId = SupabaseService::getCurrentUserId();
    // Sign-up may return a user without leaving that user signed in. Signing in is skipped only
    // when the current session belongs to the very user just returned; a missing, empty or
    // different id leads to a sign-in.
    if (!user || !userId || userId->isEmpty() || *userId != user->id) {
        try {
            user = SupabaseService::signInWithEmail(email, password).user;
        } catch (const cloud::CloudError &error) {
            // The sign-in error is the one shown to the user; the earlier sign-up error appears
            // only in the console.
            throw CreationFailure(QString::fromUtf8(error.what()), authKind(error));
        }
        userId = SupabaseService::getCurrentUserId();
    }
    if (!user || !userId || userId->isEmpty())
        throw CreationFailure(QStringLiteral("Failed to create user account or sign in"),
            OrganizationCreationService::FailureKind::Authentication);
    // One row is enough to prove that the account already holds an organization, hence the limit.
    // The query needs the session opened above, and an error in it passes through to create as the
    // kind Other.
    const RowList held = SignedInOwner::from(QStringLiteral("organizations_metadata"), *userId)
                             .select(QStringLiteral("id"))
                             .limit(1)
                             .execute();
    if (!held.isEmpty())
        throw CreationFailure(OrganizationCreationService::kEmailInUse,
            OrganizationCreationService::FailureKind::Authentication);
    return *userId;
}

// Maps the draft to the column names of organizations_metadata. The kbzId may be empty here, since
// insertOrganization overwrites that entry on each attempt.
Row organizationRow(const OrganizationCreationService::Request &request, const QString &userId,
    const QString &kbzId, const QString &passwordHash)
{
    const OrganizationDraft &d = request.draft;
    const QString start = d.financialYearStartDate.trimmed();
    // Yes/no choices are stored as 1 or 0, which is how OrganizationDataPreview::companyMap reads
    // them back. The start date is stored as entered apart from trimming, whereas the
    // financial_years row gets the ISO form. An invalid QVariant leaves a path without a value.
    return Row {
        {"user_id", userId},
        {"user_email", request.email},
        {"kbz_id", kbzId},
        {"company_name", d.organizationName.trimmed()},
        {"print_name", d.printName.trimmed()},
        {"industry_type", d.industryType},
        {"gst_number", d.gstinNumber.trimmed()},
        {"pan_number", d.panNumber.trimmed()},
        {"address", d.address.trimmed()},
        {"city", d.city.trimmed()},
        {"state", d.state},
        {"country", d.country},
        {"pincode", d.pincode.trimmed()},
        {"phone", d.telNo.trimmed()},
        {"email", request.email},
        {"website", d.website.trimmed()},
        {"establishment_date", d.establishmentDate.trimmed()},
        {"financial_year_start", start},
        {"financial_year_month", d.financialYearMonth},
        {"financial_year_end",
            OrganizationFormRules::financialYearEnd(
                start, d.financialYearMonth, QDate::currentDate())},
        {"currency", d.currencySymbol.trimmed()},
        {"logo_path", QVariant()},
        {"signature_path", QVariant()},
        {"password_hash", passwordHash},
        {"gst_enabled", d.enableGst ? 1 : 0},
        {"gst_category", d.gstCategory},
        {"gst_registration_type", d.gstRegistrationType},
        {"is_composition_dealer", d.isCompositionDealer ? 1 : 0},
        {"composition_percentage", d.compositionPercentage},
        {"is_ecommerce_operator", d.isEcommerceOperator ? 1 : 0},
        {"ecommerce_gstin", d.ecommerceGstin},
        {"fssai_license_number", d.fssaiLicenseNumber},
        {"ca_registration_number", d.caRegistrationNumber.trimmed()},
        {"ca_certificate_number", d.caCertificateNumber.trimmed()},
        {"practice_certificate_number", d.practiceCertificateNumber.trimmed()},
        {"icai_membership_type", d.icaiMembershipType},
        {"zca_key", d.zcaKey.trimmed()},
        {"account_type", "zamkobusiness"},
        {"created_at", DateFormat::isoLocalNow()},
        {"updated_at", DateFormat::isoLocalNow()},
    };
}

// Code 23505 is PostgreSQL's unique violation. The column name is checked as well, because a clash
// on some other unique column would not be cured by drawing a new id. The name may appear in
// either the message or the details.
bool isOrganizationIdClash(const cloud::CloudError &error)
{
    return error.code() == QLatin1String("23505")
        && (error.message().contains(QLatin1String("kbz_id"))
            || error.details().contains(QLatin1String("kbz_id")));
}

// Draws ids until one is free; the id is unique across all accounts, most of which this account
// cannot read, so the insert itself is the final check.
QString insertOrganization(Row row)
{
    // The limit ends the loop if the source keeps giving taken ids, for instance a replaced source
    // that returns one fixed value. After 100 clashes the creation fails.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString kbzId = nextOrganizationId();
        // Replaces the id of the previous attempt; the rest of the row stays the same.
        row.insert(QStringLiteral("kbz_id"), kbzId);
        try {
            db().from(QStringLiteral("organizations_metadata")).insert(row).execute();
            return kbzId;
        } catch (const cloud::CloudError &error) {
            // Errors other than an id clash would recur with a new id, so they end the creation at
            // once.
            if (!isOrganizationIdClash(error))
                throw;
            Console::warning(
                QStringLiteral("Organization id %1 is taken, drawing again").arg(kbzId));
        }
    }
    throw std::runtime_error("No free organization id was found");
}

// Builds the account for one owner with the camel-case keys handed to AccountService::addAccount,
// not the column names used by the direct inserts. The balance starts at zero on the "C" side.
Row capitalAccount(const OwnerDraft &owner)
{
    Row map {
        {"accountName", owner.name.trimmed()},
        {"groupAccount", "Capital Account"},
        {"phoneNumber", owner.phone.trimmed()},
        {"initialBalance", 0.0},
        {"actualBalance", 0.0},
        {"balanceType", "C"},
        {"isSpecial", false},
        {"editable", true},
        {"isEnabled", true},
        {"accountType", "Capital"},
        {"createdBy", "system"},
    };
    // These details are not taken from the owner, so they are entered as blank text instead of
    // being left out of the map.
    for (const char *key : {"email", "accountNumber", "ifscCode", "branchName", "branchAddress",
             "addressLine1", "city", "state", "zipCode", "gstin"})
        map.insert(QString::fromLatin1(key), QString());
    return map;
}

// Starts from a fresh Result, so ids and counts gathered before the failure are dropped. Otherwise
// a caller could see the id of an organization whose rows were rolled back.
OrganizationCreationService::Result failed(
    const QString &error, OrganizationCreationService::FailureKind kind)
{
    OrganizationCreationService::Result result;
    result.error = error;
    result.failureKind = kind;
    return result;
}

} // namespace

QString OrganizationCreationService::generateOrganizationId()
{
    // The upper bound is exclusive, so the number runs from 100000 to 999999 and has six digits
    // without padding. Being random, it can repeat; insertOrganization deals with that.
    return QStringLiteral("KBZ%1").arg(QRandomGenerator::system()->bounded(100000, 1000000));
}

void OrganizationCreationService::setIdSource(std::function<QString()> source)
{
    QMutexLocker lock(&idSourceMutex);
    idSource() = std::move(source);
}

// The request is taken by value, so trimming the e-mail and clearing passwords changes this copy
// and not an object the caller kept.
OrganizationCreationService::Result OrganizationCreationService::create(Request request)
{
    Result result;
    request.email = request.email.trimmed();
    // The organization password is trimmed before it is checked and hashed, while the account
    // password goes to the cloud exactly as entered.
    const QString organizationPassword = request.organizationPassword.trimmed();
    request.organizationPassword.clear();
    try {
        // All input checks down to the credentials come before any cloud call, so a failure here
        // leaves no new account behind. Owners are checked first, and the first failing check
        // supplies the message.
        if (const auto failure = OrganizationFormRules::checkOwners(request.draft.owners))
            throw CreationFailure(failure->message, FailureKind::Input);
        if (request.draft.organizationName.trimmed().isEmpty())
            throw CreationFailure(
                QStringLiteral("Organization name cannot be empty."), FailureKind::Input);
        if (request.email.isEmpty())
            throw CreationFailure(
                QStringLiteral("Duroriro email cannot be empty."), FailureKind::Input);
        if (!OrganizationFormRules::credentialsComplete(
                request.email, request.accountPassword, organizationPassword))
            throw CreationFailure(
                QStringLiteral("Please fill all fields correctly."), FailureKind::Input);

        // Hash first so no password outlives this point in clear.
        const QString organizationHash = PasswordHash::hash(organizationPassword);
        // Runs parallel to draft.owners: the hash at position i belongs to owner i. The owner list
        // must not be reordered between here and the inserts.
        QList<QString> ownerHashes;
        for (OwnerDraft &owner : request.draft.owners) {
            ownerHashes << PasswordHash::hash(owner.password.trimmed());
            owner.password.clear();
        }

        // From here on the account exists and is signed in, even if a later step fails. The
        // returned id is the owner written to the organization, owner and year rows.
        result.userId = openAccount(request.email, request.accountPassword);
        request.accountPassword.clear();

        const OrganizationDraft &draft = request.draft;
        const QString start = draft.financialYearStartDate.trimmed();
        const QString startIso = OrganizationFormRules::isoDate(start);
        // The end date is derived from the start, the chosen month and today's date, then
        // converted to ISO for the financial_years row.
        const QString endIso
            = OrganizationFormRules::isoDate(OrganizationFormRules::financialYearEnd(
                start, draft.financialYearMonth, QDate::currentDate()));
        // An empty ISO string means that the start could not be read as a date. Stopping here
        // keeps the unit from starting without a usable year.
        if (startIso.isEmpty())
            throw CreationFailure(QStringLiteral("Financial year start date is not a valid date."),
                FailureKind::Input);

        // An exception from any step inside must leave the lambda, as that is what makes the whole
        // unit fail. Catching one here would let the unit finish with rows missing.
        db().atomically([&] {
            // This comes first because the owner, year and default rows need the id that was
            // finally accepted.
            result.kbzId
                = insertOrganization(organizationRow(request, result.userId, {}, organizationHash));
            for (int i = 0; i < draft.owners.size(); ++i) {
                const OwnerDraft &owner = draft.owners[i];
                // The stored index counts from 1, so the owner at position 0 gets owner_index 1.
                db().from(QStringLiteral("owner_profiles"))
                    .insert(Row {{"user_id", result.userId}, {"kbz_id", result.kbzId},
                        {"owner_name", owner.name.trimmed()},
                        {"owner_phone", owner.phone.trimmed()}, {"owner_id", owner.id.trimmed()},
                        {"owner_password", ownerHashes[i]}, {"owner_index", i + 1}})
                    .execute();
                ++result.ownersSaved;
            }
            result.yearName = FinancialYearService::generateYearName(startIso);
            // Written here rather than through FinancialYearService so its error reaches the user.
            db().from(QStringLiteral("financial_years"))
                .insert(Row {{"user_id", result.userId}, {"kbz_id", result.kbzId},
                    {"year_name", result.yearName}, {"start_date", startIso}, {"end_date", endIso},
                    {"is_current", true}})
                .execute();
            result.defaults = DefaultSystemDataService::insertDefaultSystemData(result.kbzId);
            for (const OwnerDraft &owner : draft.owners)
                AccountService::addAccount(capitalAccount(owner));
            // Counts the Capital accounts read back from the table, not the calls made, so the
            // figure shows what was really stored for this user.
            result.capitalAccounts
                = int(SignedInOwner::from(QStringLiteral("accounts"), result.userId)
                          .select(QStringLiteral("id"))
                          .eq(QStringLiteral("account_type"), QStringLiteral("Capital"))
                          .execute()
                          .size());
        });

        // Reached only once the unit has succeeded. Without a current session the profile stays
        // empty, yet the creation still counts as a success.
        if (const auto session = SupabaseService::getCurrentSession()) {
            UserProfile profile;
            profile.userId = session->user.id;
            profile.email = request.email;
            profile.name = draft.organizationName.trimmed();
            profile.lastLogin = QDateTime::currentDateTime();
            // The password entry holds a marker instead of the real password; the session is
            // carried by the two tokens.
            profile.authData = {
                {QStringLiteral("email"), request.email},
                {QStringLiteral("organizationId"), result.kbzId},
                {QStringLiteral("organizationName"), draft.organizationName.trimmed()},
                {QStringLiteral("password"), UserProfile::kSessionMarker},
                {QStringLiteral("access_token"), session->accessToken},
                {QStringLiteral("refresh_token"), session->refreshToken},
            };
            result.profile = profile;
        }
        result.success = true;
        Console::done(QStringLiteral("Organization %1 created").arg(result.kbzId));
    } catch (const CreationFailure &failure) {
        result = failed(QString::fromUtf8(failure.what()), failure.kind);
    } catch (const std::exception &error) {
        result = failed(QString::fromUtf8(error.what()), FailureKind::Other);
    }
    if (!result.success)
        Console::failure(QStringLiteral("Organization creation failed: %1").arg(result.error));
    return result;
}

} // namespace torvane
