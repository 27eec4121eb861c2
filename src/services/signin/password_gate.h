#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// Which of the two passwords the organization login asks for, and the checks behind it.
// Digits are checked against Argon2id hashes; nothing here returns or logs a password.
class PasswordGate
{
public:
    bool organizationRequired = true;
    bool ownerRequired = true;

    // Absent settings, an absent key or a value that is not a boolean mean "required".
    static PasswordGate fromSettings(const std::optional<Row> &settings);
    // Reads the signed-in account's settings; on any failure both are required.
    static PasswordGate load();

    // The owner's stored hash, else the installation's "default_owner_password_hash"; false when
    // neither exists or the owner row is not the signed-in account's.
    static bool verifyOwnerPassword(
        const QString &kbzId, const QString &ownerId, const QString &digits);

    // Seconds the next check waits after `failures` wrong attempts: 0, 1, 2, 4 ... up to 30.
    static int delayAfterFailures(int failures);
    static constexpr int kMaxDelaySeconds = 30;
};

} // namespace torvane
