#pragma once

#include "user_profile.h"

#include "core/row.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace torvane {

// The saved cloud sign-in profiles of this desktop and the active one. The list is kept whole as
// one JSON text under "zamko_user_profiles" in the SecretStore (the tokens must not sit in the
// preference file); a plain text left under that preference key by an older build is read once
// and moved into the SecretStore. Every operation notifies changed() (an invalid addProfile
// excepted) and never throws.
//
//   auto *users = AppState::multiUser();
//   users->loadProfiles();
//   if (auto active = users->activeProfile()) signInFrom(active->authData);
class MultiUserState : public QObject
{
    Q_OBJECT

public:
    static inline const QString kStoreKey = QStringLiteral("zamko_user_profiles");

    // Where the stored text lives; replaced in tests to make a write fail.
    struct Storage
    {
        std::function<std::optional<QString>()> read;
        std::function<bool(const QString &)> write;
        std::function<bool()> remove;
        std::function<bool(const QString &key)> removePreference;
    };

    // The signed-in cloud session a profile can be made from: by default the cloud client's
    // (SupabaseService); tests hand in their own with setSessionSource, an empty one restores it.
    struct Session
    {
        QString userId;
        QString email;
        Row metadata; // "name", "avatar_url"
        QString accessToken;
        QString refreshToken;
    };
    using SessionSource = std::function<std::optional<Session>()>;

    explicit MultiUserState(QObject *parent = nullptr);

    const QList<UserProfile> &profiles() const { return m_profiles; }
    std::optional<UserProfile> activeProfile() const { return m_active; }

    void loadProfiles();
    void addProfile(UserProfile profile);
    void switchProfile(UserProfile profile);
    void removeProfile(const QString &userId);
    void clearAllPreferences();

    static Storage defaultStorage();
    void setStorage(Storage storage) { m_storage = std::move(storage); }
    static void setSessionSource(SessionSource source);
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }

signals:
    void changed();

private:
    void createProfileFromCurrentSession();
    void handleDatabaseFailure();
    void saveProfiles();
    void clearList();

    QList<UserProfile> m_profiles;
    std::optional<UserProfile> m_active;
    Storage m_storage;
    std::function<QDateTime()> m_now;
};

} // namespace torvane
