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

    // Set true on a parsed group the books hold already: the import leaves that group where it
    // is, so nobody is asked for its parent.
    static inline const QString kInBooks = QStringLiteral("inBooks");

    static Records parseAccountsAndGroupsFromXml(QStringView text);
    // Marks the groups the signed-in user's books hold with kInBooks.
    static void markGroupsInBooks(RowList &groups);
    static bool isExcludedGroup(const QString &name);

    static ImportOutcome saveGroupToDatabase(
        const Row &group, BusyImportRun &run, const ParentChooser &chooseParent);
    static ImportOutcome saveAccountToDatabase(const Row &account, BusyImportRun &run);
    // Why the group master would refuse `parent` for the group `groupName`, or nothing: a
    // system group of the books keeps its place, and no group may come to sit under itself,
    // through the books' groups or the parents the records of `parsedGroups` give. The books'
    // groups are read; raises when they cannot be.
    static std::optional<QString> parentRefusal(
        const QString &groupName, const QString &parent, const RowList &parsedGroups);
    static QString getAccountTypeFromGroup(const QString &groupName);
    static QString getParentGroup(const QString &groupName);

private:
    static void ensureGroupExists(const QString &name, BusyImportRun &run);
    static void insertGroup(const QString &name, const QString &parent);
};

} // namespace torvane
