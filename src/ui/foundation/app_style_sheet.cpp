#include "ui/foundation/app_style_sheet.h"

#include "ui/foundation/app_theme.h"
#include "ui/foundation/text_scale.h"
#include "ui/foundation/type_scale.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace torvane {

namespace {

using StyleRole = AppTheme::Role;
using StyleSize = TypeScale::Size;

// The selectors, with ${role} for a colour and @{size} for a font size in px.
const char *const kAppSheet = R"(
*[look="text"] { color: ${text}; }
*[look="muted"] { color: ${mutedText}; }
*[look="mutedBold"] { color: ${mutedText}; font-weight: bold; }
*[look="strong"] { color: ${text}; font-weight: 600; }
*[look="caption"] { color: ${mutedText}; font-size: @{caption}; }
*[look="error"] { color: ${negative}; font-size: @{small}; }
*[look="positive"] { color: ${positive}; }
*[look="negative"] { color: ${negative}; }
*[look="warning"] { color: ${warning}; }
*[look="title"] { color: ${text}; font-size: @{title}; font-weight: bold; }
*[look="sheetTitle"] { color: ${text}; font-size: @{subtitle}; font-weight: bold; }
*[look="headline"] { color: ${text}; font-size: @{headline}; font-weight: bold; }
*[look="bodyText"] { color: ${text}; font-size: @{subtitle}; }
*[look="glyph"] { font-size: @{headline}; }
*[look="mutedGlyph"] { color: ${mutedText}; font-size: @{glyph}; }
*[look="onFill"] { color: ${onFill}; background: transparent; }

*[look="card"] { background: ${card}; border: 1px solid ${border}; border-radius: 12px; }
*[look="divider"] { background: ${border}; }
*[look="handle"] { background: ${outline}; border-radius: 2px; }
*[look="picture"] { border: 1px solid ${outline}; border-radius: 8px; }
*[look="black"] { background: ${onNotice}; }
*[look="countBadge"] { background: ${brand}; color: ${onFill}; border-radius: 9px;
    padding: 1px 8px; font-weight: bold; }
*[look="linkBadge"] { background: ${positiveSoft}; color: ${positive}; border-radius: 6px;
    padding: 2px 6px; }
*[look="sampleBadge"] { background: ${warningFill}; color: ${onFill}; border-radius: 8px;
    padding: 2px 8px; font-weight: bold; }
*[look="sampleTag"] { background: ${warningSoft}; color: ${warningOnSoft}; border-radius: 8px;
    padding: 2px 8px; font-size: @{caption}; font-weight: 700; }
*[look="shortcutLabel"] { background: ${notice}; color: ${onNotice}; border-radius: 16px;
    padding: 24px 40px; }

*[look="rowTitle"] { color: ${text}; }
*[look="rowTitle"][selected="true"] { font-weight: bold; }
*[look="check"] { color: ${brandText}; font-size: @{title}; }
*[look="blocked"] { color: ${mutedText}; font-size: @{title}; }
*[look="focusRow"] { border: 2px solid transparent; }
*[look="focusRow"][focused="true"] { border: 2px solid ${brandText}; border-radius: 10px;
    background: ${brandTint}; }
*[look="sectionStrip"] { color: ${link}; font-weight: bold; padding: 8px; }
*[look="sectionStrip"][tone="positive"] { color: ${positive}; }
*[look="valueCell"] { background: ${control}; border-radius: 6px; padding: 6px; color: ${text}; }
*[look="valueCell"][blank="true"] { color: ${mutedText}; }

*[look="fieldBox"] { background: ${card}; border: 1px solid ${border}; border-radius: 6px; }
*[look="fieldBox"][readOnly="true"] { background: ${surface}; }
*[look="fieldBox"][focused="true"] { border: 1px solid ${brand}; }
*[look="fieldBox"] #fieldEditor { background: transparent; color: ${text}; }
QLineEdit[look="dateInput"] { border: 1px solid ${outline}; border-radius: 8px; padding: 6px; }
QLineEdit[look="dateInput"][error="true"] { border: 2px solid ${negative}; color: ${negative}; }

QPushButton[look="primary"] { background: ${brand}; color: ${onFill}; font-weight: bold;
    border: none; border-radius: 10px; padding: 10px; }
QPushButton[look="primary"][tone="negative"] { background: ${negative}; }
QPushButton[look="primary"][tone="warning"] { background: ${warningFill}; }
QPushButton[look="secondary"] { background: ${card}; color: ${mutedText};
    border: 1px solid ${outline}; border-radius: 10px; padding: 10px; }
QPushButton[look="outlined"] { background: ${card}; color: ${brandText};
    border: 1px solid ${brandText}; border-radius: 10px; padding: 10px; }
QPushButton[look="chip"] { background: ${neutral}; color: ${text}; border: none;
    border-radius: 12px; padding: 4px 12px; }
QPushButton[look="chip"][chosen="true"] { background: ${brand}; color: ${onFill}; }
QPushButton[look="countTile"] { background: ${control}; color: ${text};
    border: 1px solid ${outline}; border-radius: 8px; }
QPushButton[look="countTile"][chosen="true"] { background: ${brand}; color: ${onFill};
    font-weight: bold; border: none; }
QPushButton[look="switch"] { background: ${control}; color: ${mutedText}; border-radius: 8px;
    padding: 8px; }
QPushButton[look="switch"][on="true"] { background: ${linkFill}; color: ${onFill};
    font-weight: bold; }
QPushButton[look="switch"][on="true"][tone="positive"] { background: ${positiveFill}; }
QPushButton[look="onBlack"] { color: ${onFill}; background: transparent;
    font-size: @{headline}; }
QToolButton[look="bare"] { border: none; background: transparent; }
QChartView[look="bare"] { background: transparent; }
QToolButton[look="fillAction"] { border: none; background: transparent; color: ${onFill};
    font-weight: bold; }

*[look="selectionCard"] { background: ${selectionPale}; border-radius: 12px; }
*[look="selectionText"] { color: ${selection}; font-size: @{title}; font-weight: bold; }
QPushButton[look="selectionButton"] { background: ${selection}; color: ${onFill};
    border-radius: 10px; padding: 10px; }
QPushButton[look="rangeEnd"][editing="true"] { background: ${selection}; color: ${onFill};
    border-radius: 8px; padding: 6px; }
QPushButton[look="dayCell"] { background: ${card}; color: ${text}; border: none;
    border-radius: 16px; }
QPushButton[look="dayCell"]:disabled { color: ${outline}; }
QPushButton[look="dayCell"][present="true"] { color: ${selection}; font-weight: bold;
    border: 2px solid ${selection}; }
QPushButton[look="dayCell"][inRange="true"] { background: ${selectionSoft}; color: ${selection}; }
QPushButton[look="dayCell"][selected="true"] { background: ${selection}; color: ${onFill};
    font-weight: bold; }
)";

