/*
 * Maps tones, voucher types and pixel sizes to the theme's roles and step names, and makes the
 * labels, dropdowns and placeholders the analysis views are built from. Styling goes onto widgets
 * as properties: paint() hands hues to AppStyleSheet, while looks, tones and text steps are set
 * directly. The label makers return widgets without a parent, which the caller has to place in a
 * layout. Nothing is kept between calls.
 */
#include "ui/analytics/analysis_style.h"

#include "core/number_text.h"
#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/glyph_label.h"
#include "ui/foundation/look_markup.h"
#include "ui/foundation/message_component.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace torvane {

AppTheme::Role AnalysisStyle::toneColor(AccountAnalysisFigures::Tone tone)
{
    using Tone = AccountAnalysisFigures::Tone;
    // The switch has no default, so a compiler can warn when a new tone is left out. Neutral
    // leaves the switch and ends at grey, as would a value outside the list.
    switch (tone) {
    case Tone::Best:
        return green();
    case Tone::Good:
        return blue();
    case Tone::Warning:
        return orange();
    case Tone::Bad:
        return red();
    case Tone::Neutral:
        break;
    }
    return grey();
}

AppTheme::Role AnalysisStyle::voucherColor(const QString &type)
{
    // Case is ignored but the whole word has to match: "PAYMENT" is orange, "payments" falls
    // through to grey. voucherGlyph tests the same five words, so a new type belongs in both.
    const QString kind = type.toLower();
    if (kind == QLatin1String("payment"))
        return orange();
    if (kind == QLatin1String("receipt"))
        return green();
    if (kind == QLatin1String("journal"))
        return blue();
    if (kind == QLatin1String("sales"))
        return purple();
    if (kind == QLatin1String("purchase"))
        return teal();
    return grey();
}

QString AnalysisStyle::voucherGlyph(const QString &type)
{
    const QString kind = type.toLower();
    if (kind == QLatin1String("payment"))
        return QStringLiteral("💳");
    if (kind == QLatin1String("receipt"))
        return QStringLiteral("🧾");
    if (kind == QLatin1String("journal"))
        return QStringLiteral("📖");
    if (kind == QLatin1String("sales"))
        return QStringLiteral("🛒");
    if (kind == QLatin1String("purchase"))
        return QStringLiteral("🛍");
    return QStringLiteral("📃");
}

QString AnalysisStyle::money(double amount)
{
    return NumberText::indianRupees(amount);
}

QString AnalysisStyle::count(double value)
{
    // Halves round away from zero before the number is cut to an integer, and the US locale groups
    // by thousands: 1234567.5 becomes "1,234,568".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qint64(std::round(value)));
}

void AnalysisStyle::paint(QWidget *widget, const char *property, Role hue)
{
    // The property name is compared by its characters, not its address. "ink" alone goes through
    // AppTheme::ink; grounds, edges and tints take the role as given.
    AppStyleSheet::setHue(
        widget, property, qstrcmp(property, "ink") == 0 ? AppTheme::ink(hue) : hue);
}

void AnalysisStyle::chip(QWidget *widget, Role hue)
{
    paint(widget, "wash", hue);
    paint(widget, "ink", hue);
}

