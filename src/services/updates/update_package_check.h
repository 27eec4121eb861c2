#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace torvane {

// Checks a release package while it streams in: its SHA-256 against the digest the release
// names, and its Ed25519ph signature against the installation's release key. Feed every chunk,
// then ask `verify` once.
//
//   UpdatePackageCheck check(publicKey, sha256Hex, signatureBase64);
//   check.add(chunk); ...
//   check.verify(); // raises with the reason when the package is not the signed one
class UpdatePackageCheck
{
public:
    // Raises when the key, the digest or the signature is not well formed.
    UpdatePackageCheck(const QByteArray &publicKeyBase64, const QString &sha256Hex,
        const QString &signatureBase64);
    ~UpdatePackageCheck();
    UpdatePackageCheck(const UpdatePackageCheck &) = delete;
    UpdatePackageCheck &operator=(const UpdatePackageCheck &) = delete;

    void add(const char *data, qsizetype size);
    void add(const QByteArray &chunk) { add(chunk.constData(), chunk.size()); }
    void verify();

    // Signs with a secret key (base64): what the release side does; tests and tools use it.
    static QByteArray signature(const QByteArray &package, const QByteArray &secretKeyBase64);

private:
    struct State;
    std::unique_ptr<State> m_state;
    QByteArray m_publicKey;
    QByteArray m_digest;
    QByteArray m_signature;
};

} // namespace torvane
