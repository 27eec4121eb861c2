/*
 * Keeps the sign-in profiles and the active one in memory and mirrors the list to a store as one
 * JSON text. Loading reads that text, cleans and sorts it and takes the first profile as active;
 * when no profile is left, one is made from the signed-in session, if there is one. Adding,
 * switching and removing change memory first, then write the whole list, then emit changed(). A
 * failed write is only logged, so memory can be ahead of the store until a later write succeeds.
 * Storage, clock and session source are replaceable functions.
 */
#include "multi_user_state.h"

#include "cloud/client/supabase_service.h"
#include "core/console.h"
#include "core/context_store.h"
#include "core/preferences_helper.h"
#include "core/secret_store.h"
#include "services/base/organization_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace torvane {

namespace {

struct SessionSourceSeam
{
    MultiUserState::SessionSource source;
};

// Returned by reference so that setSessionSource can assign in place; the source belongs to the
// current context, not to one MultiUserState.
MultiUserState::SessionSource &sessionSource()
{
    return ContextStore::current().get<SessionSourceSeam>().source;
}

// The signed-in cloud session, through the one cloud client; none when it is not set up.
std::optional<MultiUserState::Session> cloudSession()
{
    try {
        if (!SupabaseService::isAuthenticated())
            return std::nullopt;
        const auto user = OrganizationService::getCurrentUser();
        const auto session = SupabaseService::getCurrentSession();
        // Both results are dereferenced below, so either one missing means no session, as does an
        // empty email.
        if (!user || user->email.isEmpty() || !session)
            return std::nullopt;
        return MultiUserState::Session {
            user->id, user->email, user->userMetadata, session->accessToken, session->refreshToken};
    } catch (const std::exception &error) {
        Console::warning(QStringLiteral("MultiUserState: no cloud session: ") + error.what());
        return std::nullopt;
    }
}

std::optional<MultiUserState::Session> currentSession()
{
    const auto &source = sessionSource();
    return source ? source() : cloudSession();
}

// Which authData entries a profile has, never their values.
QString presentEntries(const UserProfile &profile)
{
    return QStringLiteral("access_token: %1, session marker: %2")
        .arg(profile.authData.contains(QStringLiteral("access_token")) ? "yes" : "no",
            profile.authData.value(QStringLiteral("password")).toString()
                    == UserProfile::kSessionMarker
                ? "yes"
                : "no");
}

// One match is enough: an account whose email changed but whose id did not is still the same
// entry.
bool sameAccount(const UserProfile &a, const UserProfile &b)
{
    return a.email == b.email || a.userId == b.userId;
}

} // namespace

MultiUserState::MultiUserState(QObject *parent)
    : QObject(parent)
    , m_storage(defaultStorage())
    , m_now([] { return QDateTime::currentDateTime(); })
{ }

MultiUserState::Storage MultiUserState::defaultStorage()
{
    Storage storage;
    storage.read = []() -> std::optional<QString> {
        if (auto text = SecretStore::read(kStoreKey))
            return text;
        // A plain text from an older build is moved into the SecretStore as soon as it is read.
        auto plain = PreferencesHelper::getString(kStoreKey);
        // The plain text goes only after the secret write succeeded. If that write fails, the text
        // is still returned and stays where it is, so the next read tries the move again.
        if (plain && SecretStore::write(kStoreKey, *plain))
            PreferencesHelper::remove(kStoreKey);
        return plain;
    };
    storage.write = [](const QString &text) {
        if (!SecretStore::write(kStoreKey, text))
            return false;
        // A plain text left behind would be picked up by read once the secret entry is gone.
        // Failing to remove it does not fail the write.
        PreferencesHelper::remove(kStoreKey);
        return true;
    };
    storage.remove = [] {
        // Both removals run before the results are combined; joining the calls with && would skip
        // the plain text when the secret removal fails.
        const bool secret = SecretStore::remove(kStoreKey);
        const bool plain = PreferencesHelper::remove(kStoreKey);
        return secret && plain;
    };
    storage.removePreference = [](const QString &key) { return PreferencesHelper::remove(key); };
    return storage;
}

void MultiUserState::setSessionSource(SessionSource source)
{
    sessionSource() = std::move(source);
}

