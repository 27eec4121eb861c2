/*
 * Builds a password by drawing each of its characters independently from one alphabet, so a given
 * kind of character, such as a digit, may be absent.
 */
#include "password_security.h"

#include <sodium.h>

#include <stdexcept>

namespace torvane {

QString PasswordSecurity::alphabet()
{
    return QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                          "!@#$%^&*()_+-=[]{}|;:,.<>?");
}

QString PasswordSecurity::generateSecurePassword()
{
    if (sodium_init() < 0)
        throw std::runtime_error("secure random source unavailable");
    const QString chars = alphabet();
    QString password;
    password.reserve(kLength);
    // randombytes_uniform() avoids the bias towards early characters that a plain modulo would
    // bring.
    for (int i = 0; i < kLength; ++i)
        password.append(chars.at(randombytes_uniform(static_cast<uint32_t>(chars.size()))));
    return password;
}

} // namespace torvane
