/*
 * Stores, reads and removes secrets by key, choosing on each call between the keychain and a JSON
 * file. Keychain work is asynchronous, so runJob waits for it in a local event loop and the
 * callers see plain results. The file holds one JSON object with all keys; a change loads it,
 * edits it and writes it back whole under fileMutex.
 */
#include "secret_store.h"

#include "app_paths.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <qt6keychain/keychain.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace torvane {

namespace {

const QString kService = QStringLiteral("Torvane");

std::mutex &fileMutex()
{
    static std::mutex mutex;
    return mutex;
}

// A file that cannot be opened gives an empty object, so the first write needs no separate set-up.
QJsonObject readFile()
{
    QFile file(SecretStore::filePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Writes a sibling created with O_EXCL and mode 0600, then renames it over the file, so the
// secrets are never readable by others, not even while being written.
bool writeFile(const QJsonObject &secrets)
{
    const QString path = SecretStore::filePath();
    const QByteArray target = QFile::encodeName(path);
    // A leftover from an interrupted write is removed first, because O_EXCL refuses a name that
    // exists.
    const QByteArray temporary = target + ".tmp";
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::fchmod(fd, 0600);
    const QByteArray data = QJsonDocument(secrets).toJson(QJsonDocument::Compact);
    qsizetype written = 0;
    // One call may take fewer bytes than asked for, so the loop goes on from what was written.
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n <= 0) {
            ::close(fd);
            ::unlink(temporary.constData());
            return false;
        }
        written += n;
    }
    // Synced before the rename, so the new name does not stand for data still on its way to disk;
    // until then the old file stays whole.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

template <typename Job> bool runJob(Job &job)
{
    // The job lives on the caller's stack and is asked for its error and text after it finishes,
    // so it must not delete itself.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Other events of this thread are handled while the caller waits here.
    loop.exec();
    return job.error() == QKeychain::NoError;
}

} // namespace

QString SecretStore::filePath()
{
    return QDir(AppPaths::appData()).filePath(QStringLiteral("secrets.json"));
}

bool SecretStore::usesKeychain()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    // Counts only a service that is running now, not one that could be started on demand.
    return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

bool SecretStore::write(const QString &key, const QString &secret)
{
    if (usesKeychain()) {
        QKeychain::WritePasswordJob job(kService);
        job.setKey(key);
        job.setTextData(secret);
        return runJob(job);
    }
    // Held from the read to the write, or two threads saving different keys could each write back
    // an object lacking the other's.
    std::lock_guard lock(fileMutex());
    QJsonObject secrets = readFile();
    secrets.insert(key, secret);
    return writeFile(secrets);
}

std::optional<QString> SecretStore::read(const QString &key)
{
    if (usesKeychain()) {
        QKeychain::ReadPasswordJob job(kService);
        job.setKey(key);
        if (!runJob(job))
            return std::nullopt;
        return job.textData();
    }
    std::lock_guard lock(fileMutex());
    const QJsonObject secrets = readFile();
    if (!secrets.contains(key))
        return std::nullopt;
    return secrets.value(key).toString();
}

bool SecretStore::remove(const QString &key)
{
    if (usesKeychain()) {
        QKeychain::DeletePasswordJob job(kService);
        job.setKey(key);
        // A key that was not there counts as removed, as in the file branch below.
        return runJob(job) || job.error() == QKeychain::EntryNotFound;
    }
    std::lock_guard lock(fileMutex());
    QJsonObject secrets = readFile();
    if (!secrets.contains(key))
        return true;
    secrets.remove(key);
    return writeFile(secrets);
}

} // namespace torvane
