#pragma once

#include <QString>

namespace torvane {

// Random passwords for password fields, drawn from the operating system's secure random source.
class PasswordSecurity
{
public:
    static constexpr int kLength = 16;
    static QString alphabet(); // a-z, A-Z, 0-9 and "!@#$%^&*()_+-=[]{}|;:,.<>?"
    static QString generateSecurePassword();
};

} // namespace torvane
