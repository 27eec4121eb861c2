#pragma once

#include "busy_export.h"

#include <QString>
#include <QStringList>

namespace torvane {

// Reads Busy export files: each is decoded as Latin-1 (one character per byte) and handed to
// every record reader. A batch merges the cash and journal vouchers of all its files by type,
// number and date, since Busy numbers each voucher type on its own. The review holds every
// record of a file, which takes about ten times the file's size in memory, so a file over the
// limit is refused unread.
class ImportProcessor
{
public:
    static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

    // One file's records; its vouchers are merged only as part of a batch.
    static BusyExport processBusyAutoFile(const QString &path, qint64 maxBytes = kMaxFileBytes);
    static BusyExport readText(const QString &text, const QString &fileName);
    static BusyExport readFiles(const QStringList &paths);
    // Adds one file's records to a batch, merging its vouchers with the batch's.
    static void addFile(BusyExport &batch, const BusyExport &one, const QString &fileName);
};

} // namespace torvane
