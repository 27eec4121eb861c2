#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QStackedWidget;
class QWidget;

namespace torvane {

// How the day book writes and colours its figures: green a gain, red a loss.
class DayBookLook
{
public:
    static inline const QColor red {0xE5, 0x39, 0x35};
    static inline const QColor green {0x43, 0xA0, 0x47};
    static inline const QColor orange {0xFB, 0x8C, 0x00};
    static inline const QColor indigo {0x39, 0x49, 0xAB};
    static inline const QColor purple {0x8E, 0x24, 0xAA};
    static inline const QColor blue {0x1E, 0x88, 0xE5};
    static inline const QColor amber {0xFF, 0xB3, 0x00};

    // `content` behind a progress indicator that shows while the figures load (page 0).
    static QStackedWidget *waitingStack(QWidget *content);

    // "₹12,34,567", "₹-1,250": whole rupees in Indian grouping.
    static QString money(double amount);
    // "Avg ₹1,000".
    static QString average(double amount);
    // "12.5%", "-66.7%".
    static QString percent(double value);
    // The change from `before` to `now` as a share of `before` ("+12.5%", "-3.0%"); none when
    // there is nothing to compare with.
    static std::optional<QString> change(double now, double before);
};

} // namespace torvane
