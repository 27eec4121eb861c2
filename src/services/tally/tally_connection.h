#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace torvane {

// Where Tally's XML server is and how long the client waits for it, from the installation
// settings: tally_host (127.0.0.1), tally_port (9000), tally_connect_timeout_ms (10 s),
// tally_reply_timeout_ms (120 s: the longest Tally may stay silent while it prepares or sends a
// reply), tally_exchange_timeout_ms (5 min: the longest one request and its whole reply may
// take), tally_reply_limit_mb (256 MB: the largest reply read) and tally_skipped_ledgers (ledger
// names left out of the ledger list, separated by "|"). The two limits hold a year's voucher
// register of a firm with tens of thousands of vouchers, a few kilobytes each, with room, while
// a server that never stops sending is left within minutes and without taking a gigabyte.
struct TallyConnection
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 9000;
    int connectTimeoutMs = 10'000;
    int replyTimeoutMs = 120'000;
    int exchangeTimeoutMs = 300'000;
    qint64 replyLimitBytes = 256LL * 1024 * 1024;
    QStringList skippedLedgers;

    static TallyConnection fromSettings();
    QUrl url() const;
};

} // namespace torvane
