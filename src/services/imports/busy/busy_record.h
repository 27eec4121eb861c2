#pragma once

#include "core/row.h"

#include <QString>

#include <initializer_list>

namespace torvane {

// Reading the record maps the Busy readers make.
class BusyRecord
{
public:
    // The value of the first key the map holds (an empty text included), else `fallback`.
    static QString text(
        const Row &map, std::initializer_list<const char *> keys, const QString &fallback = {});
    // The number and date under the three names each that the review tables and savers read.
    static Row voucherKeys(const QString &number, const QString &date);
};

} // namespace torvane
