/*
 * Decides which login passwords are demanded, checks typed owner digits against a stored hash and
 * works out the wait after wrong attempts. No failure count is kept here; the caller passes it to
 * delayAfterFailures. Settings that were read and settings that could not be read both go through
 * fromSettings, so one rule decides both.
 */
#include "password_gate.h"

#include "cloud/client/supabase_service.h"
#include "core/installation_settings.h"
#include "core/password_hash.h"
#include "services/base/organization_service.h"
#include "services/base/signed_in_owner.h"

#include <algorithm>
#include <exception>

namespace torvane {

namespace {
bool requiredFlag(const std::optional<Row> &settings, const QString &key)
{
    if (!settings)
        return true;
    const QVariant value = settings->value(key);
    // The type is tested before the value: a text "false" or a number 0 still means required,
    // while toBool() alone would turn the check off.
    if (value.typeId() != QMetaType::Bool)
        return true;
    return value.toBool();
}
} // namespace

PasswordGate PasswordGate::fromSettings(const std::optional<Row> &settings)
{
    PasswordGate gate;
    gate.organizationRequired = requiredFlag(settings, QStringLiteral("require_org_password"));
    gate.ownerRequired = requiredFlag(settings, QStringLiteral("require_owner_password"));
    return gate;
}

PasswordGate PasswordGate::load()
{
    try {
        return fromSettings(OrganizationService::getOrganizationSecuritySettings());
    } catch (const std::exception &) {
        return fromSettings(std::nullopt);
    }
}

bool PasswordGate::verifyOwnerPassword(
    const QString &kbzId, const QString &ownerId, const QString &digits)
{
    const std::optional<QString> userId = SupabaseService::getCurrentUserId();
    // Without a session or digits the answer is false before a row is queried.
    if (!userId || digits.isEmpty())
        return false;
    QString stored;
    if (!ownerId.isEmpty()) {
        const std::optional<Row> owner
            = SignedInOwner::from(QStringLiteral("owner_profiles"), *userId)
                  .select(QStringLiteral("owner_password"))
                  .eq(QStringLiteral("kbz_id"), kbzId)
                  .eq(QStringLiteral("owner_id"), ownerId)
                  .maybeSingle();
        if (owner)
            stored = owner->value(QStringLiteral("owner_password")).toString();
    }
    if (stored.isEmpty())
        stored = InstallationSettings::value(QStringLiteral("default_owner_password_hash"));
    return !stored.isEmpty() && PasswordHash::verify(stored, digits);
}

int PasswordGate::delayAfterFailures(int failures)
{
    if (failures <= 0)
        return 0;
    // Five failures give 1 << 4 = 16 seconds; a sixth would give 32, above the cap. Returning here
    // also keeps the shift within an int for large counts.
    if (failures > 5)
        return kMaxDelaySeconds;
    return std::min(1 << (failures - 1), kMaxDelaySeconds);
}

} // namespace torvane
