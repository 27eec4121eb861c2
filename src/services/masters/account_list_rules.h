#pragma once

#include "core/row.h"

#include <QString>
#include <QStringList>

namespace torvane {

// How the account list shows and narrows the user's accounts: the display map of one
// `accounts` row, its display type, the type filter and the search.
class AccountListRules
{
public:
    // "All", "System", "User", "Bank", ... in the order the filter offers them.
    static const QStringList &filterOptions();

    // The camelCase map the list and the form read; null when the row has no name.
    static Row displayMap(const Row &row);
    static RowList displayMaps(const RowList &rows);
    // A number as it is, a text read as a number, anything else 0.
    static double parseBalance(const QVariant &value);

    static bool isProtected(const Row &display);
    static bool isSystem(const Row &display);
    static bool isTransport(const Row &display);
    static bool isBank(const Row &display);
    // The "Type" column's word ("Bank", "Debtors", ..., "System", "User").
    static QString typeText(const Row &display);

    static bool passes(const QString &option, const Row &display);
    // Rows of the option containing the search text (as typed, any case) in name, group,
    // e-mail or kind; the order is kept.
    static RowList filtered(const RowList &rows, const QString &option, const QString &search);
};

} // namespace torvane
