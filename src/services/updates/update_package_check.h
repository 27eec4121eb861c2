#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace torvane {

// Checks a release package while it streams in: its SHA-256 against the digest the release
// names, and its Ed25519ph signature against the installation's release key. The signature
// covers the release's version followed by the package, so a package signed for one version
// cannot be listed under another. Feed every chunk, then ask `verify` once.
//
//   UpdatePackageCheck check(publicKey, version, sha256Hex, signatureBase64);
//   check.add(chunk); ...
//   check.verify(); // raises with the reason when the package is not the signed one
class UpdatePackageCheck
{
public:
    // Raises when the key, the digest or the signature is not well formed.
    UpdatePackageCheck(const QByteArray &publicKeyBase64, const QString &version,
        const QString &sha256Hex, const QString &signatureBase64);
    ~UpdatePackageCheck();
    UpdatePackageCheck(const UpdatePackageCheck &) = delete;
    UpdatePackageCheck &operator=(const UpdatePackageCheck &) = delete;

    void add(const char *data, qsizetype size);
    void add(const QByteArray &chunk) { add(chunk.constData(), chunk.size()); }
    void verify();

    // What the signature covers ahead of the package's bytes: a fixed tag and the version text
    // exactly as the release lists it, each ended by a zero byte.
    static QByteArray signedPrefix(const QString &version);
    // Signs with a secret key (base64): what the release side does; tests and tools use it.
    static QByteArray signature(
        const QString &version, const QByteArray &package, const QByteArray &secretKeyBase64);

private:
    struct State;
    std::unique_ptr<State> m_state;
    QByteArray m_publicKey;
    QByteArray m_digest;
    QByteArray m_signature;
};

} // namespace torvane
