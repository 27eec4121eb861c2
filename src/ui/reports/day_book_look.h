#pragma once

#include "ui/foundation/app_theme.h"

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
    // A hue: its tone in the application's sheet (`ink`, `wash`, `fill`, `edge`) and the role
    // charts paint it in.
    struct Hue
    {
        const char *tone;
        AppTheme::Role role;
    };
    static constexpr Hue red {"negative", AppTheme::Role::Negative};
    static constexpr Hue green {"positive", AppTheme::Role::Positive};
    static constexpr Hue orange {"warning", AppTheme::Role::Series3};
    static constexpr Hue indigo {"indigo", AppTheme::Role::Indigo};
    static constexpr Hue purple {"brand", AppTheme::Role::BrandText};
    static constexpr Hue blue {"link", AppTheme::Role::Link};
    static constexpr Hue amber {"warning", AppTheme::Role::WarningFill};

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
