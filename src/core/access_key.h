#pragma once

#include <QString>

namespace torvane {

// Team members' access keys: 130 random bits written in a readable alphabet (no I, L, O or U, so
// a key read aloud or typed is not mistaken), and the one-way digest that is all the cloud keeps.
class AccessKey
{
public:
    static constexpr int kRandomChars = 26; // 26 × 5 bits
    static QString alphabet();
    // `prefix` followed by the random part in groups of four joined by "-".
    static QString generate(const QString &prefix = {});
    // SHA-256 of the trimmed key as 64 lower-case hexadecimal digits.
    static QString digest(const QString &key);
};

} // namespace torvane
