/*
 * Holds the Indian states and union territories as a fixed list and looks them up by name or by
 * the state code that opens a GSTIN. The list is the single source: names(), byName and byGstin
 * all walk it from the top, so an entry added there is found by each of them. A lookup without a
 * match returns nothing.
 */
#include "indian_state.h"

namespace torvane {

// Builds a new list on each call. The 28 states come first and the 8 union territories, marked
// true, after them, each group in alphabetical order. The codes are text because the leading zero
// counts: "06" would not match as 6.
QList<IndianState> IndianState::all()
{
    return {
        {"Andhra Pradesh", "AP", "South", false, "37"},
        {"Arunachal Pradesh", "AR", "Northeast", false, "12"},
        {"Assam", "AS", "Northeast", false, "18"},
        {"Bihar", "BR", "East", false, "10"},
        {"Chhattisgarh", "CG", "Central", false, "22"},
        {"Goa", "GA", "West", false, "30"},
        {"Gujarat", "GJ", "West", false, "24"},
        {"Haryana", "HR", "North", false, "06"},
        {"Himachal Pradesh", "HP", "North", false, "02"},
        {"Jharkhand", "JH", "East", false, "20"},
        {"Karnataka", "KA", "South", false, "29"},
        {"Kerala", "KL", "South", false, "32"},
        {"Madhya Pradesh", "MP", "Central", false, "23"},
        {"Maharashtra", "MH", "West", false, "27"},
        {"Manipur", "MN", "Northeast", false, "14"},
        {"Meghalaya", "ML", "Northeast", false, "17"},
        {"Mizoram", "MZ", "Northeast", false, "15"},
        {"Nagaland", "NL", "Northeast", false, "13"},
        {"Odisha", "OD", "East", false, "21"},
        {"Punjab", "PB", "North", false, "03"},
        {"Rajasthan", "RJ", "North", false, "08"},
        {"Sikkim", "SK", "Northeast", false, "11"},
        {"Tamil Nadu", "TN", "South", false, "33"},
        {"Telangana", "TS", "South", false, "36"},
        {"Tripura", "TR", "Northeast", false, "16"},
        {"Uttar Pradesh", "UP", "North", false, "09"},
        {"Uttarakhand", "UK", "North", false, "05"},
        {"West Bengal", "WB", "East", false, "19"},
        {"Andaman and Nicobar Islands", "AN", "South", true, "35"},
        {"Chandigarh", "CH", "North", true, "04"},
        {"Dadra and Nagar Haveli and Daman and Diu", "DN", "West", true, "26"},
        {"Delhi", "DL", "North", true, "07"},
        {"Jammu and Kashmir", "JK", "North", true, "01"},
        {"Ladakh", "LA", "North", true, "38"},
        {"Lakshadweep", "LD", "South", true, "31"},
        {"Puducherry", "PY", "South", true, "34"},
    };
}

// Keeps the order of all(), so the union territories come last.
QStringList IndianState::names()
{
    QStringList out;
    for (const IndianState &state : all())
        out << state.name;
    return out;
}

// The match is exact, including letter case and blanks: "Delhi" is found, "delhi" is not.
std::optional<IndianState> IndianState::byName(const QString &name)
{
    for (const IndianState &state : all())
        if (state.name == name)
            return state;
    return std::nullopt;
}

std::optional<IndianState> IndianState::byGstin(const QString &gstin)
{
    // Only the first two characters after trimming are looked at, so a text beginning "27" gives
    // Maharashtra whatever follows it. A text that is too short or starts with a letter is turned
    // away before the search, and digits that no entry carries, such as "99", end in nothing.
    const QString code = gstin.trimmed().left(2);
    if (code.size() != 2 || !code.at(0).isDigit() || !code.at(1).isDigit())
        return std::nullopt;
    for (const IndianState &state : all())
        if (state.gstStateCode == code)
            return state;
    return std::nullopt;
}

} // namespace torvane
