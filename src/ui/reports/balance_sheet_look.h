#pragma once

#include "core/money.h"
#include "ui/foundation/app_theme.h"

#include <QColor>
#include <QString>

class QFrame;
class QWidget;

namespace torvane {

// How the balance sheet writes and colours its amounts. A side value (credit positive on the
// liabilities side, debit positive on the assets side) reads "₹1200.50" when it stands with
// its side, in green, and "-₹75.00" when it stands against it, in red.
class BalanceSheetLook
{
public:
    // A hue: its name as the application's sheet reads it (`ink`, `hue`) and its role.
    struct Hue
    {
        const char *tone;
        AppTheme::Role role;
    };
    static constexpr Hue red {"reportRed", AppTheme::Role::ReportRed};
    static constexpr Hue green {"emerald", AppTheme::Role::Emerald};
    static constexpr Hue blue {"reportBlue", AppTheme::Role::ReportBlue};
    static constexpr Hue orange {"reportAmber", AppTheme::Role::ReportAmber};
    static constexpr Hue cyan {"reportCyan", AppTheme::Role::ReportCyan};
    static constexpr Hue purple {"reportViolet", AppTheme::Role::ReportViolet};
    // The text colour of the look.
    static constexpr Hue plain {"text", AppTheme::Role::Text};

    static QString amount(Money sideValue);
    // Green with its side, red against it; plain for zero or with colour coding off.
    static Hue amountColor(Money sideValue, bool colourCoding);
    // A sub-total is always coloured: green unless it stands against its side.
    static Hue totalColor(Money sideValue) { return sideValue.isNegative() ? red : green; }
    // The hue in the look in force at `context`.
    static QColor color(const Hue &hue, const QWidget *context)
    {
        return AppTheme::color(hue.role, context);
    }
    // The rounded, bordered card of the statements, the summary and the analytics.
    static QFrame *card(const QString &objectName);
};

} // namespace torvane
