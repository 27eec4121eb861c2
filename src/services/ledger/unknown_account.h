#pragma once

#include <QString>

#include <optional>

namespace torvane {

// The refusal of a voucher line on an account the books do not hold, worded as both stores
// word it.
class UnknownAccount
{
public:
    // 'Account "Nobody Such" does not exist in the books'.
    static QString text(const QString &account);
    // That refusal where a failure's text holds it, for screens whose own failure text would not
    // say which account is missing.
    static std::optional<QString> in(const QString &failure);
};

} // namespace torvane
