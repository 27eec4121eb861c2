/*
 * Decides whether an e-mail may be saved: a match ignoring case and outer spaces passes first, so
 * with two accounts saved only a third address is refused.
 */
#include "profile_switch_rules.h"

namespace torvane {

std::optional<QString> ProfileSwitchRules::refuseAdd(
    const QList<UserProfile> &profiles, const QString &email)
{
    const QString wanted = email.trimmed();
    for (const UserProfile &profile : profiles) {
        if (profile.email.compare(wanted, Qt::CaseInsensitive) == 0)
            return std::nullopt;
    }
    if (profiles.size() >= kMaxProfiles)
        return QStringLiteral("Maximum 2 accounts allowed per device");
    return std::nullopt;
}

} // namespace torvane
