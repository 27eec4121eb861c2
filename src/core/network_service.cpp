/*
 * Answers reachability from two blocking steps, which the overload without arguments fills with
 * the Qt look-up and GET below. Control returns to the caller only once a step has answered or run
 * out of time. No state is kept between calls: the host is read from the settings each time, and
 * an exception from either step counts as no connection.
 */
#include "network_service.h"

#include "installation_settings.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace torvane {

QString NetworkService::probeHost()
{
    return InstallationSettings::value(
        QStringLiteral("network_check_host"), QStringLiteral("example.com"));
}

bool NetworkService::isConnected()
{
    return isConnected(&NetworkService::systemLookup, &NetworkService::systemHttpsGet);
}

bool NetworkService::isConnected(const Resolver &resolve, const HttpsGet &get)
{
    try {
        const QString host = probeHost();
        const Lookup lookup = resolve(host);
        // A look-up that worked settles the answer, so an empty list gives false without the
        // request being tried.
        if (!lookup.failed)
            return !lookup.addresses.isEmpty() && !lookup.addresses.first().isEmpty();
        QUrl url;
        url.setScheme(QStringLiteral("https"));
        url.setHost(host);
        url.setPath(QStringLiteral("/"));
        // Only status 200 counts; another success such as 204 gives false.
        return get(url, kRequestTimeoutMs) == 200;
    } catch (...) {
        return false;
    }
}

bool NetworkService::hasInternetConnection()
{
    return isConnected();
}

NetworkService::Lookup NetworkService::systemLookup(const QString &host)
{
    const QHostInfo info = QHostInfo::fromName(host);
    Lookup lookup;
    // An unknown host is an error of the look-up, not an empty answer.
    lookup.failed = info.error() != QHostInfo::NoError;
    for (const QHostAddress &address : info.addresses())
        lookup.addresses.append(address.toString());
    return lookup;
}

int NetworkService::systemHttpsGet(const QUrl &url, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // The reply finishes only while events are processed, so a local loop runs until it finishes
    // or the timer fires. The transfer timeout watches for a stalled transfer, the timer bounds
    // the whole wait.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();
    if (!reply->isFinished()) {
        reply->abort();
        return 0;
    }
    // Statuses such as 404 are reply errors in Qt, so they end here as 0.
    if (reply->error() != QNetworkReply::NoError)
        return 0;
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace torvane
