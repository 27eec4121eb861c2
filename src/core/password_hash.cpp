/*
 * Turns a password into a self-contained Argon2id string and checks a password against such a
 * string. The limits travel inside the string, so setCost() changes only later hash() calls and
 * verify() accepts hashes made at either cost.
 */
#include "password_hash.h"

#include <sodium.h>

#include <atomic>
#include <stdexcept>

namespace torvane {

namespace {

std::atomic<PasswordHash::Cost> g_cost {PasswordHash::Cost::Interactive};

void ensureSodium()
{
    // sodium_init() returns 1 when it has already run, so only a negative result is a failure and
    // calling this before each use is fine.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

void PasswordHash::setCost(Cost cost)
{
    g_cost = cost;
}

PasswordHash::Cost PasswordHash::cost()
{
    return g_cost;
}

QString PasswordHash::hash(const QString &password)
{
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    // Read once, so both limits below come from the same cost even if another thread calls
    // setCost() meanwhile.
    const bool least = g_cost == Cost::Least;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
            least ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
            least ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
            crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("Out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString &encodedHash, const QString &password)
{
    if (!looksLikeHash(encodedHash))
        return false;
    ensureSodium();
    const QByteArray stored = encodedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(
               stored.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
        == 0;
}

bool PasswordHash::looksLikeHash(const QString &text)
{
    // crypto_pwhash_STRBYTES counts the closing zero, hence the strict comparison.
    return text.startsWith(QLatin1String("$argon2id$")) && text.size() < crypto_pwhash_STRBYTES;
}

} // namespace torvane
