/*
 * A Fusion-based style that shows each "&" in item texts as typed, shortens single-line texts at a
 * word boundary, and gives symbol-only buttons an accessible name from their tooltip. Drawing goes
 * from drawItemText through GlyphText, which is handed drawPlainText as a callback for plain text,
 * while sizeFromContents reserves the width that the "&"s need. Naming starts when a button is
 * polished and continues through an event filter until it is unpolished.
 */
#include "ui/foundation/app_style.h"

#include "ui/foundation/glyph_text.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace torvane {

namespace {

constexpr int kMnemonicFlags = Qt::TextShowMnemonic | Qt::TextHideMnemonic;

// The width the text's "&"s take when drawn, which a measure that reads them as marks leaves out.
int ampersandsWidth(const QFontMetrics &metrics, const QString &text)
{
    const qsizetype count = text.count(QLatin1Char('&'));
    return count == 0 ? 0 : int(count) * metrics.horizontalAdvance(QLatin1Char('&'));
}

// Gives the text only for the kinds of control listed; for others the result is empty, so
// sizeFromContents adds no width to them.
QString textOf(QStyle::ContentsType type, const QStyleOption *option)
{
    switch (type) {
    case QStyle::CT_PushButton:
    case QStyle::CT_CheckBox:
    case QStyle::CT_RadioButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            return button->text;
        break;
    case QStyle::CT_ToolButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option))
            return button->text;
        break;
    case QStyle::CT_TabBarTab:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option))
            return tab->text;
        break;
    default:
        break;
    }
    return {};
}

} // namespace

AppStyle::AppStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{ }

QString AppStyle::elided(const QFontMetrics &metrics, const QString &text, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString mark = QStringLiteral("…");
    // Tries the spaces from the last to the first, so the longest run of whole words that fits
    // along with the mark wins: "Monthly sales report" becomes "Monthly sales…", then "Monthly…".
    // Stopping at 0 also keeps `end - 1` from reaching -1, which lastIndexOf would read as the
    // last character.
    for (qsizetype end = text.lastIndexOf(QLatin1Char(' ')); end > 0;
         end = text.lastIndexOf(QLatin1Char(' '), end - 1)) {
        const QString words = text.left(end).trimmed();
        if (!words.isEmpty() && metrics.horizontalAdvance(words + mark) <= width)
            return words + mark;
    }
    // Not even the first word fits, or there is no space to cut at, so the cut falls between
    // letters.
    return metrics.elidedText(text, Qt::ElideRight, width);
}

void AppStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
    const QPalette &palette, bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    // With the mnemonic flags cleared, "R&D" is drawn as it stands instead of losing its "&" to an
    // underlined D.
    flags &= ~kMnemonicFlags;
    GlyphText::draw(painter, rect, flags, palette, enabled, text, textRole,
        [&](QPainter *onto, const QRect &room) {
            drawPlainText(onto, room, flags, palette, enabled, text, textRole);
        });
}

void AppStyle::drawPlainText(QPainter *painter, const QRect &rect, int flags,
    const QPalette &palette, bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    // Elision measures the text as one line, so wrapped and multi-line texts go to the base style
    // uncut.
    if ((flags & Qt::TextWordWrap) || text.contains(QLatin1Char('\n')))
        return QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    // A widget whose style sheet sizes it measures its text with each "&" left out, as a mark;
    // the room is given those widths back, taken from the padding on either side.
    const QFontMetrics metrics = painter->fontMetrics();
    // Half the lost width, rounded up, goes to each side, which keeps centred text centred: 9
    // pixels lost widen the room by 5 left and right. A text that already fits keeps its
    // rectangle.
    QRect room = rect;
    if (const int lost = ampersandsWidth(metrics, text);
        lost > 0 && metrics.horizontalAdvance(text) > rect.width())
        room.adjust(-(lost + 1) / 2, 0, (lost + 1) / 2, 0);
    QProxyStyle::drawItemText(
        painter, room, flags, palette, enabled, elided(metrics, text, room.width()), textRole);
}

QSize AppStyle::sizeFromContents(
    ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const
{
    QSize out = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (option)
        out.rwidth() += ampersandsWidth(option->fontMetrics, textOf(type, option));
    return out;
}

namespace {

// The name a symbol-only button took from its tooltip, so a later tooltip replaces it while a
// name the code gave stays.
constexpr const char *kToolTipName = "toolTipName";

bool textHasWord(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

void nameFromToolTip(QAbstractButton *button)
{
    if (textHasWord(button->text()))
        return;
    // A name that differs from the one recorded in the property was set by other code and is left
    // alone; an empty one, or one still equal to the record, follows the tooltip.
    const QString given = button->accessibleName();
    if (!given.isEmpty() && given != button->property(kToolTipName).toString())
        return;
    button->setAccessibleName(button->toolTip());
    button->setProperty(kToolTipName, button->toolTip());
}

} // namespace

void AppStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        // The filter catches later tooltip changes; the direct call below covers a tooltip set
        // before the button was polished.
        button->installEventFilter(this);
        nameFromToolTip(button);
    }
}

void AppStyle::unpolish(QWidget *widget)
{
    if (qobject_cast<QAbstractButton *>(widget))
        widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool AppStyle::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends this event after the new tooltip is stored, so toolTip() already returns it. The
    // event is then passed on, not consumed.
    if (event->type() == QEvent::ToolTipChange)
        if (auto *button = qobject_cast<QAbstractButton *>(watched))
            nameFromToolTip(button);
    return QProxyStyle::eventFilter(watched, event);
}

} // namespace torvane