QString styleSizeName(StyleSize size)
{
    switch (size) {
    case StyleSize::Caption:
        return QStringLiteral("caption");
    case StyleSize::Small:
        return QStringLiteral("small");
    case StyleSize::Body:
        return QStringLiteral("body");
    case StyleSize::Subtitle:
        return QStringLiteral("subtitle");
    case StyleSize::Title:
        return QStringLiteral("title");
    case StyleSize::Headline:
        return QStringLiteral("headline");
    case StyleSize::Display:
        return QStringLiteral("display");
    case StyleSize::Glyph:
        return QStringLiteral("glyph");
    }
    return {};
}

QString fillAppSheet(QString sheet, bool dark, double textFactor)
{
    for (int i = 0; i < AppTheme::kRoleCount; ++i) {
        const auto role = StyleRole(i);
        sheet.replace(QStringLiteral("${%1}").arg(AppTheme::name(role)), AppTheme::css(role, dark));
    }
    for (StyleSize size :
        {StyleSize::Caption, StyleSize::Small, StyleSize::Body, StyleSize::Subtitle,
            StyleSize::Title, StyleSize::Headline, StyleSize::Display, StyleSize::Glyph})
        sheet.replace(QStringLiteral("@{%1}").arg(styleSizeName(size)),
            QStringLiteral("%1px").arg(TypeScale::pixels(size, textFactor)));
    return sheet;
}

} // namespace

QPalette AppStyleSheet::palette(bool dark)
{
    QPalette palette = QApplication::palette();
    const QColor text = dark ? AppTheme::color(StyleRole::Text, true) : QColor(Qt::black);
    palette.setColor(QPalette::Window, AppTheme::color(StyleRole::Page, dark));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, AppTheme::color(StyleRole::Card, dark));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, AppTheme::color(StyleRole::Control, dark));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, AppTheme::color(StyleRole::Accent, dark));
    palette.setColor(
        QPalette::PlaceholderText, dark ? QColor(255, 255, 255, 120) : QColor(0, 0, 0, 110));
    return palette;
}

QString AppStyleSheet::styleSheet(bool dark, double textFactor)
{
    return fillAppSheet(QString::fromUtf8(kAppSheet), dark, textFactor);
}

void AppStyleSheet::apply(bool dark)
{
    QApplication::setPalette(palette(dark));
    qApp->setStyleSheet(styleSheet(dark, TextScale::factor()));
}

void AppStyleSheet::setState(QWidget *widget, const char *property, const QVariant &value)
{
    if (widget->property(property) == value)
        return;
    widget->setProperty(property, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace torvane
