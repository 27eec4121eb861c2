/*
 * Draws access keys from libsodium's random source and hashes them with Qt; the dashes generate()
 * inserts count as part of the key in digest().
 */
#include "access_key.h"

#include <QCryptographicHash>

#include <sodium.h>

#include <stdexcept>

namespace torvane {

QString AccessKey::alphabet()
{
    return QStringLiteral("0123456789ABCDEFGHJKMNPQRSTVWXYZ");
}

QString AccessKey::generate(const QString &prefix)
{
    if (sodium_init() < 0)
        throw std::runtime_error("secure random source unavailable");
    const QString chars = alphabet();
    QString key = prefix;
    for (int i = 0; i < kRandomChars; ++i) {
        // Skipping i = 0 keeps a dash from following the prefix; 26 characters give six groups of
        // four and one of two.
        if (i > 0 && i % 4 == 0)
            key.append(QLatin1Char('-'));
        key.append(chars.at(randombytes_uniform(static_cast<uint32_t>(chars.size()))));
    }
    return key;
}

QString AccessKey::digest(const QString &key)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(key.trimmed().toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace torvane
