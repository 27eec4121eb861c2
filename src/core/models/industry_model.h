#pragma once

#include <QDateTime>
#include <QString>

namespace torvane {

// One industry offered when an organization is created.
struct IndustryModel
{
    QString name;
    QString code;
    QString description;
    QString category;
    bool isActive = true;
    QString accountType = QStringLiteral("System");
    QDateTime createdAt;

    // "IndustryModel(name: <name>, code: <code>, ...)"
    QString toString() const;
    bool operator==(const IndustryModel &other) const = default;
};

size_t qHash(const IndustryModel &industry, size_t seed = 0);

} // namespace torvane
