/*
 * Links a sign-up in the browser to this installation through a random token. The same token has
 * to go through the steps in order: newToken makes it, signUpAddress puts it in the address, take
 * asks for the row stored with it, and signIn uses that row.
 */
#include "web_sign_up_handover.h"

#include "cloud/client/supabase_service.h"
#include "core/installation_settings.h"

#include <QRandomGenerator>
#include <QUrlQuery>

namespace torvane {

QString WebSignUpHandover::newToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // The buffer starts uninitialized, so the fill must cover it whole: 32 bytes / 4 = 8 words. As
    // hex they become 64 characters.
    QRandomGenerator::system()->fillRange(
        reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / int(sizeof(quint32)));
    return QString::fromLatin1(bytes.toHex());
}

QUrl WebSignUpHandover::signUpAddress(const QString &token)
{
    const QString base = InstallationSettings::value(QStringLiteral("web_signup_url"));
    if (base.isEmpty())
        return {};
    QUrl url(base);
    // Starting from the address's own query keeps its items, because setQuery replaces the whole
    // query: "?lang=en" becomes "?lang=en&handover=<token>".
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("handover"), token);
    url.setQuery(query);
    return url;
}

std::optional<Row> WebSignUpHandover::take(const QString &token)
{
    const QVariantList rows = db().rpc(QStringLiteral("take_auth_callback"),
                                      {{QStringLiteral("p_handover_token"), token}})
                                  .toList();
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().toMap();
}

cloud::AuthResult WebSignUpHandover::signIn(const Row &callback)
{
    return SupabaseService::signInWithEmail(callback.value(QStringLiteral("email")).toString(),
        callback.value(QStringLiteral("temp_password")).toString());
}

} // namespace torvane
