/*
 * Lays the installation settings over the struct's own defaults, so a number that cannot be used
 * keeps its default, and forms the server's address from the result.
 */
#include "tally_connection.h"

#include "core/installation_settings.h"

namespace torvane {

namespace {

// Texts such as abc, 0 or -5 give the fallback, while 8000 with spaces around it gives 8000.
int positive(const QString &name, int fallback)
{
    bool ok = false;
    const int value = InstallationSettings::value(name).trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace

TallyConnection TallyConnection::fromSettings()
{
    TallyConnection c;
    c.host = InstallationSettings::value(QStringLiteral("tally_host"), c.host).trimmed();
    c.port = positive(QStringLiteral("tally_port"), c.port);
    // positive() sets no upper bound, so the port's is checked here.
    if (c.port > 65535)
        c.port = 9000;
    c.connectTimeoutMs = positive(QStringLiteral("tally_connect_timeout_ms"), c.connectTimeoutMs);
    c.replyTimeoutMs = positive(QStringLiteral("tally_reply_timeout_ms"), c.replyTimeoutMs);
    c.exchangeTimeoutMs
        = positive(QStringLiteral("tally_exchange_timeout_ms"), c.exchangeTimeoutMs);
    // The product is worked out in 64 bits: a setting of 4096 gives 4294967296 bytes, more than an
    // int holds.
    c.replyLimitBytes = qint64(positive(QStringLiteral("tally_reply_limit_mb"),
                            int(c.replyLimitBytes / (1024 * 1024))))
        * 1024 * 1024;
    // Tally's two built-in ledgers, which every set of books already has.
    c.skippedLedgers = InstallationSettings::value(
        QStringLiteral("tally_skipped_ledgers"), QStringLiteral("Cash|Profit & Loss A/c"))
                           .split(u'|', Qt::SkipEmptyParts);
    return c;
}

QUrl TallyConnection::url() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    return url;
}

} // namespace torvane
