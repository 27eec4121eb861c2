#pragma once

#include "core/row.h"

#include <QString>

#include <optional>

namespace torvane {

// What the units form hands to a save.
struct UnitForm
{
    QString name;
    QString symbol;
    QString unitType;
    QString description;
    double conversionFactor = 1.0;
    QString baseUnit;
};

// The units master's work on `units`: its list entries, saves, status switch and deletion with
// the in-use guard. Every call works on the signed-in account's rows and throws, with a text a
// user can read, when it could not do what it names; a trail row that fails is only logged.
//
// A unit entry is the list's map of one row: id, name, symbol, description, unitType,
// conversionFactor, baseUnit, accountType, isSystemUnit, isEnabled, editable, createdAt.
class UnitMasterService
{
public:
    static Row entryFromRow(const Row &row);
    // The account's units as entries, names from Z to A; empty when nobody is signed in.
    static RowList loadEntries();
    // The entries the search text (as typed) and account-type filter keep, in list order.
    static RowList filterEntries(
        const RowList &entries, const QString &search, const std::optional<QString> &accountType);
    // Another listed unit carries this name in some letter case; `editingName` is the unit
    // being edited, which may keep its own name.
    static bool isDuplicateName(const RowList &entries, const QString &name,
        const std::optional<QString> &editingName = std::nullopt);
    // "Weight", "Count", ...; other values as stored; "Not Available" for none.
    static QString typeDisplay(const QString &unitType);

    static void createUnit(const UnitForm &form, const Row &organization);
    static void updateUnit(const QString &id, const UnitForm &form, const Row &organization);
    static void setEnabled(const QString &id, bool enabled);
    // Whether a product names the unit (letter case ignored); throws when that cannot be read.
    static bool isInUse(const QString &unitName);
    static void deleteUnit(const QString &id, const QString &name, const Row &organization);

    // The trail row a units save or deletion writes (without the stamps).
    static Row activityRow(
        const QString &activityName, const QString &changeType, const Row &organization);
};

} // namespace torvane
