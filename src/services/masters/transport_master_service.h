#pragma once

#include "core/row.h"
#include "services/masters/master_ledger_link.h"

#include <QString>

#include <optional>

namespace torvane {

// Saves and deletes a transporter together with its own ledger account: the `transports` row
// and the `accounts` row are written and removed in one unit, so a failure leaves neither half.
// Rows are those of the signed-in owner; every writer throws "User not authenticated" without one.
class TransportMasterService
{
public:
    static inline const QString kDefaultGroup = QStringLiteral("Transports");

    // The entry form as typed (texts already trimmed by the caller or not: they are trimmed here).
    struct Form
    {
        QString name;
        QString ownerName;
        QString contact;
        QString address;
        QString gstNumber;
        QString email;
        std::optional<QString> group;
        QString transportType;
        bool bankDetailsEnabled = false;
        QString accountHolder;
        QString accountNumber;
        QString ifscCode;
        QString branchName;
        QString branchAddress;
    };

    using DeleteOutcome = MasterLedgerLink::DeleteOutcome;

    // Creates the ledger account, then the transport pointing at it; returns the account's id.
    // A name another account already has is refused before anything stays written.
    static qint64 addTransport(const Form &form);
    // Changes the transport and its ledger account. Throws when the transport no longer exists.
    static void updateTransport(const QString &transportId, const Form &form);
    // Removes the transport and its ledger account. Throws when the transport no longer exists
    // or when vouchers post to its account (then nothing is removed).
    static DeleteOutcome deleteTransport(const QString &transportId);

    // The rows the writers send, without the owner (exposed for the screen's tests).
    static Row accountRow(const Form &form);
    static Row transportRow(const Form &form, qint64 accountId);
    static Row transportChanges(const Form &form);
    static Row accountChanges(const Form &form);
};

} // namespace torvane
