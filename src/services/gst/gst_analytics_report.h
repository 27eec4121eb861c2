#pragma once

#include "core/row.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace torvane {

// The GST analytics report: an A4 PDF with the applied filters, the GST summary and the first
// rows of the usage register.
class GstAnalyticsReport
{
public:
    static constexpr int kRows = 12;
    static constexpr qreal kMargin = 32;

    struct Content
    {
        QString timeframe;
        QString month; // printed under "Monthly" only
        QString product; // printed under "Product Wise" only
        QString sortOrder; // a register order key
        Row summary; // totalCollected, totalPaid, netLiability
        RowList rows; // the register's rows, in its order
        QDateTime generated;
    };

    static QByteArray render(const Content &content);
    // "Zamko_GST_Analytics_2026-12-15.pdf"
    static QString suggestedName(const QDate &today);
};

} // namespace torvane
