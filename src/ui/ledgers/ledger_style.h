#pragma once

#include "ui/analytics/analysis_style.h"

#include <QColor>
#include <QList>
#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace torvane {

// The look shared by the ledger screens: their cards, figure tiles, buttons and the texts of
// their amounts and voucher types, in the colours of the account analysis.
class LedgerStyle : public AnalysisStyle
{
public:
    // "₹1,250.00", "₹-250.50": two decimals in Indian grouping, the one amount form of the
    // ledger lists.
    static QString plain(double amount);
    // A running balance by its side: "₹27,736.00 Cr" for a credit (below zero as stored),
    // "₹1,250.00 Dr" for a debit, "₹0.00" when settled.
    static QString balance(double amount);
    // "₹1,23,456.5", "₹1,000", "₹-250.5": Indian grouping, at most two decimals.
    static QString grouped(double amount);
    static Role signColor(double amount) { return amount < 0 ? red() : green(); }

    using AnalysisStyle::label;

    // The sheet's tone of one of the figure hues ("positive" for green()), "muted" for any
    // other.
    static const char *tone(Role hue);
    // A rounded card with a soft border, named `objectName`.
    static QFrame *card(const QString &objectName);
    // A small label above a figure, both in `hue`; the figure label is named `objectName`.
    static QWidget *tile(const QString &caption, const QString &objectName, Role hue);
    // Sets a tile's figure and its hue.
    static void setTile(QLabel *figure, const QString &text, Role hue);
    // A flat button of one hue with a glyph and a caption.
    static QPushButton *button(
        const QString &glyph, const QString &caption, const QString &objectName, Role hue);

    // A heading of the account's name (large, bold, named `<prefix>AccountName`) over a subtitle
    // (`<prefix>Subtitle`), and at its right one tile per figure.
    struct Figure
    {
        QString caption;
        QString objectName;
        Role color;
    };
    struct Heading
    {
        QHBoxLayout *row;
        QLabel *subtitle;
        QList<QLabel *> figures;
    };
    static Heading heading(
        const QString &title, const QString &prefix, const QList<Figure> &figures);

    // The statement's voucher types: the Type column's text, its text role and a glyph per label.
    static QString voucherTypeText(const QString &type);
    static Role voucherTypeColor(const QString &type);
    static QString voucherTypeGlyph(const QString &label);
};

} // namespace torvane
