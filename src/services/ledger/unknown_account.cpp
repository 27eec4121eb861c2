/*
 * Words the refusal for a missing account and finds that wording again inside a longer failure
 * text.
 */
#include "unknown_account.h"

#include <QRegularExpression>

namespace torvane {

QString UnknownAccount::text(const QString &account)
{
    return QStringLiteral("Account \"%1\" does not exist in the books").arg(account);
}

std::optional<QString> UnknownAccount::in(const QString &failure)
{
    // Keep in step with text(); the greedy match keeps names containing quotes whole.
    static const QRegularExpression refusal(
        QStringLiteral("Account \".*\" does not exist in the books"));
    const QRegularExpressionMatch match = refusal.match(failure);
    return match.hasMatch() ? std::optional(match.captured()) : std::nullopt;
}

} // namespace torvane
