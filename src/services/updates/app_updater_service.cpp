/*
 * Downloads a newer version as a zip package, checks it and starts a separate program that takes
 * over once this process has ended. One update runs at a time, claimed through an atomic flag. The
 * steps report failure by a returned text or an exception, and both end as the same failed status.
 * Each chunk goes to the file and to the package check together, and verification has to come
 * after the last chunk and before the launch. Status and progress sit behind a mutex, so other
 * threads can poll them during the run.
 */
#include "app_updater_service.h"

#include "core/app_info.h"
#include "core/app_paths.h"
#include "core/console.h"
#include "core/installation_settings.h"
#include "core/version_number.h"
#include "services/updates/update_package_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace torvane {

namespace {

constexpr qint64 kChunkBytes = 256 * 1024;
constexpr int kExitDelayMs = 500;

std::atomic_bool s_updating {false};
std::mutex s_mutex;
QString s_status;
double s_progress = 0;

// The text travels as UTF-8 and is read back as UTF-8 where `downloadAndInstallUpdate` catches it.
[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

bool isLoopback(const QUrl &url)
{
    // A host that is no address literal gives a null `QHostAddress`, which is not loopback, so
    // "localhost" is compared by name.
    return url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
}

QUrl downloadAddress(const QVariant &value, bool allowPlainLoopback)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        fail(QStringLiteral("No download URL provided"));
    const QUrl url(text.contains(QLatin1String("://")) ? text : QStringLiteral("https://") + text,
        QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        fail(QStringLiteral("The download address is not valid"));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https")
        || (scheme == QLatin1String("http") && allowPlainLoopback && isLoopback(url)))
        return url;
    fail(QStringLiteral("Updates are downloaded over https only"));
}

QString newPackagePath()
{
    const QString name = QString::fromLatin1(AppUpdaterService::kPackagePrefix)
        + QString::number(QRandomGenerator::system()->generate64(), 16) + QStringLiteral(".zip");
    return QDir(AppPaths::temp()).filePath(name);
}

// Streams the package into `file`, feeding `check` as the bytes arrive.
class PackageDownload
{
public:
    PackageDownload(QFile &file, UpdatePackageCheck &check, std::function<void(double)> onProgress)
        : m_file(file)
        , m_check(check)
        , m_onProgress(std::move(onProgress))
    { }

    // Blocks the caller in a local event loop until the reply finishes, then raises if anything
    // went wrong. The reply belongs to the local manager and goes away with it.
    void fetch(const QUrl &url, int stallTimeoutMs)
    {
        QNetworkAccessManager manager;
        QNetworkRequest request(url);
        // Limits the time without any bytes moving, not the whole download, so a slow but steady
        // transfer goes on.
        request.setTransferTimeout(stallTimeoutMs);
        request.setAttribute(
            QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        QNetworkReply *reply = manager.get(request);
        // Caps what the reply holds in memory; the transfer continues only as `drain` empties it.
        reply->setReadBufferSize(kChunkBytes);
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, reply] { drain(reply); });
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // User input waits while this loop runs, but network events and timers are still handled.
        if (!reply->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        // Picks up bytes still in the buffer when the reply finished.
        drain(reply);
        finish(reply);
    }

private:
    void drain(QNetworkReply *reply)
    {
        // After the first failure nothing more is written or checked, and that failure is the one
        // reported.
        if (!m_failure.isEmpty())
            return;
        // A code of 0 means no status is known yet; `finish` insists on 200 at the end.
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (code != 0 && code != 200) {
            m_failure = QStringLiteral("Failed to download: %1").arg(code);
            reply->abort();
            return;
        }
        // Without a length header this is 0, which turns off both the progress reports and the
        // length check in `finish`.
        m_total = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        while (reply->bytesAvailable() > 0) {
            const QByteArray chunk = reply->read(kChunkBytes);
            if (m_file.write(chunk) != chunk.size()) {
                m_failure
                    = QStringLiteral("The package cannot be written: ") + m_file.errorString();
                reply->abort();
                return;
            }
            m_check.add(chunk);
            m_received += chunk.size();
            if (m_total > 0)
                m_onProgress(double(m_received) / double(m_total));
        }
    }

    void finish(QNetworkReply *reply)
    {
        // Comes first because the `abort` calls in `drain` also end in a cancelled error, which
        // would otherwise be reported as a stall.
        if (!m_failure.isEmpty())
            fail(m_failure);
        const QNetworkReply::NetworkError error = reply->error();
        if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
            fail(QStringLiteral("The download stalled and was given up"));
        if (error != QNetworkReply::NoError)
            fail(QStringLiteral("Download failed: ") + reply->errorString());
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (code != 200)
            fail(QStringLiteral("Failed to download: %1").arg(code));
        if (m_total > 0 && m_received != m_total)
            fail(QStringLiteral("The download ended early"));
        // Writes are buffered, so a full disk may show only here.
        if (!m_file.flush())
            fail(QStringLiteral("The package cannot be written: ") + m_file.errorString());
    }

    QFile &m_file;
    UpdatePackageCheck &m_check;
    std::function<void(double)> m_onProgress;
    QString m_failure;
    qint64 m_total = 0;
    qint64 m_received = 0;
};

void requestExitSoon()
{
    // The window's close confirmation is not asked: the hand-over program is already waiting.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // Queued to the application object so that the timer starts in its thread, even when
            // the update ran in another one.
            QTimer::singleShot(
                kExitDelayMs, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        },
        Qt::QueuedConnection);
}

