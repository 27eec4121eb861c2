#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace torvane {

// One of the 28 states or 8 union territories, with its GST state code ("06", leading zero kept).
struct IndianState
{
    QString name;
    QString code;
    QString region; // North, South, East, West, Northeast or Central
    bool isUnionTerritory = false;
    QString gstStateCode;

    // The 36 records: states alphabetically, then union territories alphabetically.
    static QList<IndianState> all();
    static QStringList names();
    // Exact, case-sensitive match on the name; nothing otherwise.
    static std::optional<IndianState> byName(const QString &name);
};

} // namespace torvane
