#pragma once

#include "busy_export.h"

#include <QString>
#include <QStringList>

namespace torvane {

// Reads Busy export files: each is decoded as Latin-1 (one character per byte) and handed to
// every record reader. A batch merges the cash and journal vouchers of all its files by type,
// number and date, since Busy numbers each voucher type on its own.
class ImportProcessor
{
public:
    // One file's records; its vouchers are merged only as part of a batch.
    static BusyExport processBusyAutoFile(const QString &path);
    static BusyExport readText(const QString &text, const QString &fileName);
    static BusyExport readFiles(const QStringList &paths);
    // Adds one file's records to a batch, merging its vouchers with the batch's.
    static void addFile(BusyExport &batch, const BusyExport &one, const QString &fileName);
};

} // namespace torvane
