/*
 * Runs `downloadAndInstallUpdate` from release row to hand-over, against a loopback HTTP server
 * and hooks that record a launch or an exit request instead of performing it. A test makes a key
 * pair, puts the public half in the environment, signs a release row with the secret half and then
 * reads what the recorder and the server saw. The updater's progress, status and running flag are
 * static, so consecutive runs share them and the tests read them only at chosen moments. Refused
 * runs must also leave no package in the temp folder.
 */
#include "services/updates/app_updater_service.h"

#include "core/app_paths.h"
#include "services/updates/update_package_check.h"
#include "support/loopback_http_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <future>

namespace torvane {
namespace {

// A fresh signing pair, held as base64 text. `sodium_init` returns 1 when the library is already
// set up, so the check accepts any non-negative result and a test can build two pairs.
struct UpdaterKeys
{
    QByteArray publicKey;
    QByteArray secretKey;

    UpdaterKeys()
    {
        EXPECT_GE(sodium_init(), 0);
        unsigned char pk[crypto_sign_PUBLICKEYBYTES];
        unsigned char sk[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(pk, sk);
        publicKey = QByteArray(reinterpret_cast<char *>(pk), sizeof pk).toBase64();
        secretKey = QByteArray(reinterpret_cast<char *>(sk), sizeof sk).toBase64();
    }
};

// 18 bytes repeated 20000 times makes 360000 bytes, enough for the chunked reply to need several
// parts.
const QByteArray kUpdaterPackage = QByteArray("PK-update-package-").repeated(20000);

// Serves the package under a few paths that misbehave in the ways a real server can.
class FakeUpdateServer
{
public:
    FakeUpdateServer()
        : m_server([this](const QHttpServerRequest &request,
                       QHttpServerResponder &&out) { serve(request, std::move(out)); },
            "update server")
    { }

    QString url(const char *path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.port()).arg(path);
    }
    // Starts at -1, which no assertion expects, so a run that never reached the server is told
    // apart from progress 0. It is declared before `m_server` and therefore outlives it, as the
    // handler writes to it.
    std::atomic<double> progressWhenAsked {-1};

private:
    void serve(const QHttpServerRequest &request, QHttpServerResponder &&out)
    {
        // Sampled before any byte of the reply is written, so it shows the progress at the start
        // of the download.
        progressWhenAsked = AppUpdaterService::progress();
        const QString path = request.url().path();
        if (path == QLatin1String("/package.zip"))
            return out.write(kUpdaterPackage, "application/zip");
        if (path == QLatin1String("/unmeasured.zip")) {
            // Chunked: the reply names no length.
            out.writeStatusLine();
            out.writeHeaders(
                {{"Transfer-Encoding", "chunked"}, {"Content-Type", "application/zip"}});
            for (qsizetype at = 0; at < kUpdaterPackage.size(); at += 100000) {
                const QByteArray part = kUpdaterPackage.mid(at, 100000);
                // Each chunk is its size in hex, a line break, the data and another line break.
                // The 360000 bytes go out as three parts of 100000 (`186a0`) and one of 60000
                // (`ea60`).
                out.writeBody(QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n");
            }
            // The zero-length chunk is the only end mark of a chunked body; without it the client
            // would go on waiting.
            return out.writeBody("0\r\n\r\n");
        }
        if (path == QLatin1String("/stalled.zip")) {
            out.writeStatusLine();
            // Promises 360000 bytes while only 1000 follow, so the client cannot take the body as
            // complete and has to give up by its stall timeout.
            out.writeHeaders({{"Content-Length", QByteArray::number(kUpdaterPackage.size())}});
            return out.writeBody(kUpdaterPackage.left(1000)); // and then nothing more
        }
        out.write(QHttpServerResponder::StatusCode::NotFound);
    }

    test::LoopbackHttpServer m_server;
};

// Stands in for the hand-over program and the application's exit. The hooks capture `this`, so the
// object must stay in place until the run that uses them has ended.
struct HandOver
{
    int launches = 0;
    int exits = 0;
    QString program;
    QStringList arguments;
    QByteArray packageBytes;
    double progressAtLaunch = -1;
    // What the launch hook reports back; false plays a program that could not be started.
    bool starts = true;

