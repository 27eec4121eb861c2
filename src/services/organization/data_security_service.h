#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// What the data security centre reads and checks: its owner list (names only), the gate over
// both passwords, and the security events of the activity trail. No password leaves here.
class DataSecurityService
{
public:
    static constexpr int kDigits = 8;

    enum class Gate { Opened, Refused, Waiting };
    struct GateResult
    {
        Gate gate = Gate::Refused;
        qint64 waitSeconds = 0; // while Waiting
    };

    // {owner_name, owner_id, user_id}: the organization's own entry first ("Organization Owner"
    // when its row has no name), then its owners; the first entry of a name wins. Empty when
    // nobody is signed in or the organization is unknown.
    static RowList ownerList(const QString &kbzId);

    // Both rows of eight digits: the organization password, then the password of the signed-in
    // owner `ownerId`. While an earlier failure's wait runs, nothing is checked.
    static GateResult verifyGate(const QString &kbzId, const QString &ownerId,
        const QString &organizationDigits, const QString &ownerDigits);

    // Logins and password changes of the signed-in account, newest first: {event, user,
    // timestamp ("yyyy-MM-dd HH:mm:ss"), status}.
    static RowList securityEvents();
    // Those events as a CSV file in the export folder, one line each under Event, User,
    // Timestamp and Status; the file's path. Throws when it cannot be written.
    static QString exportSecurityEvents(const RowList &events);
};

} // namespace torvane
