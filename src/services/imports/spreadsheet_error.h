#pragma once

#include <QStringList>

#include <optional>
#include <stdexcept>

namespace torvane {

// A spreadsheet that cannot be read; carries the sheet names when they were read before the
// failure.
class SpreadsheetError : public std::runtime_error
{
public:
    explicit SpreadsheetError(
        const QString &message, std::optional<QStringList> sheetNames = std::nullopt)
        : std::runtime_error(message.toStdString())
        , sheetNames(std::move(sheetNames))
    { }

    std::optional<QStringList> sheetNames;
};

} // namespace torvane