    AppUpdaterService::Hooks hooks()
    {
        AppUpdaterService::Hooks h;
        // Admits plain http for the loopback server only: the "plain http" case runs with this set
        // and is still refused for its other host.
        h.allowPlainLoopback = true;
        // Short, so that the stalled cases end soon, yet long enough for a second run to be tried
        // while the first one hangs.
        h.stallTimeoutMs = 400;
        h.launch = [this](const QString &p, const QStringList &a) {
            ++launches;
            program = p;
            arguments = a;
            // The package path is the argument after `--package`. If the flag is absent the file
            // name is empty, nothing opens, and the comparison of `packageBytes` fails in the
            // test.
            const qsizetype at = a.indexOf(QStringLiteral("--package"));
            QFile file(at >= 0 ? a.value(at + 1) : QString());
            if (file.open(QIODevice::ReadOnly))
                packageBytes = file.readAll();
            progressAtLaunch = AppUpdaterService::progress();
            return starts;
        };
        h.requestExit = [this] { ++exits; };
        return h;
    }
};

QStringList packagesLeft()
{
    return QDir(AppPaths::temp())
        .entryList({QString::fromLatin1(AppUpdaterService::kPackagePrefix) + '*'}, QDir::Files);
}

// The digest covers the bytes alone, while the signature covers version and bytes together.
// Passing other `bytes` yields fields that agree with each other but not with what the server
// sends.
Row signedRelease(const UpdaterKeys &keys, const QString &url,
    const QByteArray &bytes = kUpdaterPackage, const QString &version = "9.0.0")
{
    return Row {{"version", version}, {"download_url", url},
        {"package_sha256",
            QString::fromLatin1(
                QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())},
        {"package_signature",
            QString::fromLatin1(UpdatePackageCheck::signature(version, bytes, keys.secretKey))}};
}

// The caller must keep the returned guard in a variable: dropping it would unset the key at once.
// On scope exit the variable is removed, not put back to an earlier value.
auto installUpdateKey(const QByteArray &key)
{
    qputenv("TORVANE_UPDATE_PUBLIC_KEY", key);
    return qScopeGuard([] { qunsetenv("TORVANE_UPDATE_PUBLIC_KEY"); });
}

TEST(AppUpdaterService, HandsAVerifiedPackageToTheHandOverProgramAndAsksToExit)
{
    const UpdaterKeys keys;
    FakeUpdateServer server;
    const auto key = installUpdateKey(keys.publicKey);
    // One reply states its length and the other does not; both must arrive whole and end at
    // progress 1.
    for (const char *path : {"/package.zip", "/unmeasured.zip"}) {
        SCOPED_TRACE(path);
        HandOver handOver;
        EXPECT_TRUE(AppUpdaterService::downloadAndInstallUpdate(
            signedRelease(keys, server.url(path)), handOver.hooks()));
        EXPECT_EQ(handOver.launches, 1);
        EXPECT_EQ(handOver.exits, 1);
        EXPECT_EQ(handOver.program, AppUpdaterService::handOverProgram());
        EXPECT_EQ(handOver.arguments.value(0), "--wait-pid");
        EXPECT_EQ(handOver.arguments.value(1), QString::number(QCoreApplication::applicationPid()));
        EXPECT_EQ(handOver.packageBytes, kUpdaterPackage);
        // On the second pass this also shows that progress starts again from 0, since the run
        // before had reached 1.
        EXPECT_DOUBLE_EQ(server.progressWhenAsked, 0.0);
        EXPECT_DOUBLE_EQ(handOver.progressAtLaunch, 1.0);
        EXPECT_FALSE(AppUpdaterService::isUpdating());
    }
}

TEST(AppUpdaterService, RunsNothingAndKeepsNoFileWhenAnyCheckFails)
{
    const UpdaterKeys keys;
    const UpdaterKeys stranger;
    FakeUpdateServer server;
    const QString good = server.url("/package.zip");
    struct Case
    {
        const char *name;
        Row release;
        QByteArray key;
        const char *status;
        bool starts = true;
    };
    Row wrongDigest = signedRelease(keys, good);
    // Only the digest is replaced and the signature still fits, so the checksum alone can cause
    // the refusal. The next row does the reverse.
    wrongDigest.insert("package_sha256", signedRelease(keys, good, "other")["package_sha256"]);
    Row wrongSignature = signedRelease(keys, good);
    wrongSignature.insert(
        "package_signature", signedRelease(keys, good, "other")["package_signature"]);
    Row noDigest = signedRelease(keys, good);
    noDigest.remove("package_sha256");
    // An old release, signed as it was, listed again: as itself, or under a newer number.
    const Row older = signedRelease(keys, good, kUpdaterPackage, "1.1.3");
    const Row same = signedRelease(keys, good, kUpdaterPackage, "1.1.4.0");
    // Bytes and digest still match here, but the signature was made over "1.1.3", so claiming
    // 9.0.0 breaks it.
    Row relabelled = older;
    relabelled.insert("version", "9.0.0");
    Row noAddress = signedRelease(keys, good);
    noAddress.remove("download_url");
    const Case cases[] = {
        {"wrong digest", wrongDigest, keys.publicKey, "does not match its checksum"},
        {"wrong signature", wrongSignature, keys.publicKey, "signature is not valid"},
        {"another key", signedRelease(stranger, good), keys.publicKey, "signature is not valid"},
        {"no key", signedRelease(keys, good), "", "Updates are not set up on this installation"},
        {"no digest", noDigest, keys.publicKey, "no valid package checksum"},
        {"plain http", signedRelease(keys, "http://updates.example.in/package.zip"), keys.publicKey,
            "https only"},
        {"not found", signedRelease(keys, server.url("/missing.zip")), keys.publicKey,
            "Failed to download: 404"},
        {"stalled", signedRelease(keys, server.url("/stalled.zip")), keys.publicKey, "stalled"},
        {"older version", older, keys.publicKey, "not newer than the running version 1.1.4"},
        {"same version", same, keys.publicKey, "not newer"},
        {"older package under a newer version", relabelled, keys.publicKey,
            "signature is not valid"},
        {"no address", noAddress, keys.publicKey, "No download URL provided"},
        {"program not started", signedRelease(keys, good), keys.publicKey, "could not be started",
            false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto key = installUpdateKey(c.key);
        HandOver handOver;
        handOver.starts = c.starts;
        EXPECT_FALSE(AppUpdaterService::downloadAndInstallUpdate(c.release, handOver.hooks()));
        EXPECT_TRUE(AppUpdaterService::status().startsWith("Update failed: "))
            << AppUpdaterService::status().toStdString();
        EXPECT_TRUE(AppUpdaterService::status().contains(c.status))
            << AppUpdaterService::status().toStdString();
        EXPECT_EQ(handOver.exits, 0);
        // Every case but the last must stop before the launch. The last one gets that far, hence
        // one launch, but still no exit request.
        EXPECT_EQ(handOver.launches, c.starts ? 0 : 1);
        EXPECT_EQ(packagesLeft(), QStringList());
        EXPECT_FALSE(AppUpdaterService::isUpdating());
    }
}

TEST(AppUpdaterService, RefusesASecondRunWhileOneIsInProgress)
{
    const UpdaterKeys keys;
    FakeUpdateServer server;
    const auto key = installUpdateKey(keys.publicKey);
    HandOver first;
    // The future is declared after the objects its lambda refers to. A future from `std::async`
    // waits in its destructor, so those objects outlive the run even if the test ends early.
    std::future<bool> running = std::async(std::launch::async, [&] {
        return AppUpdaterService::downloadAndInstallUpdate(
            signedRelease(keys, server.url("/stalled.zip")), first.hooks());
    });
    // Waits until the first run is visibly under way; the check on the future keeps the loop from
    // spinning forever if that run has already ended.
    while (!AppUpdaterService::isUpdating()
        && running.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        QThread::msleep(5);
    HandOver second;
    // This release would install by itself, so the refusal can only come from the run still
    // hanging on the stalled download.
    EXPECT_FALSE(AppUpdaterService::downloadAndInstallUpdate(
        signedRelease(keys, server.url("/package.zip")), second.hooks()));
    EXPECT_EQ(second.launches, 0);
    // `get` waits for the first run to end, so the status and the temp folder are read only after
    // it has finished.
    EXPECT_FALSE(running.get());
    EXPECT_TRUE(AppUpdaterService::status().contains("stalled"));
    EXPECT_EQ(packagesLeft(), QStringList());
}

} // namespace
} // namespace torvane
