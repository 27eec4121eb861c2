#include "ui/dashboard/dashboard_style.h"

#include "ui/analytics/analysis_style.h"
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

QString DashboardStyle::rupees(double amount)
{
    return QStringLiteral("₹") + QString::number(std::llround(amount));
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
    chip->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; font-weight: bold;"
                                       " border-radius: 10px; padding: 3px 10px; }")
                            .arg(color.name()));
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
    tile->setStyleSheet(
        QStringLiteral("QLabel { border-radius: 10px; color: white; font-size: %3px;"
                       " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1,"
                       " stop:1 %2); }")
            .arg(color.name(), color.darker(120).name())
            .arg(size / 2));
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
                               dark ? QStringLiteral("#2D2D2D") : QStringLiteral("white")));
    return box;
}

namespace {

QString textStyle(int pixelSize, bool bold, const QColor &color)
{
    return QStringLiteral("QLabel { font-size: %1px; font-weight: %2; color: %3;"
                          " background: transparent; }")
        .arg(pixelSize)
        .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal"))
        .arg(color.name());
}

} // namespace

QLabel *DashboardStyle::text(
    const QString &text, int pixelSize, bool bold, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(textStyle(pixelSize, bold, color));
    return label;
}

QLabel *DashboardStyle::themedText(
    const QString &text, int pixelSize, bool bold, QColor (*color)(bool dark), QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    ThemeLook::follow(label, [label, pixelSize, bold, color](bool dark) {
        label->setStyleSheet(textStyle(pixelSize, bold, color(dark)));
    });
    return label;
}

QColor DashboardStyle::primaryText(bool dark)
{
    return dark ? QColor(Qt::white) : QColor(0x1A, 0x1A, 0x1A);
}

QColor DashboardStyle::secondaryText(bool dark)
{
    return dark ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x75, 0x75, 0x75);
}

} // namespace torvane
