#pragma once

#include "core/row.h"

#include <QString>

namespace torvane {

// What the material-centre form hands to a save; figures already read from their fields.
struct MaterialCenterForm
{
    QString name;
    QString description;
    QString location;
    QString city;
    QString state;
    QString managerName;
    QString contactNumber;
    double storageCapacity = 0;
    double currentUtilization = 0;
    QString capacityUnit;
    double warningThreshold = 80;
    double criticalThreshold = 95;
};

// The material-centre master's work on `material_centers`: list records, saves, the status
// switch and deletion with the in-use guard. Every call works on the signed-in account's rows
// and throws, with a text a user can read, when it could not do what it names.
//
// A centre record is the list's map of one row (see recordFromRow); its `id` is the row key.
class MaterialCenterMasterService
{
public:
    static Row recordFromRow(const Row &row);
    // The stored name: `center_name`, else `name`.
    static QString storedName(const Row &record);
    // The account's centres as records; empty when nobody is signed in.
    static RowList loadRecords();
    // accountType "All", "User" or "System"; the search text as typed matches name, location
    // or manager, letter case ignored.
    static RowList filterRecords(
        const RowList &records, const QString &search, const QString &accountType);

    static void createCenter(const MaterialCenterForm &form);
    // `editing` is the record being edited: its key, status, editable flag and account type.
    static void updateCenter(const Row &editing, const MaterialCenterForm &form);
    // Writes the record's values back with the new status.
    static void setEnabled(const Row &record, bool enabled);
    // Whether a product is kept at the centre (letter case ignored); throws when that cannot be
    // read.
    static bool isInUse(const QString &centerName);
    static void deleteCenter(const QString &id);
};

} // namespace torvane
