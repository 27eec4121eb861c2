#pragma once

#include "core/row.h"
#include "services/imports/import_outcome.h"

#include <QString>

#include <functional>
#include <optional>

namespace torvane {

class BusyImportRun;

// Groups and accounts of a Busy export: read from its text, and saved into the user's chart
// unless a group or account of that name is there already.
class BusyAccountImport
{
public:
    struct Records
    {
        RowList groups;
        RowList accounts;
    };
    // Asked for the parent of a group Busy names none for; nothing skips the group. It runs
    // on the saver's thread, so a screen answers it from its sheet while the worker waits.
    using ParentChooser = std::function<std::optional<QString>(const QString &groupName)>;

    static Records parseAccountsAndGroupsFromXml(QStringView text);
    static bool isExcludedGroup(const QString &name);

    static ImportOutcome saveGroupToDatabase(
        const Row &group, BusyImportRun &run, const ParentChooser &chooseParent);
    static ImportOutcome saveAccountToDatabase(const Row &account, BusyImportRun &run);
    // Sets the parent of the signed-in user's stored groups of that exact name, when there are
    // any; a review of the batch calls it when the user picks a parent. Raises when it fails.
    static void setStoredGroupParent(const QString &groupName, const QString &parent);
    static QString getAccountTypeFromGroup(const QString &groupName);
    static QString getParentGroup(const QString &groupName);

private:
    static void ensureGroupExists(const QString &name, BusyImportRun &run);
    static void insertGroup(const QString &name, const QString &parent);
};

} // namespace torvane
