#include "ui/dashboard/dashboard_style.h"

#include "core/number_text.h"
#include "ui/analytics/analysis_style.h"
#include "ui/foundation/app_theme.h"
#include "ui/foundation/theme_look.h"

#include <QLabel>

#include <cmath>

namespace torvane {

namespace {

int uniqueId()
{
    static int next = 0;
    return ++next;
}

} // namespace

QColor DashboardStyle::green()
{
    return AppTheme::color(AppTheme::Role::SuccessFill);
}

QColor DashboardStyle::orange()
{
    return AppTheme::color(AppTheme::Role::WarningFill);
}

QColor DashboardStyle::red()
{
    return AppTheme::color(AppTheme::Role::NegativeFill);
}

QColor DashboardStyle::blue()
{
    return AppTheme::color(AppTheme::Role::Accent);
}

QColor DashboardStyle::purple()
{
    return AppTheme::color(AppTheme::Role::AnalysisPurple);
}

QString DashboardStyle::rupees(double amount)
{
    return NumberText::wholeRupees(amount);
}

QString DashboardStyle::rupeesCut(double amount)
{
    return QStringLiteral("₹") + QString::number(static_cast<long long>(std::trunc(amount)));
}

QLabel *DashboardStyle::chip(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("dashboardChip"));
    setChipColor(label, color);
    return label;
}

void DashboardStyle::setChipColor(QLabel *chip, const QColor &color)
{
    chip->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold;"
                                       " border-radius: 10px; padding: 3px 10px; }")
                            .arg(color.name(), AppTheme::css(AppTheme::Role::OnFill, false)));
}

QLabel *DashboardStyle::paleChip(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("dashboardChip"));
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; font-weight: bold;"
                                        " border-radius: 10px; padding: 3px 10px; }")
                             .arg(AnalysisStyle::rgba(color, 0.15), color.darker(140).name()));
    return label;
}

QLabel *DashboardStyle::iconTile(
    const QString &glyph, const QColor &color, QWidget *parent, int size)
{
    auto *tile = new QLabel(glyph, parent);
    tile->setAlignment(Qt::AlignCenter);
    tile->setFixedSize(size, size);
    tile->setProperty("textSize", AnalysisStyle::textStep(size / 2));
    tile->setStyleSheet(
        QStringLiteral("QLabel { border-radius: 10px; color: %3;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1,"
                       " stop:1 %2); }")
            .arg(color.name(), color.darker(120).name(),
                AppTheme::css(AppTheme::Role::OnFill, false)));
    return tile;
}

QWidget *DashboardStyle::tintedBox(const QColor &color, bool dark, QWidget *parent)
{
    auto *box = new QWidget(parent);
    // A name of its own, so the style reaches this box and not the labels inside it.
    const QString name = QStringLiteral("tintedBox%1").arg(uniqueId());
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 10px; background:"
                                      " qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %3,"
                                      " stop:1 %4); }")
                           .arg(name, AnalysisStyle::rgba(color, 0.3),
                               AnalysisStyle::rgba(color, dark ? 0.3 : 0.1),
                               AppTheme::css(AppTheme::Role::Card, dark)));
    return box;
}

namespace {

// The size and weight come from the application's sheet; only the colour is the label's own.
void setTextLook(QLabel *label, int pixelSize, bool bold)
{
    label->setProperty("textSize", AnalysisStyle::textStep(pixelSize));
    if (bold)
        label->setProperty("textWeight", "700");
}

QString textStyle(const QColor &color)
{
    return QStringLiteral("QLabel { color: %1; background: transparent; }").arg(color.name());
}

} // namespace

QLabel *DashboardStyle::text(
    const QString &text, int pixelSize, bool bold, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    setTextLook(label, pixelSize, bold);
    label->setStyleSheet(textStyle(color));
    return label;
}

QLabel *DashboardStyle::themedText(
    const QString &text, int pixelSize, bool bold, QColor (*color)(bool dark), QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    setTextLook(label, pixelSize, bold);
    ThemeLook::follow(
        label, [label, color](bool dark) { label->setStyleSheet(textStyle(color(dark))); });
    return label;
}

QColor DashboardStyle::primaryText(bool dark)
{
    return AppTheme::color(AppTheme::Role::Text, dark);
}

QColor DashboardStyle::secondaryText(bool dark)
{
    return AppTheme::color(AppTheme::Role::MutedText, dark);
}

} // namespace torvane
