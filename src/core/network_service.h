#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace torvane {

// Answers whether the internet can be reached: a name look-up of a well-known host, and an
// HTTPS request to it only when the look-up itself fails. Both steps can be replaced, so that
// the decision can be checked without a network.
class NetworkService
{
public:
    struct Lookup
    {
        bool failed = false; // the look-up raised an error
        QStringList addresses; // raw forms of the addresses found
    };
    using Resolver = std::function<Lookup(const QString &host)>;
    // The HTTP status of a GET, or 0 for an error or a time-out.
    using HttpsGet = std::function<int(const QUrl &url, int timeoutMs)>;

    static constexpr int kRequestTimeoutMs = 5000;

    static bool isConnected();
    static bool isConnected(const Resolver &resolve, const HttpsGet &get);
    static bool hasInternetConnection();

    static QString probeHost(); // the setting "network_check_host"

    static Lookup systemLookup(const QString &host);
    static int systemHttpsGet(const QUrl &url, int timeoutMs);
};

} // namespace torvane
