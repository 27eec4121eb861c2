#pragma once

#include "services/analytics/account_analysis_figures.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace torvane {

// The colours and marks of the account analysis: what each judgement's tone, each voucher type
// and each side of the books is drawn in, and the texts of its amounts.
class AnalysisStyle
{
public:
    static inline const QColor kGreen {0x4C, 0xAF, 0x50};
    static inline const QColor kRed {0xF4, 0x43, 0x36};
    static inline const QColor kBlue {0x21, 0x96, 0xF3};
    static inline const QColor kOrange {0xFF, 0x98, 0x00};
    static inline const QColor kPurple {0x9C, 0x27, 0xB0};
    static inline const QColor kTeal {0x00, 0x96, 0x88};
    static inline const QColor kBrown {0x79, 0x55, 0x48};
    static inline const QColor kGrey {0x9E, 0x9E, 0x9E};

    // The caption of every heading over figures the fixed rules give.
    static inline const QString kRulesCaption
        = QStringLiteral("Rule-based, from this account's entries");

    static QColor toneColor(AccountAnalysisFigures::Tone tone);
    // By the lower-cased type: payment, receipt, journal, sales, purchase, and grey for others.
    static QColor voucherColor(const QString &type);
    static QString voucherGlyph(const QString &type);
    // "₹12,34,567", "₹-5,000": whole rupees in Indian grouping.
    static QString money(double amount);
    // "1,234": a count in groups of three.
    static QString count(double value);
    // A colour at a share of its opacity, as a style-sheet value.
    static QString rgba(const QColor &color, double opacity);
    // A label with its name and its own style sheet, showing `text` as it is: names from the
    // books are never read as markup.
    static QLabel *label(const QString &text, const QString &objectName, const QString &style);
    // The same for a text in markup, whose values from the books are escaped by the caller.
    static QLabel *markup(const QString &html, const QString &objectName, const QString &style);
    // An option cut to 15 characters and "...", as the drop-downs show it.
    static QString shortOption(const QString &text);
    // A labelled drop-down of `options` (shown short, keeping the whole text as data) added to
    // `column`, on `current` or else the first.
    static QComboBox *dropdown(QVBoxLayout *column, const QString &label, const QString &objectName,
        const QStringList &options, const QString &current);
    // A view not built yet: its title, a note and a "Coming Soon" button that says nothing was
    // done, shown over `owner`.
    static QWidget *placeholderView(
        QWidget *owner, const QString &title, const QString &note, const QString &buttonStyle = {});
    // A colour with its own opacity, as a style-sheet value.
    static QString css(const QColor &color) { return rgba(color, color.alphaF()); }
};

} // namespace torvane
