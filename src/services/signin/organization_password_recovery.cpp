/*
 * Lets the signed-in user replace an organization's password after confirming the account.
 * confirmAccount() checks the credentials and returns the account's organizations;
 * setNewPassword() then takes one such row and the new digits. Nothing is remembered between the
 * two, so keeping them in that order is up to the caller. Refusals are thrown as runtime_error
 * with a short message.
 */
#include "organization_password_recovery.h"

#include "cloud/client/supabase_service.h"
#include "core/date_format.h"
#include "services/base/organization_service.h"
#include "services/base/signed_in_owner.h"

#include <QRegularExpression>

#include <stdexcept>

namespace torvane {

RowList OrganizationPasswordRecovery::confirmAccount(const QString &email, const QString &password)
{
    const QString trimmedEmail = email.trimmed();
    const QString trimmedPassword = password.trimmed();
    if (trimmedEmail.isEmpty() || trimmedPassword.isEmpty())
        throw std::runtime_error("Please enter both email and password");
    const std::optional<cloud::AuthSession> session = SupabaseService::getCurrentSession();
    // The address must be that of the current session, in any letter case, before a sign-in is
    // tried; another account's valid credentials do not get that far.
    if (!session || session->user.email.compare(trimmedEmail, Qt::CaseInsensitive) != 0)
        throw std::runtime_error("Invalid credentials");
    try {
        const cloud::AuthResult result
            = SupabaseService::signInWithEmail(trimmedEmail, trimmedPassword);
        if (!result.user || result.user->id != session->user.id)
            throw std::runtime_error("Invalid credentials");
    } catch (const std::exception &) {
        // Catches the throw above as well as errors from the sign-in, so a wrong password and a
        // failed request give the same message.
        throw std::runtime_error("Invalid credentials");
    }
    return OrganizationService::getOrganizationsByUserId(session->user.id);
}

void OrganizationPasswordRecovery::setNewPassword(const Row &organization, const QString &digits)
{
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    // Leading zeros count, as the digits stay text: "00123456" passes and "123456" does not.
    if (!eightDigits.match(digits).hasMatch())
        throw std::runtime_error("Password must be 8 digits");
    const QString userId = SignedInOwner::requireUserId();
    const QString kbzId = organization.value(QStringLiteral("kbz_id")).toString();
    if (!OrganizationService::setOrganizationPassword(kbzId, digits))
        throw std::runtime_error("Password not updated");
    // Reached only after the password was accepted, so a refused change leaves no PASSWORD_CHANGED
    // row. The one time fills all three time columns.
    const QString now = DateFormat::isoLocalNow();
    db().from(QStringLiteral("recent_activities"))
        .insert(Row {
            {QStringLiteral("user_id"), userId},
            {QStringLiteral("screen_name"), QStringLiteral("Login Screen")},
            {QStringLiteral("organization_name"),
                organization.value(QStringLiteral("company_name"))},
            {QStringLiteral("change_type"), QStringLiteral("UPDATE")},
            {QStringLiteral("activity_type"), QStringLiteral("PASSWORD_CHANGED")},
            {QStringLiteral("login_time"), now},
            {QStringLiteral("timestamp"), now},
            {QStringLiteral("created_at"), now},
        })
        .execute();
}

} // namespace torvane
