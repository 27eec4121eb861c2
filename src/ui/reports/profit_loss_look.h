#pragma once

#include "core/money.h"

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
    static inline const QColor kBlue {0x25, 0x63, 0xEB};
    static inline const QColor kGreen {0x10, 0xB9, 0x81};
    static inline const QColor kRed {0xEF, 0x44, 0x44};
    static inline const QColor kAmber {0xF5, 0x9E, 0x0B};
    static inline const QColor kResultGreen {0x05, 0x96, 0x69};
    static inline const QColor kResultRed {0xDC, 0x26, 0x26};

    // "₹1250.00", "₹-12.50".
    static QString plain(Money amount);
    // "₹1250.00", "-₹12.50".
    static QString signedForm(Money amount);
    // Green from 0 up, red below.
    static QColor resultColor(Money amount);

    static QFrame *card(const QString &objectName);
    // A band in `color` with the title at the left and "Amount (₹)" at the right.
    static QWidget *band(const QString &title, const QColor &color);
    // A figure row: a glyph, the name and the amount text, named "plRow" with the row's name in
    // the property "rowName"; its labels are "plRowName" and "plRowAmount". A row that opens
    // something is a flat button with a forward arrow.
    static QPushButton *row(
        const QString &glyph, const QString &name, const QString &amount, bool opens);
    // A caption over a large figure; the figure label is named `objectName`.
    static QWidget *tile(const QString &caption, const QString &value, const QColor &color,
        const QString &objectName);
    static QLabel *heading(const QString &text, const QString &objectName);
};

} // namespace torvane
