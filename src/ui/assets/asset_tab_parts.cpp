#include "ui/assets/asset_tab_parts.h"

#include "core/date_format.h"
#include "core/money.h"
#include "core/number_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace torvane {

QString AssetTabParts::rupees(double amount)
{
    try {
        return QStringLiteral("₹") + Money::fromDouble(amount).toString();
    } catch (const std::exception &) {
        return NumberText::rupees(amount);
    }
}

QString AssetTabParts::date(const std::optional<QDateTime> &date, const QString &none)
{
    return date && date->isValid() ? DateFormat::display(date->date()) : none;
}

QString AssetTabParts::plainNumber(double value)
{
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QWidget *AssetTabParts::header(const QString &title, QWidget *trailing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(title);
    label->setObjectName("assetTabTitle");
    label->setStyleSheet(QStringLiteral("font-size:18px;font-weight:700;"));
    layout->addWidget(label, 1);
    if (trailing)
        layout->addWidget(trailing);
    return row;
}

QWidget *AssetTabParts::tile(const QString &label, const QString &value, const QString &valueName)
{
    auto *box = new QWidget;
    box->setObjectName("assetInfoTile");
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#assetInfoTile{background:#F5F5F5;border-radius:8px;}"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 6, 10, 6);
    auto *caption = new QLabel(label);
    caption->setStyleSheet(QStringLiteral("color:#757575;font-size:11px;font-weight:700;"));
    auto *shown = new QLabel(value);
    shown->setStyleSheet(QStringLiteral("font-weight:700;"));
    if (!valueName.isEmpty())
        shown->setObjectName(valueName);
    column->addWidget(caption);
    column->addWidget(shown);
    return box;
}

QWidget *AssetTabParts::card(const QString &objectName)
{
    auto *card = new QWidget;
    card->setObjectName(objectName);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1{background:white;border:1px solid #E0E0E0;"
                                       "border-radius:12px;}")
                            .arg(objectName));
    new QVBoxLayout(card);
    return card;
}

QWidget *AssetTabParts::cardTitle(const QString &name, const QString &subtitle, QWidget *badge)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QVBoxLayout;
    auto *title = new QLabel(name);
    title->setObjectName("assetCardName");
    title->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;"));
    auto *under = new QLabel(subtitle);
    under->setObjectName("assetCardSubtitle");
    under->setStyleSheet(QStringLiteral("color:#757575;font-weight:600;"));
    titles->addWidget(title);
    titles->addWidget(under);
    layout->addLayout(titles, 1);
    if (badge)
        layout->addWidget(badge, 0, Qt::AlignTop);
    return row;
}

QLabel *AssetTabParts::badge(const QString &text, const QColor &color)
{
    auto *label = new QLabel(text);
    label->setObjectName("assetStatusBadge");
    label->setStyleSheet(QStringLiteral("color:%1;background:rgba(%2,%3,%4,30);border-radius:8px;"
                                        "padding:3px 10px;font-weight:700;")
                             .arg(color.name())
                             .arg(color.red())
                             .arg(color.green())
                             .arg(color.blue()));
    return label;
}

QWidget *AssetTabParts::emptyState(
    const QString &objectName, const QString &title, const QString &subtitle)
{
    auto *box = new QWidget;
    box->setObjectName(objectName);
    auto *column = new QVBoxLayout(box);
    column->addStretch(1);
    auto *icon = new QLabel(QStringLiteral("📦"));
    icon->setStyleSheet(QStringLiteral("font-size:48px;color:#BDBDBD;"));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto *heading = new QLabel(title);
    heading->setObjectName("emptyTitle");
    heading->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;color:#616161;"));
    column->addWidget(heading, 0, Qt::AlignHCenter);
    if (!subtitle.isEmpty()) {
        auto *under = new QLabel(subtitle);
        under->setStyleSheet(QStringLiteral("color:#9E9E9E;"));
        column->addWidget(under, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return box;
}

QVBoxLayout *AssetTabParts::cardList(QVBoxLayout *column)
{
    auto *body = new QWidget;
    auto *cards = new QVBoxLayout(body);
    cards->setSpacing(12);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    return cards;
}

void AssetTabParts::clear(QVBoxLayout *cards)
{
    while (QLayoutItem *item = cards->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
}

QComboBox *AssetTabParts::choice(const QStringList &options, const QString &current,
    const QString &objectName, const QString &placeholder)
{
    auto *combo = new QComboBox;
    combo->setObjectName(objectName);
    combo->addItems(options);
    combo->setPlaceholderText(placeholder);
    combo->setMaxVisibleItems(8);
    combo->setMinimumHeight(40);
    combo->setCurrentIndex(options.indexOf(current));
    return combo;
}

} // namespace torvane
