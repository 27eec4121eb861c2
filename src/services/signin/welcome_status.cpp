/*
 * Reads and sets the account's flag for the introduction and builds the header text. Both flag
 * methods treat a store failure as harmless to the caller: it is printed, and the introduction is
 * simply shown again.
 */
#include "welcome_status.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/date_format.h"
#include "services/base/signed_in_owner.h"

#include <exception>

namespace torvane {

bool WelcomeStatus::shouldShow()
{
    const std::optional<QString> userId = SupabaseService::getCurrentUserId();
    if (!userId)
        return true;
    try {
        const std::optional<Row> row
            = SignedInOwner::from(QStringLiteral("global_settings"), *userId)
                  .select(QStringLiteral("welcome_message"))
                  .maybeSingle();
        // A missing row, a null and a stored false all lead to true, so a new account sees the
        // introduction.
        return !(row && row->value(QStringLiteral("welcome_message")).toBool());
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error checking welcome message status: ")
            + QString::fromUtf8(error.what()));
        return true;
    }
}

void WelcomeStatus::markSeen()
{
    const std::optional<QString> userId = SupabaseService::getCurrentUserId();
    // With nobody signed in there is no row to stamp, so the next shouldShow still answers true.
    if (!userId)
        return;
    try {
        SignedInOwner::from(QStringLiteral("global_settings"), *userId)
            .update(Row {{QStringLiteral("welcome_message"), true},
                {QStringLiteral("updated_at"), DateFormat::isoLocalNow()}})
            .execute();
    } catch (const std::exception &error) {
        Console::print(QStringLiteral("Error updating welcome message status: ")
            + QString::fromUtf8(error.what()));
    }
}

QString WelcomeStatus::headerLine(const std::optional<QString> &stateName, const Row &organization,
    const std::optional<QString> &ownerName)
{
    QString name = stateName.value_or(QString());
    // Each key is tried only while the name is still empty. With no state name, no "name",
    // "organizationName" set to "North" and the owner "Front Desk", the line is "North | Front
    // Desk".
    for (const char *key : {"name", "organizationName"}) {
        if (name.isEmpty())
            name = organization.value(QString::fromLatin1(key)).toString();
    }
    if (name.isEmpty())
        name = QStringLiteral("Your Duroriro");
    if (ownerName && !ownerName->isEmpty())
        name += QStringLiteral(" | ") + *ownerName;
    return name;
}

} // namespace torvane
