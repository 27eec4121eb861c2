/*
 * Keeps a label's unfilled markup in a property and sets the label's text from it, at once and
 * again whenever LookWatch calls back.
 */
#include "ui/foundation/look_markup.h"

#include "ui/foundation/app_style_sheet.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/look_watch.h"

#include <QLabel>

namespace torvane {

namespace {

constexpr char kMarkupProperty[] = "lookMarkup";

void fillMarkup(QLabel *label)
{
    label->setText(
        AppStyleSheet::fill(label->property(kMarkupProperty).toString(), AppTheme::isDark(label)));
}

} // namespace

void LookMarkup::set(QLabel *label, const QString &markup)
{
    // The label keeps its markup, so one watch fills whatever it holds last.
    if (!label->property(kMarkupProperty).isValid())
        LookWatch::follow(label, [label] { fillMarkup(label); });
    // Must precede fillMarkup, which reads the markup back from here.
    label->setProperty(kMarkupProperty, markup);
    label->setTextFormat(Qt::RichText);
    fillMarkup(label);
}

QString LookMarkup::escaped(const QString &text)
{
    // HTML escaping comes first, or the ampersand of "&#36;" would itself be escaped and "$5"
    // would show as "&#36;5".
    return text.toHtmlEscaped()
        .replace(u'$', QStringLiteral("&#36;"))
        .replace(u'@', QStringLiteral("&#64;"));
}

} // namespace torvane
