#pragma once

#include "core/row.h"

#include <QVariantMap>

namespace torvane {

// The signed-in owner's outside contractors.
class ContractorService
{
public:
    // Inserts one `contractors` row from the contractor screen's camelCase map; the owner is
    // always the signed-in user. Throws "User not authenticated" when signed out; cloud errors
    // reach the caller.
    static void addContractor(const Row &contractor);
    // Z to A by name; empty when signed out or on any error.
    static RowList getContractors();

    // The row addContractor writes, without owner and time.
    static Row contractorRow(const Row &contractor);

    // Writes the contractor (texts trimmed) and its ledger account in one unit: a failure leaves
    // neither. An
    // account of the same name (case and blanks ignored) is kept rather than doubled. Throws
    // "Account name cannot be empty" for a blank name and "User not authenticated" when signed
    // out, before anything is written.
    static void saveContractor(const Row &input);
    // The ledger account input of a contractor: its group, or "Contractors" without one.
    static QVariantMap accountInput(const Row &contractor);
    // Removes the contractor, and its "contractor" account unless another contractor shares the
    // name. Refused while vouchers post to the account; then nothing is removed.
    static void deleteContractor(qint64 contractorId);

    // The owner's contractors as display maps, in stored order; empty when signed out. Cloud
    // errors reach the caller.
    static RowList loadContractors();
    static Row displayMap(const Row &row);
    // A typed amount as a number: 0 when empty or not a number ("2,500" included).
    static double amountOf(const QString &text);
};

} // namespace torvane
