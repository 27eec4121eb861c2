#pragma once

#include "services/state/user_profile.h"

#include <QList>
#include <QString>

#include <optional>

namespace torvane {

// Whether another cloud account may be added on this desktop.
class ProfileSwitchRules
{
public:
    static constexpr int kMaxProfiles = 2;
    // The refusal shown to the user, or nothing when `email` may be added (a saved e-mail is
    // replaced, so it never counts against the limit).
    static std::optional<QString> refuseAdd(
        const QList<UserProfile> &profiles, const QString &email);
};

} // namespace torvane