// List and active profile go together, so no active profile outlives its list. Neither saves nor
// emits; the callers do what they need.
void MultiUserState::clearList()
{
    m_profiles.clear();
    m_active.reset();
}

void MultiUserState::loadProfiles()
{
    try {
        const std::optional<QString> text = m_storage.read();
        if (text && text->contains(QStringLiteral("..."))) {
            Console::warning(QStringLiteral("MultiUserState: stored profiles look damaged; "
                                            "working in memory"));
            clearList();
            createProfileFromCurrentSession();
            emit changed();
            return;
        }
        if (!text || text->trimmed().isEmpty()) {
            clearList();
        } else {
            const QString trimmed = text->trimmed();
            QList<UserProfile> loaded;
            // Text that starts with neither bracket is not parsed at all. An object passes this
            // test but is refused below, since only an array is a profile list.
            bool readable = trimmed.startsWith(u'[') || trimmed.startsWith(u'{');
            QJsonParseError error {};
            const QJsonDocument document
                = readable ? QJsonDocument::fromJson(trimmed.toUtf8(), &error) : QJsonDocument();
            readable = readable && error.error == QJsonParseError::NoError && document.isArray();
            if (readable) {
                for (const QJsonValue &element : document.array()) {
                    const auto profile = element.isObject()
                        ? UserProfile::fromJson(element.toObject())
                        : std::nullopt;
                    if (!profile) {
                        // One bad element condemns the whole text: with two good profiles and one
                        // without an email, none of the three is kept.
                        readable = false;
                        break;
                    }
                    loaded.append(*profile);
                }
            }
            if (!readable) {
                Console::failure(QStringLiteral("MultiUserState: stored profiles unreadable; "
                                                "starting afresh"));
                m_storage.remove();
                clearList();
                createProfileFromCurrentSession();
                emit changed();
                return;
            }
            bool rewrite = false;
            QList<UserProfile> kept;
            for (UserProfile &profile : loaded) {
                // The call stands left of || so that it runs for every profile; the other way
                // round, the first change would short-circuit the rest. It also comes before
                // isValid, because a real password only counts once it has become the marker.
                rewrite = profile.applyPasswordRule() || rewrite;
                if (profile.isValid())
                    kept.append(profile);
                else
                    rewrite = true;
            }
            // Newest login first, which makes the first entry the active one below. Profiles with
            // equal times keep their stored order.
            std::stable_sort(
                kept.begin(), kept.end(), [](const UserProfile &a, const UserProfile &b) {
                    return a.lastLogin > b.lastLogin;
                });
            m_profiles = kept;
            m_active = m_profiles.isEmpty() ? std::nullopt : std::optional(m_profiles.first());
            // saveProfiles writes m_profiles, so this has to follow the assignment. With nothing
            // kept there is no rewrite here; a profile made from the session below is saved by its
            // own call.
            if (!m_profiles.isEmpty() && rewrite)
                saveProfiles();
        }
        if (m_profiles.isEmpty())
            createProfileFromCurrentSession();
        else if (!m_active)
            m_active = m_profiles.first();
        Console::done(
            QStringLiteral("MultiUserState: %1 profile(s) loaded").arg(m_profiles.size()));
        emit changed();
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("MultiUserState: load failed: ") + error.what());
        handleDatabaseFailure();
    }
}

// Makes the session's account the active profile and saves the list; without a session nothing
// changes. It does not emit changed(), so each caller does that afterwards.
void MultiUserState::createProfileFromCurrentSession()
{
    try {
        const auto session = currentSession();
        if (!session || session->email.isEmpty())
            return;
        UserProfile profile;
        profile.userId = session->userId;
        profile.email = session->email;
        if (session->metadata.contains(QStringLiteral("name")))
            profile.name = session->metadata.value(QStringLiteral("name")).toString();
        if (session->metadata.contains(QStringLiteral("avatar_url")))
            profile.avatarUrl = session->metadata.value(QStringLiteral("avatar_url")).toString();
        profile.lastLogin = m_now();
        profile.authData = {
            {QStringLiteral("email"), session->email},
            {QStringLiteral("password"), UserProfile::kSessionMarker},
            {QStringLiteral("access_token"), session->accessToken},
            {QStringLiteral("refresh_token"), session->refreshToken},
        };
        const auto same = std::find_if(m_profiles.begin(), m_profiles.end(),
            [&](const UserProfile &p) { return sameAccount(p, profile); });
        // A known account is replaced where it stands, with its old name and avatar, even if the
        // session brings neither. A new one goes to the end.
        if (same != m_profiles.end())
            *same = profile;
        else
            m_profiles.append(profile);
        m_active = profile;
        saveProfiles();
        Console::done(QStringLiteral("MultiUserState: profile made from the current session"));
    } catch (const std::exception &error) {
        Console::failure(QStringLiteral("MultiUserState: cannot make a profile from the session: ")
            + error.what());
    }
}