QLabel *AnalysisStyle::label(const QString &text, const QString &objectName)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(objectName);
    // Plain text makes account names and other data appear as typed, even when they contain "<" or
    // "&".
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *AnalysisStyle::lookLabel(
    const QString &text, const QString &objectName, const char *look, const char *tone)
{
    auto *label = new GlyphLabel(text);
    label->setObjectName(objectName);
    label->setProperty("look", look);
    // Without a tone the property stays unset, so style rules that ask for one do not match the
    // label.
    if (tone)
        label->setProperty("tone", tone);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *AnalysisStyle::toneBadge(const QString &text, const QString &objectName, bool positive)
{
    QLabel *badge = lookLabel(text, objectName, "toneBadge", positive ? "positive" : "negative");
    // A badge without text is hidden explicitly, so it stays hidden when its parent is shown.
    badge->setVisible(!text.isEmpty());
    return badge;
}

const char *AnalysisStyle::textStep(int pixels)
{
    static constexpr std::pair<int, const char *> kSteps[]
        = {{11, "caption"}, {12, "small"}, {14, "body"}, {16, "subtitle"}, {18, "title"},
            {20, "headline"}, {28, "display"}, {40, "glyph"}};
    // The nearest step wins, and on a tie the smaller one, because a later step has to be strictly
    // closer. For 13, "small" (12) is one away and "body" (14) is no closer, so "small" stays.
    // Sizes beyond the ends take the end steps: 100 gives "glyph".
    const char *step = kSteps[0].second;
    int distance = std::abs(pixels - kSteps[0].first);
    for (const auto &[size, name] : kSteps) {
        if (std::abs(pixels - size) < distance) {
            distance = std::abs(pixels - size);
            step = name;
        }
    }
    return step;
}

QLabel *AnalysisStyle::sizedLabel(
    const QString &text, const QString &objectName, Role hue, int pixels, int weight)
{
    QLabel *out = label(text, objectName);
    out->setProperty("textSize", textStep(pixels));
    // Integer division drops the weight to the hundred below before the clamp: 650 becomes 600,
    // 350 becomes 300 and then 400, and 900 becomes 800.
    out->setProperty("textWeight", QString::number(std::clamp(weight / 100 * 100, 400, 800)));
    paint(out, "ink", hue);
    return out;
}

QLabel *AnalysisStyle::markup(const QString &html, const QString &objectName)
{
    // The label starts empty because label() sets plain text; the markup goes in through
    // LookMarkup::set instead.
    QLabel *out = label(QString(), objectName);
    LookMarkup::set(out, html);
    return out;
}

QString AnalysisStyle::shortOption(const QString &text)
{
    // Fifteen characters pass unchanged; sixteen become the first fifteen plus three dots.
    return text.size() > 15 ? text.left(15) + QStringLiteral("...") : text;
}

QComboBox *AnalysisStyle::dropdown(QVBoxLayout *column, const QString &labelText,
    const QString &objectName, const QStringList &options, const QString &current)
{
    column->addWidget(lookLabel(labelText, {}, "analysisLabel"));
    auto *box = new QComboBox;
    box->setObjectName(objectName);
    // The full option is kept as the item's data, since the visible text may be cut. Read the
    // choice with currentData(), not currentText().
    for (const QString &option : options)
        box->addItem(shortOption(option), option);
    // A current value that is not among the options gives -1, which is raised to 0 and selects the
    // first one. The index is set before the box is returned, so a handler the caller connects
    // afterwards does not hear of it.
    box->setCurrentIndex(std::max<int>(0, int(options.indexOf(current))));
    column->addWidget(box);
    return box;
}

QWidget *AnalysisStyle::placeholderView(
    QWidget *owner, const QString &title, const QString &note, const char *buttonLook)
{
    auto *card = new QFrame;
    card->setObjectName("placeholderView");
    card->setProperty("look", "analysisPanel");
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 40, 24, 40);
    column->addWidget(lookLabel(title, "placeholderTitle", "analysisValue"), 0, Qt::AlignHCenter);
    column->addWidget(lookLabel(note, "placeholderNote", "muted"), 0, Qt::AlignHCenter);
    auto *soon = new QPushButton(QStringLiteral("Coming Soon"));
    soon->setObjectName("placeholderComingSoon");
    if (buttonLook)
        soon->setProperty("look", buttonLook);
    // With owner as the context object, the connection ends when owner is destroyed, so the lambda
    // does not run with a dangling pointer. The message gets the title without its first word:
    // "Advanced Cash Flow" is passed as "Cash Flow", and a one-word title as an empty string.
    QObject::connect(soon, &QPushButton::clicked, owner,
        [owner, title] { MessageComponent::nothingDone(owner, title.section(' ', 1)); });
    column->addWidget(soon, 0, Qt::AlignHCenter);
    return card;
}

} // namespace torvane
