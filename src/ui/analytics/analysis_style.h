#pragma once

#include "services/analytics/account_analysis_figures.h"
#include "ui/foundation/app_theme.h"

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
    using Role = AppTheme::Role;
    // The hues of tiles, series and tones.
    static Role green() { return Role::SuccessFill; }
    static Role red() { return Role::NegativeFill; }
    static Role blue() { return Role::Accent; }
    static Role orange() { return Role::WarningFill; }
    static Role purple() { return Role::AnalysisPurple; }
    static Role teal() { return Role::AnalysisTeal; }
    static Role brown() { return Role::AnalysisBrown; }
    static Role grey() { return Role::MutedText; }
    // The same hues fixed at their light values, for the screens built on this style that keep
    // one look.
    static inline const QColor kGreen = AppTheme::color(AppTheme::Role::SuccessFill, false);
    static inline const QColor kRed = AppTheme::color(AppTheme::Role::NegativeFill, false);
    static inline const QColor kBlue = AppTheme::color(AppTheme::Role::Accent, false);
    static inline const QColor kOrange = AppTheme::color(AppTheme::Role::WarningFill, false);
    static inline const QColor kPurple = AppTheme::color(AppTheme::Role::AnalysisPurple, false);
    static inline const QColor kTeal = AppTheme::color(AppTheme::Role::AnalysisTeal, false);
    static inline const QColor kBrown = AppTheme::color(AppTheme::Role::AnalysisBrown, false);
    static inline const QColor kGrey = AppTheme::color(AppTheme::Role::MutedText, false);

    // The caption of every heading over figures the fixed rules give.
    static inline const QString kRulesCaption
        = QStringLiteral("Rule-based, from this account's entries");

    static Role toneColor(AccountAnalysisFigures::Tone tone);
    // By the lower-cased type: payment, receipt, journal, sales, purchase, and grey for others.
    static Role voucherColor(const QString &type);
    // Paints `widget` in `hue` by one of the sheet's hue properties ("ink", "fill", "tint",
    // "wash", "stripe", "edge", "hue"); "ink" takes the hue's text role (AppTheme::ink).
    static void paint(QWidget *widget, const char *property, Role hue);
    // A chip, a badge or a tile: a wash of `hue` under text in its ink.
    static void chip(QWidget *widget, Role hue);
    static QString voucherGlyph(const QString &type);
    // "₹12,34,567", "₹-5,000": whole rupees in Indian grouping.
    static QString money(double amount);
    // "1,234": a count in groups of three.
    static QString count(double value);
    // A plain label showing `text` as it is: names from the books are never read as markup.
    static QLabel *label(const QString &text, const QString &objectName);
    // A plain-text label that takes its look from the application's style sheet.
    static QLabel *lookLabel(const QString &text, const QString &objectName, const char *look,
        const char *tone = nullptr);
    // A small badge in the positive or the negative tone; hidden while `text` is empty.
    static QLabel *toneBadge(const QString &text, const QString &objectName, bool positive);
    // The name of the type scale's step nearest `pixels` ("caption", "body", ...), as the style
    // sheet's `textSize` property reads it.
    static const char *textStep(int pixels);
    // A label in the ink of `hue` at the step of the type scale nearest `pixels` and at
    // `weight`; the sizes follow the text scale through the application's style sheet.
    static QLabel *sizedLabel(
        const QString &text, const QString &objectName, Role hue, int pixels, int weight = 500);
    // A label of markup written as LookMarkup reads it (`${mutedText}`), whose values from the
    // books the caller escapes with LookMarkup::escaped.
    static QLabel *markup(const QString &html, const QString &objectName);
    // An option cut to 15 characters and "...", as the drop-downs show it.
    static QString shortOption(const QString &text);
    // A labelled drop-down of `options` (shown short, keeping the whole text as data) added to
    // `column`, on `current` or else the first.
    static QComboBox *dropdown(QVBoxLayout *column, const QString &label, const QString &objectName,
        const QStringList &options, const QString &current);
    // A view not built yet: its title, a note and a "Coming Soon" button that says nothing was
    // done, shown over `owner`.
    static QWidget *placeholderView(QWidget *owner, const QString &title, const QString &note,
        const char *buttonLook = nullptr);
};

} // namespace torvane
