#pragma once

#include <QString>

namespace torvane {

// Argon2id password hashes (libsodium's encoded form, salt and limits included), for the
// organization, owner and folder passwords that must be checked but never kept.
class PasswordHash
{
public:
    // The work a new hash costs. The application keeps libsodium's interactive limits; test
    // programs take the least Argon2id allows, since they hash on almost every sign-in.
    enum class Cost { Interactive, Least };
    static void setCost(Cost cost);
    static Cost cost();

    // Throws std::runtime_error when the hasher runs out of memory.
    static QString hash(const QString &password);
    // False for a wrong password and for anything that is not an Argon2id hash.
    static bool verify(const QString &encodedHash, const QString &password);
    static bool looksLikeHash(const QString &text);
};

} // namespace torvane
