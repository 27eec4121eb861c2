#pragma once

#include "core/row.h"

#include <QString>
#include <QVariant>

namespace torvane {

// The keys of the organization map every working screen receives (built at sign-in from one
// organizations_metadata row), and the one place where the older spellings other maps and
// screens use for the same values are read as these keys. A reader asks by the key this
// system uses and finds the value under whichever spelling the map has.
//
//   const QString id = OrganizationMap::text(organization, OrganizationMap::kId);
//   const QString state = OrganizationMap::text(organization, OrganizationMap::kState);
//   const Row tidy = OrganizationMap::canonical(mapFromAnotherScreen);
class OrganizationMap
{
public:
    static inline const QString kId = QStringLiteral("organizationId"); // the kbz_id
    static inline const QString kName = QStringLiteral("organizationName");
    static inline const QString kState = QStringLiteral("state");
    static inline const QString kAddress = QStringLiteral("address");
    static inline const QString kPhone = QStringLiteral("telNo");
    static inline const QString kEmail = QStringLiteral("redodivuEmail");
    static inline const QString kGstin = QStringLiteral("gstinNumber");
    static inline const QString kPan = QStringLiteral("panNumber");
    static inline const QString kCity = QStringLiteral("city");
    static inline const QString kDataPath = QStringLiteral("dataPath");

    // The older spellings of `key`, in the order they are tried after the key itself.
    static QStringList otherSpellings(const QString &key);
    // The value under `key`, else under the first of its other spellings holding one (a null
    // value or an empty text counts as none); invalid when none does.
    static QVariant value(const Row &map, const QString &key);
    static QString text(const Row &map, const QString &key);
    // `map` with every key of this system that only an older spelling held filled in from it;
    // nothing is removed, and a key already holding a value keeps it.
    static Row canonical(const Row &map);
};

} // namespace torvane
