#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace torvane {

// The one reader of the dates in a Busy export: d-m-y, y-m-d, d/m/y (a two-digit year is of
// this century), yyyymmdd and ISO-8601 with or without a time. A date that is not a real day
// (31-02-2024), an empty text or any other form gives nothing, so the record is refused rather
// than posted on a guessed day.
class BusyDate
{
public:
    static std::optional<QDate> read(const QString &text);
};

} // namespace torvane
