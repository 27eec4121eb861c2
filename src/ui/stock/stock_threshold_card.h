#pragma once

#include "services/stock/stock_thresholds.h"

#include <QDateTime>
#include <QWidget>

namespace torvane {

// One card of the threshold screen: the record's status and trend, its minimum, current and
// maximum stock, and its efficiency bar.
class StockThresholdCard : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { Product, Category, Center };

    StockThresholdCard(
        const ThresholdRecord &record, Kind kind, const QDateTime &now, QWidget *parent = nullptr);

    // The sheet's tones ("positive", "negative", "warning", "muted") the figures are shown in.
    static const char *statusTone(const QString &status);
    static const char *trendTone(const QString &trend);
    static QString trendIcon(const QString &trend);
    static const char *efficiencyTone(double efficiency);
    // "Updated 1 hours ago", or "No updates yet" for a record that never changed.
    static QString updatedText(const ThresholdRecord &record, const QDateTime &now);
};

} // namespace torvane
