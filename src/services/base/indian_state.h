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
    // The state a GSTIN was issued in, by its first two digits ("27AAPFU0939F1ZV" is
    // Maharashtra); nothing for a text that does not start with a known state code.
    static std::optional<IndianState> byGstin(const QString &gstin);
};

// The names other screens call: every state in table order, their names, one by exact name.
inline QList<IndianState> getIndianStates()
{
    return IndianState::all();
}
inline QStringList getStateNames()
{
    return IndianState::names();
}
inline std::optional<IndianState> getStateByName(const QString &name)
{
    return IndianState::byName(name);
}

} // namespace torvane
