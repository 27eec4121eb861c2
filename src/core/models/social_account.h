#pragma once

#include <QString>

namespace torvane {

// One account of the organization on a social or mail platform, as noted on the profile's
// Accounts tab. It lives only as long as that page.
struct SocialAccount
{
    QString platform = QStringLiteral("Instagram");
    QString accountName;
    QString username;
    QString password;
    QString email;
    QString phoneNumber;
    QString recoveryEmail;
    QString profileUrl;
    QString notes;
};

} // namespace torvane
