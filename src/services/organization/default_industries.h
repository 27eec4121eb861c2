#pragma once

#include "core/models/industry_model.h"

#include <QList>

namespace torvane {

// The ten industries a new organization can belong to. "Restaurant" and
// "Chartered Accountant [CA]" change what the creation form asks for.
class DefaultIndustries
{
public:
    static inline const QString kRestaurant = QStringLiteral("Restaurant");
    static inline const QString kCharteredAccountant = QStringLiteral("Chartered Accountant [CA]");

    // A new list at every call, "Manufacturing" first; createdAt is the time of the call.
    static QList<IndustryModel> all();
};

} // namespace torvane
