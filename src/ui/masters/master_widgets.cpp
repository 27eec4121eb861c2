#include "ui/masters/master_widgets.h"

#include "ui/masters/master_glyph_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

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

QLabel *MasterWidgets::formTitle(const QString &objectName, QWidget *parent)
{
    auto *title = new QLabel(parent);
    title->setObjectName(objectName);
    title->setStyleSheet(QStringLiteral("font-size:20px;font-weight:700;"));
    return title;
}

QLabel *MasterWidgets::formSubtitle(const QString &objectName, QWidget *parent)
{
    auto *subtitle = new QLabel(parent);
    subtitle->setObjectName(objectName);
    subtitle->setStyleSheet(QStringLiteral("color:#757575;"));
    return subtitle;
}

const QString &MasterWidgets::purpleButtonStyle()
{
    static const QString style = QStringLiteral(
        "QPushButton{color:white;font-weight:600;border:none;border-radius:12px;padding:8px 16px;"
        "background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #7C3AED,stop:1 #A855F7);}"
        "QPushButton:disabled{background:#B39DDB;}");
    return style;
}

QPushButton *MasterWidgets::submitButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setMinimumHeight(48);
    button->setStyleSheet(purpleButtonStyle());
    return button;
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

RowList MasterWidgets::rowsHolding(
    const RowList &rows, const QString &search, const QStringList &keys)
{
    if (search.isEmpty())
        return rows;
    RowList out;
    for (const Row &row : rows)
        if (std::any_of(keys.begin(), keys.end(), [&](const QString &key) {
                return row.value(key).toString().contains(search, Qt::CaseInsensitive);
            }))
            out.append(row);
    return out;
}

QList<TableAction> MasterWidgets::editDeleteActions(
    std::function<void(const Row &)> onEdit, std::function<void(const Row &)> onDelete)
{
    return {{masterGlyphIcon(QStringLiteral("✎"), Qt::white), QColor(0x21, 0x96, 0xF3),
                std::move(onEdit), QStringLiteral("Edit")},
        {masterGlyphIcon(QStringLiteral("🗑"), Qt::white), QColor(0xF4, 0x43, 0x36),
            std::move(onDelete), QStringLiteral("Delete")}};
}

QString MasterWidgets::requiredText(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("This field is required") : QString();
}

} // namespace torvane
