#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// Bill sundries as the bill sundry master keeps them: the signed-in user's `accounts` rows of
// type "BillSundry". Writes by id also filter on the owner; failures raise.
class BillSundryMasterService
{
public:
    static inline const QString kGroup = QStringLiteral("Expenses (Mfg/Development)");

    // The list's map of one row: id, name, description, type, isPositive, accountType,
    // groupAccount, isSystemBillSundry.
    static Row displayRow(const Row &row);
    // Newest first by `created_at` (rows without one last); empty when nobody is signed in.
    static RowList load();
    // `origin` "System", "User" or none; the search (as typed, any case) in name or description.
    static RowList filtered(
        const RowList &rows, const std::optional<QString> &origin, const QString &search);

    static void add(const QString &name, const QString &description, bool positive);
    // Returns the display row as it now stands.
    static Row update(
        const Row &editing, const QString &name, const QString &description, bool positive);
    static void remove(const QString &id);
};

} // namespace torvane
