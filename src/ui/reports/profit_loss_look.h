#pragma once

#include "core/money.h"
#include "ui/reports/balance_sheet_look.h"

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace torvane {

// The texts and pieces the two views of the profit-and-loss page share: its two amount forms, its
// cards, coloured bands and figure rows.
class ProfitLossLook
{
public:
    // The page's hues, those of the balance sheet and its two result colours.
    using Hue = BalanceSheetLook::Hue;
    static constexpr Hue kBlue = BalanceSheetLook::blue;
    static constexpr Hue kGreen = BalanceSheetLook::green;
    static constexpr Hue kRed = BalanceSheetLook::red;
    static constexpr Hue kAmber = BalanceSheetLook::orange;
    static constexpr Hue kResultGreen {"resultGreen", AppTheme::Role::ResultGreen};
    static constexpr Hue kResultRed {"resultRed", AppTheme::Role::ResultRed};

    // "₹1250.00", "₹-12.50".
    static QString plain(Money amount);
    // "₹1250.00", "-₹12.50".
    static QString signedForm(Money amount);
    // Green from 0 up, red below.
    static Hue resultColor(Money amount);

    static QFrame *card(const QString &objectName);
    // A band in `color` with the title at the left and "Amount (₹)" at the right.
    static QWidget *band(const QString &title, const Hue &color);
    // A figure row: a glyph, the name and the amount text, named "plRow" with the row's name in
    // the property "rowName"; its labels are "plRowName" and "plRowAmount". A row that opens
    // something is a flat button with a forward arrow.
    static QPushButton *row(
        const QString &glyph, const QString &name, const QString &amount, bool opens);
    // A caption over a large figure; the figure label is named `objectName`.
    static QWidget *tile(
        const QString &caption, const QString &value, const Hue &color, const QString &objectName);
    static QLabel *heading(const QString &text, const QString &objectName);
};

} // namespace torvane
