#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace torvane {

// A release version such as "1.1.4" or "1.2.0-beta", ordered as numbers component by component
// (missing components count as 0) so that "1.1.10" is newer than "1.1.9". A pre-release suffix
// after "-" is older than the same version without one.
class VersionNumber
{
public:
    // Nothing for an empty text or one that is not dotted numbers (blanks around it are ignored).
    static std::optional<VersionNumber> parse(const QString &text);

    // True only when `candidate` parses and is strictly newer than `running`; an unreadable
    // running version makes every readable candidate newer.
    static bool isNewer(const QString &candidate, const QString &running);

    int compare(const VersionNumber &other) const; // <0, 0, >0

private:
    std::vector<long long> m_parts;
    QString m_preRelease;
};

} // namespace torvane
