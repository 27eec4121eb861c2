#pragma once

#include "core/money.h"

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
    static inline const QColor red {0xEF, 0x44, 0x44};
    static inline const QColor green {0x10, 0xB9, 0x81};
    static inline const QColor blue {0x25, 0x63, 0xEB};
    static inline const QColor orange {0xF5, 0x9E, 0x0B};
    static inline const QColor cyan {0x06, 0xB6, 0xD4};
    static inline const QColor purple {0x8B, 0x5C, 0xF6};

    static QString amount(Money sideValue);
    // Green with its side, red against it; the neutral text colour for zero or with colour
    // coding off.
    static QColor amountColor(Money sideValue, bool colourCoding, const QWidget *context);
    // A sub-total is always coloured: green unless it stands against its side.
    static QColor totalColor(Money sideValue) { return sideValue.isNegative() ? red : green; }
    static QColor neutral(const QWidget *context);
    // The rounded, bordered card of the statements, the summary and the analytics.
    static QFrame *card(const QString &objectName);
    // A style-sheet colour value.
    static QString css(const QColor &color) { return color.name(QColor::HexArgb); }
};

} // namespace torvane
