#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// Whether the signed-in account has gone through the introduction once, kept as
// `global_settings.welcome_message` so it follows the account to every computer.
class WelcomeStatus
{
public:
    // False only when the account's row says it was seen; a failed read prints
    // "Error checking welcome message status: <error>" and answers true.
    static bool shouldShow();
    // Stamps the flag on the account's existing row (never inserts); failures are printed
    // as "Error updating welcome message status: <error>" and swallowed.
    static void markSeen();
    // The header line: organization name (state, else the map's "name", else
    // "organizationName", else "Your Duroriro"), then " | <owner>" when an owner is given.
    static QString headerLine(const std::optional<QString> &stateName, const Row &organization,
        const std::optional<QString> &ownerName);
};

} // namespace torvane
