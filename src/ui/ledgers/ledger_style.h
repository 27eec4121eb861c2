#pragma once

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace torvane {

// The look shared by the ledger screens: their cards, figure tiles, buttons and the texts of
// their amounts and voucher types.
class LedgerStyle
{
public:
    static inline const QColor kGreen {0x4C, 0xAF, 0x50};
    static inline const QColor kRed {0xF4, 0x43, 0x36};
    static inline const QColor kBlue {0x21, 0x96, 0xF3};
    static inline const QColor kOrange {0xFF, 0x98, 0x00};
    static inline const QColor kPurple {0x9C, 0x27, 0xB0};
    static inline const QColor kTeal {0x00, 0x96, 0x88};
    static inline const QColor kGrey {0x9E, 0x9E, 0x9E};

    // "₹1250.00", "₹-250.50": two decimals, no grouping.
    static QString plain(double amount);
    // "₹1,23,456.5", "₹1,000", "₹-250.5": Indian grouping, at most two decimals.
    static QString grouped(double amount);
    static QColor signColor(double amount) { return amount < 0 ? kRed : kGreen; }

    // A white rounded card with a soft border, named `objectName`.
    static QFrame *card(const QString &objectName);
    // A small label above a figure, both in `color`; the figure label is named `objectName`.
    static QWidget *tile(const QString &caption, const QString &objectName, const QColor &color);
    // Sets a tile's figure and its colour.
    static void setTile(QLabel *figure, const QString &text, const QColor &color);
    // A flat button of one colour with a glyph and a caption.
    static QPushButton *button(const QString &glyph, const QString &caption,
        const QString &objectName, const QColor &color);
    static QLabel *label(const QString &text, const QString &objectName, const QString &style = {});

    // The statement's voucher types: the Type column's text, its colour and a glyph per label.
    static QString voucherTypeText(const QString &type);
    static QColor voucherTypeColor(const QString &type);
    static QString voucherTypeGlyph(const QString &label);
};

} // namespace torvane
