#pragma once

#include <QString>

#include <optional>

namespace torvane {

// The form of a GST identification number: two digits of the state's GST code, the holder's
// PAN, the registration count, one more character (usually "Z") and a check character.
//
//   if (const auto problem = Gstin::problem(text)) showError(*problem);
//   const QString code = Gstin::stateCode(text); // "27"
class Gstin
{
public:
    static constexpr int kLength = 15;

    // What is wrong with the form, in words for the user; nothing when the number is well formed.
    static std::optional<QString> problem(const QString &gstin);
    // The check character the first 14 characters call for; nothing when one is not 0-9 or A-Z.
    static std::optional<QChar> checkCharacter(const QString &first14);
    static QString stateCode(const QString &gstin) { return gstin.left(2); }
    static QString pan(const QString &gstin) { return gstin.mid(2, 10); }
};

} // namespace torvane
