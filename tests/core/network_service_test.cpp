/*
 * Checks the decision whether the machine is online. isConnected receives a name lookup and a
 * request as functions, so these tests use no network. A lookup that completes settles the answer
 * by its first address, and the HTTPS request is made just when the lookup reports an error.
 * Everything is local to each test except one environment variable, which is set and removed
 * around a single call.
 */
#include "core/network_service.h"

#include <gtest/gtest.h>

#include <stdexcept>

using torvane::NetworkService;

TEST(NetworkService, DecidesFromTheLookupAndRequestsOnlyWhenTheLookupFails)
{
    struct Case
    {
        const char *name;
        // Its first value says whether the lookup failed, its second lists the addresses found.
        NetworkService::Lookup lookup;
        // What the request would return, with 0 standing for no answer.
        int status;
        bool expected;
        bool requestSent;
    };
    // In the two rows without a usable first address the status is 200 on purpose: a request sent
    // by mistake would turn the result to true. A good second address does not help when the first
    // is empty. After a lookup error, 200 means online, while 503 and 0 do not.
    const Case cases[] = {
        {"address found", {false, {"93.184.216.34"}}, 0, true, false},
        {"empty answer", {false, {}}, 200, false, false},
        {"empty first address", {false, {"", "1.2.3.4"}}, 200, false, false},
        {"lookup error, 200", {true, {}}, 200, true, true},
        {"lookup error, 503", {true, {}}, 503, false, true},
        {"lookup error, no answer", {true, {}}, 0, false, true},
    };
    for (const Case &c : cases) {
        bool requested = false;
        QUrl requestedUrl;
        int requestedTimeout = 0;
        const bool connected
            = NetworkService::isConnected([&](const QString &) { return c.lookup; },
                [&](const QUrl &url, int timeoutMs) {
                    requested = true;
                    requestedUrl = url;
                    requestedTimeout = timeoutMs;
                    return c.status;
                });
        EXPECT_EQ(connected, c.expected) << c.name;
        EXPECT_EQ(requested, c.requestSent) << c.name;
        // Without a request the address and timeout keep their initial values, so there is nothing
        // to compare.
        if (c.requestSent) {
            EXPECT_EQ(requestedUrl.scheme(), QStringLiteral("https")) << c.name;
            EXPECT_EQ(requestedUrl.host(), NetworkService::probeHost()) << c.name;
            EXPECT_EQ(requestedTimeout, 5000) << c.name;
        }
    }
}

TEST(NetworkService, TurnsAnErrorIntoFalse)
{
    // The exception must not reach the caller, nor count as a failed lookup: that would lead to
    // the request, whose 200 would give true.
    const bool connected = NetworkService::isConnected(
        [](const QString &) -> NetworkService::Lookup { throw std::runtime_error("resolver"); },
        [](const QUrl &, int) { return 200; });
    EXPECT_FALSE(connected);
}

TEST(NetworkService, ProbesTheConfiguredHost)
{
    // The variable must take effect although earlier tests in the same process may already have
    // used the default host, so the name cannot be remembered from a first call.
    qputenv("TORVANE_NETWORK_CHECK_HOST", "probe.test");
    QString looked;
    NetworkService::isConnected(
        [&](const QString &host) {
            looked = host;
            return NetworkService::Lookup {false, {"127.0.0.1"}};
        },
        [](const QUrl &, int) { return 0; });
    // The environment belongs to the whole process, and a value left behind would change the host
    // for tests that run later.
    qunsetenv("TORVANE_NETWORK_CHECK_HOST");
    EXPECT_EQ(looked, QStringLiteral("probe.test"));
}
