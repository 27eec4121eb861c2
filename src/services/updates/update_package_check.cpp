/*
 * Runs a SHA-256 and an Ed25519ph computation side by side over a package that arrives in chunks.
 * The constructor decodes and measures the key, digest and signature, then opens the signature
 * state with the version prefix; add feeds each chunk to both states, and verify closes them and
 * compares. Chunks must come in package order, and none may follow verify, which finishes the
 * signature state. signature builds the same byte sequence in one piece, so both sides depend on
 * signedPrefix staying the same.
 */
#include "update_package_check.h"

#include <QCryptographicHash>

#include <sodium.h>

#include <stdexcept>

namespace torvane {

struct UpdatePackageCheck::State
{
    QCryptographicHash sha {QCryptographicHash::Sha256};
    crypto_sign_state sign;
};

namespace {

QByteArray decodedBase64(const QString &text, qsizetype size, const char *what)
{
    // The abort option matters: by default Qt skips characters outside the alphabet, and a garbled
    // text could still decode to the right size.
    const auto decoded = QByteArray::fromBase64Encoding(
        text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != size)
        throw std::runtime_error(what);
    return decoded.decoded;
}

} // namespace

UpdatePackageCheck::UpdatePackageCheck(const QByteArray &publicKeyBase64, const QString &version,
    const QString &sha256Hex, const QString &signatureBase64)
    : m_state(std::make_unique<State>())
{
    if (sodium_init() < 0)
        throw std::runtime_error("The signature library cannot start");
    m_publicKey = decodedBase64(QString::fromLatin1(publicKeyBase64), crypto_sign_PUBLICKEYBYTES,
        "The installation's update key is not valid");
    // fromHex skips characters that are not hex digits, so 64 good digits with a stray z among
    // them still give 32 bytes. Writing the bytes back as hex and comparing catches that.
    m_digest = QByteArray::fromHex(sha256Hex.trimmed().toLatin1());
    if (m_digest.size() != QCryptographicHash::hashLength(QCryptographicHash::Sha256)
        || m_digest.toHex() != sha256Hex.trimmed().toLower().toLatin1())
        throw std::runtime_error("The release names no valid package checksum");
    m_signature = decodedBase64(
        signatureBase64, crypto_sign_BYTES, "The release names no valid package signature");
    crypto_sign_init(&m_state->sign);
    // The prefix goes into the signature state alone, ahead of the first chunk; the SHA-256 covers
    // just the package.
    const QByteArray prefix = signedPrefix(version);
    crypto_sign_update(&m_state->sign, reinterpret_cast<const unsigned char *>(prefix.constData()),
        quint64(prefix.size()));
}

// Defined here because destroying the unique_ptr needs the complete State, which the header merely
// declares.
UpdatePackageCheck::~UpdatePackageCheck() = default;

void UpdatePackageCheck::add(const char *data, qsizetype size)
{
    m_state->sha.addData(QByteArrayView(data, size));
    crypto_sign_update(
        &m_state->sign, reinterpret_cast<const unsigned char *>(data), quint64(size));
}

void UpdatePackageCheck::verify()
{
    const QByteArray digest = m_state->sha.result();
    if (sodium_memcmp(digest.constData(), m_digest.constData(), size_t(digest.size())) != 0)
        throw std::runtime_error("The downloaded package does not match its checksum");
    if (crypto_sign_final_verify(&m_state->sign,
            reinterpret_cast<const unsigned char *>(m_signature.constData()),
            reinterpret_cast<const unsigned char *>(m_publicKey.constData()))
        != 0)
        throw std::runtime_error("The downloaded package's signature is not valid");
}

QByteArray UpdatePackageCheck::signedPrefix(const QString &version)
{
    // A zero byte inside would let one version's text run on into the package.
    if (version.contains(QChar(0)))
        throw std::runtime_error("The release names no valid version");
    // Version 1.2 gives 14 + 1 + 3 + 1 = 19 bytes.
    return QByteArrayLiteral("torvane-update") + '\0' + version.toUtf8() + '\0';
}

QByteArray UpdatePackageCheck::signature(
    const QString &version, const QByteArray &package, const QByteArray &secretKeyBase64)
{
    if (sodium_init() < 0)
        throw std::runtime_error("The signature library cannot start");
    const QByteArray secret = decodedBase64(
        QString::fromLatin1(secretKeyBase64), crypto_sign_SECRETKEYBYTES, "Not a signing key");
    crypto_sign_state state;
    crypto_sign_init(&state);
    const QByteArray signedBytes = signedPrefix(version) + package;
    crypto_sign_update(&state, reinterpret_cast<const unsigned char *>(signedBytes.constData()),
        quint64(signedBytes.size()));
    unsigned char out[crypto_sign_BYTES];
    crypto_sign_final_create(
        &state, out, nullptr, reinterpret_cast<const unsigned char *>(secret.constData()));
    return QByteArray(reinterpret_cast<const char *>(out), sizeof out).toBase64();
}

} // namespace torvane
