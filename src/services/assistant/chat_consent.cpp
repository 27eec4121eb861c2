#include "chat_consent.h"

#include "cloud/client/supabase_service.h"
#include "core/preferences_helper.h"

namespace torvane {

namespace {

QString consentKey()
{
    return QStringLiteral("assistant/chatConsent/")
        + SupabaseService::getCurrentUserId().value_or(QStringLiteral("signed-out"));
}

} // namespace

bool ChatConsent::isGiven()
{
    return PreferencesHelper::getString(consentKey()) == QStringLiteral("true");
}

void ChatConsent::grant()
{
    PreferencesHelper::setString(consentKey(), QStringLiteral("true"));
}

} // namespace torvane