// Reached when loading throws, for example from the storage's read. The half-loaded state is
// dropped and the session, if any, supplies the only profile.
void MultiUserState::handleDatabaseFailure()
{
    clearList();
    createProfileFromCurrentSession();
    emit changed();
}

void MultiUserState::addProfile(UserProfile profile)
{
    // Changes the by-value copy, not the caller's profile. It must run before isValid: an email
    // with a real password and no token is accepted only because the password has become the
    // marker.
    profile.applyPasswordRule();
    if (!profile.isValid()) {
        Console::warning(QStringLiteral("MultiUserState: refused invalid profile for %1 (%2)")
                             .arg(profile.email, presentEntries(profile)));
        return;
    }
    // Removes every entry sharing the email or the id, so the one put in front is the account's
    // only entry.
    m_profiles.removeIf([&](const UserProfile &p) { return sameAccount(p, profile); });
    m_profiles.prepend(profile);
    m_active = profile;
    saveProfiles();
    emit changed();
}

// Matches by userId alone, unlike addProfile, and leaves the order of the list as it is.
void MultiUserState::switchProfile(UserProfile profile)
{
    m_active = profile;
    UserProfile stamped = profile;
    stamped.applyPasswordRule();
    // This stamp is what carries the choice over to the next run: loadProfiles sorts by it and
    // takes the newest as active.
    stamped.lastLogin = m_now();
    const auto same = std::find_if(m_profiles.begin(), m_profiles.end(),
        [&](const UserProfile &p) { return p.userId == profile.userId; });
    if (same != m_profiles.end()) {
        *same = stamped;
        m_active = stamped;
    }
    saveProfiles();
    emit changed();
}

void MultiUserState::removeProfile(const QString &userId)
{
    m_profiles.removeIf([&](const UserProfile &p) { return p.userId == userId; });
    // Removing another profile leaves the active one alone; removing the active one hands over to
    // the first that remains, or to none. After the last removal "[]" is stored, and the next load
    // then tries the session.
    if (m_active && m_active->userId == userId)
        m_active = m_profiles.isEmpty() ? std::nullopt : std::optional(m_profiles.first());
    saveProfiles();
    emit changed();
}

void MultiUserState::clearAllPreferences()
{
    clearList();
    const QStringList keys
        = {kStoreKey, QStringLiteral("theme_mode"), QStringLiteral("theme_preference"),
            QStringLiteral("zamko_theme"), QStringLiteral("user_preferences")};
    for (const QString &key : keys) {
        // The try sits inside the loop so that a key that throws does not keep the later ones from
        // being removed.
        try {
            const bool removed
                = key == kStoreKey ? m_storage.remove() : m_storage.removePreference(key);
            if (!removed)
                Console::warning(QStringLiteral("MultiUserState: could not remove ") + key);
        } catch (const std::exception &error) {
            Console::failure(QStringLiteral("MultiUserState: could not remove %1: %2")
                                 .arg(key, QString::fromUtf8(error.what())));
        }
    }
    emit changed();
}

void MultiUserState::saveProfiles()
{
    QJsonArray array;
    for (const UserProfile &profile : m_profiles)
        array.append(profile.toJson());
    const QString text = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    bool saved = false;
    // Stands when write returns false; an exception replaces it with its own text.
    QString reason = QStringLiteral("the store refused the write");
    try {
        saved = m_storage.write(text);
    } catch (const std::exception &error) {
        reason = QString::fromUtf8(error.what());
    }
    if (!saved)
        Console::warning(
            QStringLiteral("MultiUserState: Cannot save to database (corrupted): ") + reason);
}

} // namespace torvane
