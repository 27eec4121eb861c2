#include "ui/masters/master_widgets.h"

#include <QHBoxLayout>
#include <QLabel>

namespace torvane {

namespace {

QWidget *chipHolder(const QString &text, const QString &style)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(4, 2, 4, 2);
    auto *label = new QLabel(text, holder);
    label->setObjectName("tableChip");
    label->setStyleSheet(style);
    row->addWidget(label);
    row->addStretch(1);
    return holder;
}

QString argb(const QColor &color, double alpha)
{
    QColor tint = color;
    tint.setAlphaF(alpha);
    return tint.name(QColor::HexArgb);
}

} // namespace

QWidget *MasterWidgets::chip(const QString &text, const QColor &color, const QColor &fill)
{
    return chipHolder(text,
        QStringLiteral("QLabel{color:%1;background:%2;border-radius:8px;"
                       "padding:2px 8px;font-size:11px;font-weight:600;}")
            .arg(color.name(), argb(fill.isValid() ? fill : color, 0.12)));
}

QWidget *MasterWidgets::outlinedChip(const QString &text, const QColor &color)
{
    return chipHolder(text,
        QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %3;"
                       "border-radius:8px;padding:2px 8px;font-size:11px;"
                       "font-weight:600;}")
            .arg(color.name(), argb(color, 0.1), argb(color, 0.3)));
}

TableColumnConfig MasterWidgets::column(
    const QString &label, const QString &key, int flex, bool numeric)
{
    TableColumnConfig c;
    c.label = label;
    c.key = key;
    c.flex = flex;
    c.isNumeric = numeric;
    return c;
}

QWidget *MasterWidgets::sideBySide(QWidget *left, QWidget *right)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(left, 1);
    if (right)
        layout->addWidget(right, 1);
    else
        layout->addStretch(1);
    return row;
}

} // namespace torvane
