#pragma once

#include <QString>

namespace torvane {

// A GST rate of the default master data, such as "GST SALE 18%" at 18.
struct GstModel
{
    QString rateName;
    double rate = 0;
    QString accountType = QStringLiteral("GST");
};

} // namespace torvane
