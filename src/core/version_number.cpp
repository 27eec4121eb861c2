/*
 * Splits a version text into number parts and an optional suffix, then orders two such versions.
 * parse() answers unreadable text with an empty optional, which isNewer() treats differently for
 * each of its two sides.
 */
#include "version_number.h"

#include <QStringList>

#include <algorithm>

namespace torvane {

std::optional<VersionNumber> VersionNumber::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The first dash splits, so "1.2.0-beta-2" has the suffix "beta-2"; a dash with nothing after
    // it is refused.
    const qsizetype dash = trimmed.indexOf(QLatin1Char('-'));
    const QString core = dash < 0 ? trimmed : trimmed.left(dash);
    VersionNumber version;
    if (dash >= 0) {
        version.m_preRelease = trimmed.mid(dash + 1);
        if (version.m_preRelease.isEmpty())
            return std::nullopt;
    }
    for (const QString &piece : core.split(QLatin1Char('.'))) {
        // Nine digits at most keep the number well inside a long long; the empty check refuses
        // "1..2" and "1.".
        if (piece.isEmpty() || piece.size() > 9)
            return std::nullopt;
        if (!std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
        version.m_parts.push_back(piece.toLongLong());
    }
    return version;
}

int VersionNumber::compare(const VersionNumber &other) const
{
    const size_t count = std::max(m_parts.size(), other.m_parts.size());
    for (size_t i = 0; i < count; ++i) {
        const long long mine = i < m_parts.size() ? m_parts[i] : 0;
        const long long theirs = i < other.m_parts.size() ? other.m_parts[i] : 0;
        if (mine != theirs)
            return mine < theirs ? -1 : 1;
    }
    if (m_preRelease.isEmpty() != other.m_preRelease.isEmpty())
        return m_preRelease.isEmpty() ? 1 : -1;
    // Suffixes are compared as text and not as numbers, with case counting: "beta10" comes before
    // "beta2".
    return m_preRelease.compare(other.m_preRelease);
}

bool VersionNumber::isNewer(const QString &candidate, const QString &running)
{
    const auto next = parse(candidate);
    if (!next)
        return false;
    const auto current = parse(running);
    return !current || next->compare(*current) > 0;
}

} // namespace torvane
