#pragma once

#include "core/row.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

namespace torvane {

// Reader of the published release manifest (`app_updates` and their notes in `update_entries`),
// global tables every signed-in client reads and none writes. No operation raises: a failed read
// is printed and gives the neutral value.
//
// The update map of `getLatestUpdate` has the keys softwareName, version, title, platform,
// level, size, updates, download_url, is_mandatory, and the package_sha256 and package_signature
// the updater checks the download against. `updates` (also in history entries) is a
// QVariantList of {"type": group word, "lines": QStringList}, the groups in the order their word
// first occurs among the notes; use `groupLines` to read one group.
class SupabaseUpdateService
{
public:
    static std::optional<Row> getLatestUpdate();
    // True only when the newest active release is a newer version than the running one.
    static bool isUpdateAvailable();
    // Every release, active or not, newest first.
    static RowList getAllUpdates();

    static QStringList groupLines(const QVariantList &groups, const QString &type);

private:
    static QVariantList readGroups(const QVariant &updateId);
    static QVariantList buildGroups(const RowList &notes);
};

} // namespace torvane