AppUpdaterService::Hooks systemHooks()
{
    AppUpdaterService::Hooks hooks;
    hooks.launch = [](const QString &program, const QStringList &arguments) {
        // Detached, because the started program has to outlive this process.
        return QProcess::startDetached(program, arguments);
    };
    hooks.requestExit = requestExitSoon;
    return hooks;
}

} // namespace

bool AppUpdaterService::downloadAndInstallUpdate(const Row &update)
{
    return downloadAndInstallUpdate(update, systemHooks());
}

bool AppUpdaterService::downloadAndInstallUpdate(const Row &update, const Hooks &hooks)
{
    bool idle = false;
    // Only the caller that turns the flag from false to true goes on; a second one gets false at
    // once and leaves status and progress alone.
    if (!s_updating.compare_exchange_strong(idle, true))
        return false;
    Console::print(QStringLiteral("Starting update process..."));
    setStatus(QStringLiteral("Preparing update..."));
    setProgress(0);
    // Filled by `run` before the file is created, so the path is known here even when `run`
    // raises.
    QString package;
    QString error;
    try {
        error = run(update, hooks, package);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    // The package is deleted only on failure; after a successful launch the hand-over program
    // still needs it.
    if (!error.isEmpty()) {
        if (!package.isEmpty())
            QFile::remove(package);
        Console::failure(QStringLiteral("Update error: ") + error);
        setStatus(QStringLiteral("Update failed: ") + error);
    }
    Console::print(QStringLiteral("Update process finished"));
    s_updating = false;
    return error.isEmpty();
}

// Returns an empty text on success. The refusals that need no network come first, so they leave no
// package file behind.
QString AppUpdaterService::run(const Row &update, const Hooks &hooks, QString &package)
{
    const QByteArray key
        = InstallationSettings::value(QStringLiteral("update_public_key")).toLatin1();
    if (key.trimmed().isEmpty())
        return QStringLiteral("Updates are not set up on this installation");
    // An installed copy shares its folders with other programs, which swapping the program's
    // folder for the package's would take away: its system package updates it.
    if (AppPaths::isInstalled())
        return QStringLiteral("This installation is updated through its system package");
    const QString version = update.value(QStringLiteral("version")).toString();
    if (!VersionNumber::isNewer(version, QString::fromLatin1(AppInfo::kVersion)))
        return QStringLiteral("Version %1 is not newer than the running version %2")
            .arg(version.isEmpty() ? QStringLiteral("(none)") : version,
                QString::fromLatin1(AppInfo::kVersion));
    const QUrl url
        = downloadAddress(update.value(QStringLiteral("download_url")), hooks.allowPlainLoopback);
    // The signature covers this very version text, so the one compared is the one signed.
    UpdatePackageCheck check(key, version,
        update.value(QStringLiteral("package_sha256")).toString(),
        update.value(QStringLiteral("package_signature")).toString());

    setStatus(QStringLiteral("Connecting to server..."));
    package = newPackagePath();
    QFile file(package);
    // A new file only: a name planted in the temporary folder is never written through.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QStringLiteral("The package cannot be written: ") + file.errorString();
    setStatus(QStringLiteral("Downloading update..."));
    // A fraction of 0.375 shows as 37%, since the percentage is cut, not rounded.
    PackageDownload(file, check, [](double fraction) {
        setProgress(fraction);
        setStatus(QStringLiteral("Downloading update... %1%").arg(int(fraction * 100)));
    }).fetch(url, hooks.stallTimeoutMs);
    // Closed before the launch, so the other program finds the whole package on disk.
    file.close();
    // Also brings progress to the end when the server gave no length and no fraction was reported.
    setProgress(1);
    setStatus(QStringLiteral("Verifying the package..."));
    check.verify();

    setStatus(QStringLiteral("Installing update..."));
    // The process id lets the hand-over program wait for this process to end; the last path is
    // what it restarts.
    const QStringList arguments {QStringLiteral("--wait-pid"),
        QString::number(QCoreApplication::applicationPid()), QStringLiteral("--package"), package,
        QStringLiteral("--app-dir"), QCoreApplication::applicationDirPath(),
        QStringLiteral("--restart"), QCoreApplication::applicationFilePath()};
    if (!hooks.launch || !hooks.launch(handOverProgram(), arguments))
        return QStringLiteral("The update program could not be started");
    setStatus(QStringLiteral("Update installed; restarting..."));
    Console::done(QStringLiteral("Update completed successfully"));
    // Optional: without this hook the update still counts as done, but the process keeps running.
    if (hooks.requestExit)
        hooks.requestExit();
    return {};
}

QString AppUpdaterService::handOverProgram()
{
    return QDir(AppPaths::helpers()).filePath(QStringLiteral("torvane-update"));
}

bool AppUpdaterService::isUpdating()
{
    return s_updating;
}

QString AppUpdaterService::status()
{
    std::lock_guard lock(s_mutex);
    return s_status;
}

double AppUpdaterService::progress()
{
    std::lock_guard lock(s_mutex);
    return s_progress;
}

void AppUpdaterService::setStatus(const QString &status)
{
    std::lock_guard lock(s_mutex);
    // Repeated texts are not printed, so the many chunks within one percent give one line. The
    // lock is held while printing, so the console code must not call back into `status` or
    // `progress`.
    if (s_status != status)
        Console::print(QStringLiteral("Update status: ") + status);
    s_status = status;
}

// Runs from 0 to 1, not in percent.
void AppUpdaterService::setProgress(double progress)
{
    std::lock_guard lock(s_mutex);
    s_progress = progress;
}

} // namespace torvane
