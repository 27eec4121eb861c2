/*
 * Picks the cloud backend from the installation settings, wraps it in a client and keeps that
 * client in one slot guarded by a mutex. Either initialize or installClient has to fill the slot
 * before account or table calls can work. With an empty slot, questions about the session answer
 * nothing or false, while client(), db() and the sign-in, sign-up, reset and sign-out calls raise
 * CloudError.
 */
#include "cloud/client/supabase_service.h"

#include "cloud/client/cloud_error.h"
#include "cloud/client/unavailable_backend.h"
#include "cloud/local/local_backend.h"
#include "cloud/rest/rest_backend.h"
#include "core/context_slot.h"
#include "core/installation_settings.h"
#include "core/zamko_logger.h"

#include <mutex>

namespace torvane {

void SupabaseService::initialize()
{
    try {
        const QString url = InstallationSettings::value(QStringLiteral("cloud_url")).trimmed();
        std::shared_ptr<cloud::Backend> backend;
        const QString key = InstallationSettings::value(QStringLiteral("cloud_anon_key")).trimmed();
        // The settings are trimmed, so a URL of blanks counts as empty and selects the local
        // backend, whatever the key holds.
        if (url.isEmpty())
            backend = std::make_shared<cloud::LocalBackend>();
        else if (key.isEmpty()) // a project without its key can only fail: say so on every call
            backend = std::make_shared<cloud::UnavailableBackend>();
        else
            backend = std::make_shared<cloud::RestBackend>(cloud::RestBackend::Options {url, key});
        installClient(std::make_shared<cloud::CloudClient>(backend));
        ZamkoLogger::info(
            QStringLiteral("Supabase initialized successfully"), QStringLiteral("Main"));
    } catch (...) {
        // Start-up goes on without a client; every later call says so.
    }
}

void SupabaseService::installClient(std::shared_ptr<cloud::CloudClient> client)
{
    ClientSlot &slot = ContextSlot<ClientSlot>::get();
    std::lock_guard lock(slot.mutex);
    // The former client is let go here; callers that got it from current() still own a share and
    // can finish with it.
    slot.client = std::move(client);
}

std::shared_ptr<cloud::CloudClient> SupabaseService::current()
{
    ClientSlot &slot = ContextSlot<ClientSlot>::get();
    std::lock_guard lock(slot.mutex);
    return slot.client;
}

cloud::CloudClient &SupabaseService::client()
{
    const auto client = current();
    if (!client)
        throw cloud::CloudError(QStringLiteral("PGRST000"),
            QStringLiteral("Supabase client is not initialized"), {}, {}, 500);
    // The local share ends on return, so the reference lives only as long as the slot or another
    // owner holds this client. Do not keep it across installClient; take current() for that.
    return *client;
}

std::optional<cloud::AuthSession> SupabaseService::getCurrentSession()
{
    const auto client = current();
    if (!client)
        return std::nullopt;
    return client->currentSession();
}

bool SupabaseService::usesEmbeddedStore()
{
    const auto client = current();
    // Looks at the backend's actual type, so it follows whichever client is installed, not the
    // settings.
    return client && dynamic_cast<const cloud::LocalBackend *>(&client->backend()) != nullptr;
}

bool SupabaseService::isAuthenticated()
{
    const auto session = getCurrentSession();
    // A session whose user id is empty counts as signed out; the two getters below apply the same
    // rule.
    return session && !session->user.id.isEmpty();
}

std::optional<QString> SupabaseService::getCurrentUserId()
{
    const auto session = getCurrentSession();
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user.id;
}

std::optional<QString> SupabaseService::getCurrentUserEmail()
{
    const auto session = getCurrentSession();
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user.email;
}

cloud::AuthResult SupabaseService::signInWithEmail(const QString &email, const QString &password)
{
    return client().signIn(email, password);
}

cloud::AuthResult SupabaseService::signUpWithEmail(const QString &email, const QString &password)
{
    return client().signUp(email, password);
}

void SupabaseService::resetPasswordForEmail(const QString &email)
{
    client().resetPasswordForEmail(email);
}

void SupabaseService::signOut(cloud::SignOutScope scope)
{
    client().signOut(scope);
}

cloud::CloudClient &db()
{
    return SupabaseService::client();
}

} // namespace torvane
