#pragma once

#include "services/imports/busy/busy_export.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// What the Busy import screen holds while it is open; nothing of it is saved.
struct BusyImportState
{
    QString selectedTable = QStringLiteral("PeriodWise");
    std::optional<QString> selectedFormat; // "dat"
    std::optional<QString> selectedFileNames; // the names joined by " | " while files are picked
    QString importType = QStringLiteral("Auto Complete");
    std::optional<bool> formatRecognized;
    QString fileSizeText = QStringLiteral("Unknown");
    QStringList selectedFiles;
    QStringList filePaths;
    QStringList fileSizes;
    QStringList fileModifiedTimes;

    bool parsing = false;
    QString parsingStatus = QStringLiteral("Ready");
    QStringList progressLog;
    bool monitorActive = false;
    std::optional<double> cpuUsage = 0.0; // percent; none when it cannot be measured
    double memoryUsage = 0; // MB
    bool previewCollapsed = false;

    // The read batch, one record per key; the review table and the run both read it.
    BusyExport records;
    QStringList contraVoucherNumbers;
    std::optional<QString> financialYear;
    int repeatsLeftOut = 0; // records the in-batch removal dropped

    bool importing = false;
    double importProgress = 0;
    // Records the run has handled, per batch list, and the one it works on.
    QHash<QString, int> handled;
    QString currentList;
    int currentPosition = -1;
    // What the last run left undone, one "<kind> <name>: <reason>" line each.
    QStringList runNotes;
};

} // namespace torvane
