// The updater over a 200 MB package from a loopback server: the SHA-256 and the Ed25519ph check
// run while the bytes stream in, so the run ends soon after the last byte, and the memory it holds
// does not grow with the package.
#include "bench_home.h"
#include "services/updates/app_updater_service.h"
#include "services/updates/update_package_check.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <benchmark/benchmark.h>
#include <sodium.h>
#include <sys/resource.h>

namespace {

using namespace torvane;

bench::BenchHome home;

// 200 blocks of 1,048,576 bytes make 209,715,200 bytes; the Content-Length, the signing loop and
// the throughput figure all rest on this product.
constexpr qint64 kBlockBytes = 1 << 20;
constexpr int kBlocks = 200;
// Used for both the signed prefix and the release row, so the signature belongs to the version on
// offer.
const QString kVersion = QStringLiteral("99.0.0");

QByteArray block()
{
    QByteArray bytes(kBlockBytes, Qt::Uninitialized);
    // 131 is odd, so the pattern passes through all 256 byte values before it repeats. The signer
    // and the server each build their own block and must get identical bytes.
    for (qint64 i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 131) & 0xFF);
    return bytes;
}

// Serves the package, a block at a time as the socket drains, to every request.
class PackageServer : public QTcpServer
{
public:
    PackageServer() { m_block = block(); }

protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        // Blocks queued on this connection, shared by the two lambdas below.
        auto sent = std::make_shared<int>(0);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, sent] {
            // The blank line ends the request headers; a count above zero means the answer has
            // begun.
            if (!socket->readAll().contains("\r\n\r\n") || *sent > 0)
                return;
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: "
                + QByteArray::number(kBlockBytes * kBlocks) + "\r\n\r\n");
            socket->write(m_block);
            *sent = 1;
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket, sent] {
            // Tops up only when less than one block is waiting, so under two blocks are ever
            // queued. The server lives in the measured process, and a longer queue would show in
            // its peak memory.
            if (*sent > 0 && *sent < kBlocks && socket->bytesToWrite() < kBlockBytes) {
                socket->write(m_block);
                ++*sent;
            }
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    QByteArray m_block;
};

struct SignedPackage
{
    QByteArray publicKey;
    QString sha256;
    QString signature;
};

// Feeds one block 200 times to the hash and the signature, so the whole package is never held in
// memory. The fields stay empty if libsodium cannot start.
SignedPackage signPackage()
{
    if (sodium_init() < 0)
        return {};
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    const QByteArray bytes = block();
    QCryptographicHash sha(QCryptographicHash::Sha256);
    crypto_sign_state state;
    crypto_sign_init(&state);
    const QByteArray prefix = UpdatePackageCheck::signedPrefix(kVersion);
    // The prefix is signed ahead of the package bytes but is not part of the SHA-256.
    crypto_sign_update(&state, reinterpret_cast<const unsigned char *>(prefix.constData()),
        quint64(prefix.size()));
    for (int i = 0; i < kBlocks; ++i) {
        sha.addData(bytes);
        crypto_sign_update(&state, reinterpret_cast<const unsigned char *>(bytes.constData()),
            quint64(bytes.size()));
    }
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_final_create(&state, sig, nullptr, sk);
    return {QByteArray(reinterpret_cast<char *>(pk), sizeof pk).toBase64(),
        QString::fromLatin1(sha.result().toHex()),
        QString::fromLatin1(QByteArray(reinterpret_cast<char *>(sig), sizeof sig).toBase64())};
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark: it never falls when memory is
// freed.
long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void verifyStreamedPackage(benchmark::State &state)
{
    const SignedPackage package = signPackage();
    qputenv("TORVANE_UPDATE_PUBLIC_KEY", package.publicKey);
    QThread serverThread;
    PackageServer server;
    // Listening comes first because the URL below needs the port the system picked.
    server.listen(QHostAddress::LocalHost);
    server.moveToThread(&serverThread);
    serverThread.start();
    const Row release {{"version", kVersion},
        {"download_url",
            QStringLiteral("http://127.0.0.1:%1/package.zip").arg(server.serverPort())},
        {"package_sha256", package.sha256}, {"package_signature", package.signature}};
    AppUpdaterService::Hooks hooks;
    hooks.allowPlainLoopback = true;
    // Starts nothing and deletes the file named after --package, so the runs do not pile up
    // packages.
    hooks.launch = [](const QString &, const QStringList &arguments) {
        QFile::remove(arguments.value(arguments.indexOf(QStringLiteral("--package")) + 1));
        return true;
    };
    hooks.requestExit = [] {};
    // Taken after signing and server start, so their peak does not count as growth.
    const long before = peakKilobytes();
    for (auto _ : state)
        if (!AppUpdaterService::downloadAndInstallUpdate(release, hooks))
            state.SkipWithError(AppUpdaterService::status().toUtf8().constData());
    state.counters["peak_growth_MB"] = double(peakKilobytes() - before) / 1024.0;
    state.SetBytesProcessed(state.iterations() * kBlockBytes * kBlocks);
    // The server must be closed and handed back from its own thread, while that thread's event
    // loop still runs. The blocking call makes sure this is done before quit(), and the server is
    // then destroyed on this thread.
    QMetaObject::invokeMethod(
        &server,
        [&server] {
            server.close();
            server.moveToThread(QCoreApplication::instance()->thread());
        },
        Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
}

} // namespace

BENCHMARK(verifyStreamedPackage)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
