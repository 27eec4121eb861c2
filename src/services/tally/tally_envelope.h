#pragma once

#include <QString>

namespace torvane {

// The "Export Data" request envelope posted to Tally's XML server, naming one report; a dated
// request also names the first and last day. Lines are joined by a single line feed.
class TallyEnvelope
{
public:
    // The one further variable a dated request may carry.
    enum class Variable { None, ExportFormat, SalesVouchers };

    static QString plain(const QString &report);
    static QString dated(const QString &report, const QString &firstDay, const QString &lastDay,
        Variable variable = Variable::None);
};

} // namespace torvane
