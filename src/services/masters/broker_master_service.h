#pragma once

#include "core/row.h"
#include "services/masters/master_ledger_link.h"

#include <QString>

#include <optional>

namespace torvane {

// Saves, lists and deletes an organization's brokers together with each broker's own ledger
// account: the `brokers` row and its `accounts` row are written and removed in one unit. A
// broker is found again by its row id within the organization and the signed-in owner.
// Writers throw "Organization ID is required" without an organization and "User not
// authenticated" without a signed-in user.
class BrokerMasterService
{
public:
    struct Form
    {
        QString name;
        QString contact;
        QString email;
        QString address;
        QString city;
        QString district;
        QString state;
        QString commissionRate; // as typed, never read as a number
        QString commissionType;
        QString commissionApplicableOn;
        QString brokerType;
        QString remarks;
        std::optional<QString> defaultExpenseAccount;
        std::optional<QString> group;
    };

    using DeleteOutcome = MasterLedgerLink::DeleteOutcome;

    // Creates the ledger account, then the broker pointing at it; returns the broker's id.
    static qint64 addBroker(const QString &organizationId, const Form &form);
    // Changes the broker, then its ledger account. Throws when the broker no longer exists.
    static void updateBroker(const QString &organizationId, qint64 brokerId, const Form &form);
    // Removes the broker and its ledger account. Throws when the broker no longer exists or
    // when vouchers post to its account (then nothing is removed).
    static DeleteOutcome deleteBroker(const QString &organizationId, qint64 brokerId);

    // The organization's brokers as display maps, by name in plain character order; empty
    // without an organization or a signed-in user, or when the read fails.
    static RowList loadBrokers(const QString &organizationId);
    // The list's map of one row: every text key present ("" for null) plus `id` and `accountId`.
    static Row displayMap(const Row &row);

    static Row brokerRow(const Form &form, const QString &organizationId);
    static Row accountRow(const Form &form);
    static Row accountChanges(const Form &form);
};

} // namespace torvane
