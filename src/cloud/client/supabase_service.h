#pragma once

#include "cloud/client/auth_session.h"
#include "cloud/client/cloud_client.h"

#include <memory>
#include <mutex>

namespace torvane {

// The one door to the cloud client and the signed-in account. It keeps no state of its own
// beyond the client: every answer reads the client's current session.
class SupabaseService
{
public:
    // Builds the client from the installation settings: the embedded store without a
    // "cloud_url", otherwise the hosted backend. Failures are swallowed; later calls then say
    // the client was not initialised.
    static void initialize();

    // Throws cloud::CloudError when no client was created.
    static cloud::CloudClient &client();
    static bool isAuthenticated();
    // True while the data lives in the embedded store on this computer rather than a hosted one.
    static bool usesEmbeddedStore();
    static std::optional<QString> getCurrentUserId();
    static std::optional<QString> getCurrentUserEmail();
    static std::optional<cloud::AuthSession> getCurrentSession();
    static cloud::AuthResult signInWithEmail(const QString &email, const QString &password);
    static cloud::AuthResult signUpWithEmail(const QString &email, const QString &password);
    static void signOut(cloud::SignOutScope scope = cloud::SignOutScope::ThisDevice);
    // Throws when the reset e-mail was not accepted.
    static void resetPasswordForEmail(const QString &email);

    // Replaces the process's client (tests install one on a temporary database); null clears it.
    static void installClient(std::shared_ptr<cloud::CloudClient> client);

    // Where the client lives: the application context owns one. Reads and replacements may
    // come from any thread.
    struct ClientSlot
    {
        std::mutex mutex;
        std::shared_ptr<cloud::CloudClient> client;
    };

private:
    static std::shared_ptr<cloud::CloudClient> current();
};

// The one cloud client: db().from("accounts").select("*")...
cloud::CloudClient &db();

} // namespace torvane
