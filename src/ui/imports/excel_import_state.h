#pragma once

#include "services/imports/spreadsheet_column_mapping.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace torvane {

// What the spreadsheet import screen holds while it is open; nothing of it is saved.
struct ExcelImportState
{
    std::optional<QString> format; // "xlsx", "xls" or "csv"
    std::optional<QString> importType;
    QStringList fileNames;
    QStringList fileSizes;
    QStringList filePaths;
    std::optional<QString> fileLabel; // the names joined by " | " while files are selected
    std::optional<bool> formatRecognized;
    QStringList columnHeaders;
    QList<QStringList> sampleRows;
    QStringList sheetNames;
    SpreadsheetColumnMapping mapping;
};

} // namespace torvane
