/*
 * Matches texts against LIKE patterns and prepares patterns for searching. Both overloads of
 * matches end in one template, which runs on decoded characters or directly on ASCII bytes.
 * containing turns a search text into a pattern, and asGlob rewrites a pattern for SQLite, reading
 * escapes as the template does.
 */
#include "cloud/local/like_pattern.h"

#include <algorithm>
#include <string>

namespace torvane::cloud {

namespace {

// Iterative matching with one backtrack point for the last %, linear in practice. `Text` is any
// sequence of whole characters.
template <typename Text> bool matchText(const Text &v, const Text &p)
{
    qsizetype vi = 0, pi = 0, starP = -1, starV = 0;
    const qsizetype vn = qsizetype(v.size()), pn = qsizetype(p.size());
    while (vi < vn) {
        if (pi < pn && p[pi] == '%') {
            starP = ++pi;
            starV = vi;
            continue;
        }
        if (pi < pn) {
            // An escaped character is compared as it is, so "\_" fits only an underscore; the step
            // of 2 passes the backslash and the character together.
            const bool escaped = p[pi] == '\\' && pi + 1 < pn;
            const auto want = escaped ? p[pi + 1] : p[pi];
            if ((!escaped && want == '_') || want == v[vi]) {
                pi += escaped ? 2 : 1;
                ++vi;
                continue;
            }
        }
        if (starP < 0)
            return false;
        // Lets the last % take one character more. With "abbc" and "a%bc", the first "b" is
        // followed by "b" instead of "c", so the match starts again at the second "b" and
        // succeeds.
        pi = starP;
        vi = ++starV;
    }
    // The value is used up, and only % can stand for nothing, so whatever else remains makes the
    // match fail.
    while (pi < pn && p[pi] == '%')
        ++pi;
    return pi == pn;
}

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
}

std::string asciiLower(QByteArrayView text)
{
    std::string lower(text.begin(), text.end());
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lower;
}

} // namespace

bool LikePattern::matches(const QString &value, const QString &pattern, bool ignoreCase)
{
    return matchText((ignoreCase ? value.toCaseFolded() : value).toUcs4(),
        (ignoreCase ? pattern.toCaseFolded() : pattern).toUcs4());
}

bool LikePattern::matches(QByteArrayView value, QByteArrayView pattern, bool ignoreCase)
{
    // Bytes are characters only in ASCII; in other text _ would take a single byte of "é". One
    // side outside ASCII is enough to decode both.
    if (!isAscii(value) || !isAscii(pattern))
        return matches(QString::fromUtf8(value), QString::fromUtf8(pattern), ignoreCase);
    if (ignoreCase)
        return matchText(asciiLower(value), asciiLower(pattern));
    return matchText(value, pattern);
}

QString LikePattern::containing(const QString &text)
{
    QString out = QStringLiteral("%");
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        // Searching for "50%*a" gives "%50\%%a%": the typed % is escaped, the * becomes a
        // wildcard.
        out += c == u'*' ? QChar(u'%') : c;
    }
    return out + u'%';
}

QString LikePattern::asGlob(const QString &pattern)
{
    QString glob;
    glob.reserve(pattern.size());
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        QChar c = pattern.at(at);
        if (c == u'%' || c == u'_') {
            glob += c == u'%' ? u'*' : u'?';
            continue;
        }
        // As matchText reads it: a backslash before a character makes it plain.
        if (c == u'\\' && at + 1 < pattern.size())
            c = pattern.at(++at);
        // GLOB has no escape character, so a literal goes in a bracket: "a\%b_*" becomes
        // "a%b?[*]".
        if (c == u'*' || c == u'?' || c == u'[')
            glob += u'[' + QString(c) + u']';
        else
            glob += c;
    }
    return glob;
}

} // namespace torvane::cloud
