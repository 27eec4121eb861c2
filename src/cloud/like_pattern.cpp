/*
 * Decides whether a text fits a LIKE pattern, walking both once and going back only to the latest
 * %.
 */
#include "like_pattern.h"

#include <vector>

namespace torvane::cloud {

bool LikePattern::matches(const QString &value, const QString &pattern, bool ignoreCase)
{
    // UCS-4 makes a character outside the basic plane one element, so _ takes it whole.
    const QList<uint> v = (ignoreCase ? value.toCaseFolded() : value).toUcs4();
    const QList<uint> p = (ignoreCase ? pattern.toCaseFolded() : pattern).toUcs4();
    // Iterative matching with one backtrack point for the last %, linear in practice.
    qsizetype vi = 0, pi = 0, starP = -1, starV = 0;
    while (vi < v.size()) {
        if (pi < p.size() && p[pi] == '%') {
            starP = ++pi;
            starV = vi;
            continue;
        }
        if (pi < p.size()) {
            // A backslash at the very end has nothing to escape and stands for itself.
            const bool escaped = p[pi] == '\\' && pi + 1 < p.size();
            const uint want = escaped ? p[pi + 1] : p[pi];
            if ((!escaped && want == '_') || want == v[vi]) {
                pi += escaped ? 2 : 1;
                ++vi;
                continue;
            }
        }
        if (starP < 0)
            return false;
        // The last % takes one character more and the rest is tried again. For "abcab" and "%ab",
        // the match of the first "ab" fails at "c", and later restarts reach the second "ab".
        pi = starP;
        vi = ++starV;
    }
    while (pi < p.size() && p[pi] == '%')
        ++pi;
    return pi == p.size();
}

} // namespace torvane::cloud
